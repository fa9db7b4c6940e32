/*
 * Plays state-machine animation on a tree of scene objects. Bind resolves the controller's tracks
 * to target objects and enters the default state; the calls that use playback state run it first,
 * so a controller swapped at run time is picked up by the next one. SetParameter stores a value
 * and follows transitions at once. Advance moves the state's clock, raises the events it passed
 * and then follows transitions, including those that wait for a state's end. Apply samples the
 * current state at that clock and writes the result to the targets, so Advance comes before Apply
 * when a frame should show its new time.
 */
#include "engine/Animator.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <cmath>

namespace engine {

// Gives the index that conditions and _values share, or -1 when there is none.
int AnimationController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimationController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::OnCreate() {
    Bind();
}

// Cheap to call anywhere, since it returns at once while the controller pointer is unchanged. A
// new pointer drops the old parameter values, targets and state; changes made inside a bound
// controller go unnoticed.
void Animator::Bind() const {
    if (_bound == controller) return;
    _bound = controller;
    _values.clear();
    _targets.clear();
    _trackBase.clear();
    _state = 0;
    _stateTime = 0;
    _settled = false;
    _anyAtEnd = false;
    if (!controller) return;
    for (auto& t : controller->transitions)
        _anyAtEnd = _anyAtEnd || t.atEnd;
    for (auto& p : controller->parameters)
        _values.push_back(p.defaultValue);
    // Resolve every track's target once; a missing child simply leaves that track without effect.
    for (auto& s : controller->states) {
        // Targets of all states lie in one flat list, and this is where the state's share begins.
        // States with 2, 3 and 1 tracks get bases 0, 2 and 5, so track 2 of state 1 is
        // _targets[4].
        _trackBase.push_back(_targets.size());
        for (auto& t : s.tracks)
            _targets.push_back(gameObject().FindDescendant(t.path));
    }
    _state = controller->defaultState;
    _stateTime = 0;
    // The default parameter values alone may already lead out of the default state.
    EvaluateTransitions(false);
}

bool Animator::HasParameter(const std::string& name) const {
    return controller && controller->FindParameter(name) >= 0;
}

// Unknown names are ignored. Transitions are followed before this returns, so CurrentStateName and
// GetCurrentStateLength already answer for the new state.
void Animator::SetParameter(const std::string& name, int value) {
    Bind();
    if (!controller) return;
    int i = controller->FindParameter(name);
    if (i < 0) return;
    _values[static_cast<std::size_t>(i)] = value;
    EvaluateTransitions(false);
}

void Animator::SetBool(const std::string& name, bool value) {
    SetParameter(name, value ? 1 : 0);
}
void Animator::SetInteger(const std::string& name, int value) {
    SetParameter(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    return GetInteger(name) != 0;
}
int Animator::GetInteger(const std::string& name) const {
    Bind();
    if (!controller) return 0;
    int i = controller->FindParameter(name);
    return i < 0 ? 0 : _values[static_cast<std::size_t>(i)];
}

float Animator::GetCurrentStateLength() const {
    Bind();
    if (!controller || controller->states.empty()) return 0;
    return controller->states[static_cast<std::size_t>(_state)].length;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    Bind();
    if (!controller || controller->states.empty()) return none;
    return controller->states[static_cast<std::size_t>(_state)].name;
}

void Animator::EnterState(int state) const {
    _state = state;
    _stateTime = 0;
}

// atFrame is true only from Advance. Transitions marked atEnd are skipped otherwise, so setting a
// parameter cannot trigger one between frames.
void Animator::EvaluateTransitions(bool atFrame) const {
    if (!controller || controller->states.empty()) return;
    // Once no transition applied, only a parameter change or the passing of time can alter that.
    // SetParameter comes in with atFrame false and gets past this line; time matters only if some
    // transition has atEnd.
    if (atFrame && _settled && !_anyAtEnd) return;
    _settled = false;
    // Follow chains of transitions, but never loop for ever on a badly authored controller.
    for (int hops = 0; hops < 8; ++hops) {
        const auto& state = controller->states[static_cast<std::size_t>(_state)];
        // A looping state never ends, so an atEnd transition cannot leave it.
        bool ended = !state.loop && _stateTime >= state.length;
        const AnimationController::Transition* chosen = nullptr;
        for (auto& t : controller->transitions) {
            // A negative from matches any state, but not one that is already the destination, or
            // the state would restart over and over.
            if (t.from >= 0 ? t.from != _state : t.to == _state) continue;
            if (t.atEnd && (!ended || !atFrame)) continue;
            bool ok = true;
            for (auto& c : t.conditions) {
                int v = _values[static_cast<std::size_t>(c.parameter)];
                switch (c.op) {
                case AnimationController::Op::Eq: ok = v == c.value; break;
                case AnimationController::Op::Ne: ok = v != c.value; break;
                case AnimationController::Op::Lt: ok = v < c.value; break;
                case AnimationController::Op::Gt: ok = v > c.value; break;
                }
                if (!ok) break;
            }
            // The first match in the controller's order wins; a transition without conditions
            // matches as soon as it is considered.
            if (ok) {
                chosen = &t;
                break;
            }
        }
        if (!chosen) {
            _settled = true;
            return;
        }
        // When the hops run out here, _settled is still false, so the next frame carries on from
        // the state reached.
        EnterState(chosen->to);
    }
}

void Animator::Advance(float dt) {
    Bind();
    if (!enabled || !controller || controller->states.empty()) return;
    const float before = _stateTime;
    _stateTime += dt * speed;
    const auto& state = controller->states[static_cast<std::size_t>(_state)];
    if (state.loop && state.length > 0) {
        bool wrapped = false;
        while (_stateTime >= state.length) {
            _stateTime -= state.length;
            wrapped = true;
        }
        // A wrap is raised in two pieces. With length 1, going from 0.9 by 0.3 gives 1.2, wrapped
        // to 0.2: first the keys after 0.9 up to 1, then those up to 0.2. Starting the second
        // piece at -1 lets a key at time 0 count.
        if (wrapped) {
            RaiseEvents(before, state.length);
            RaiseEvents(-1, _stateTime);
        } else {
            RaiseEvents(before, _stateTime);
        }
    } else {
        RaiseEvents(before, _stateTime);
    }
    EvaluateTransitions(true);
}

void Animator::RaiseEvents(float from, float to) const {
    const auto si = static_cast<std::size_t>(_state);
    const auto& state = controller->states[si];
    for (std::size_t k = 0; k < state.tracks.size(); ++k) {
        const auto& track = state.tracks[k];
        if (track.property != AnimationController::Property::Event) continue;
        SceneObject* target = _targets[_trackBase[si] + k];
        if (!target) continue;
        for (const auto& key : track.keys) {
            // The start is excluded and the end included, so a key that falls exactly on a frame's
            // time is raised by that frame and not again by the next.
            if (key.time <= from || key.time > to) continue;
            // A handler may change the parameters or the object; the state's own data stays put.
            for (const auto& c : target->components())
                c->OnAnimationEvent(key.event);
        }
    }
}

namespace {
// Finds the last key at or before t and blends towards the next one. Keys must be in ascending
// time order. An empty track leaves the outputs as the caller set them.
void Sample(const AnimationController::Track& track, float t, float out[4], const Picture*& picture,
            bool step) {
    const auto& keys = track.keys;
    if (keys.empty()) return;
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t)
        ++i;
    const auto& a = keys[i];
    picture = a.picture;
    // Before the first key and after the last the nearest key's value holds; step tracks jump from
    // key to key.
    if (step || i + 1 >= keys.size() || t <= a.time) {
        for (int k = 0; k < 4; ++k)
            out[k] = a.v[k];
        return;
    }
    const auto& b = keys[i + 1];
    // The next key lies after t and t after this key, so the divisor is above zero. Keys 10 at 0 s
    // and 20 at 2 s give f = 0.25 and 12.5 at 0.5 s.
    float f = (t - a.time) / (b.time - a.time);
    for (int k = 0; k < 4; ++k)
        out[k] = a.v[k] + (b.v[k] - a.v[k]) * f;
}
} // namespace

void Animator::Apply() {
    Bind();
    if (!enabled || !controller || controller->states.empty()) return;
    auto si = static_cast<std::size_t>(_state);
    const auto& state = controller->states[si];
    // A finished state that does not loop holds its last pose.
    float t = state.loop ? _stateTime : std::fmin(_stateTime, state.length);
    using P = AnimationController::Property;
    for (std::size_t k = 0; k < state.tracks.size(); ++k) {
        SceneObject* target = _targets[_trackBase[si] + k];
        if (!target) continue;
        const auto& track = state.tracks[k];
        float v[4] = {0, 0, 0, 0};
        const Picture* picture = nullptr;
        Sample(track, t, v, picture, track.property == P::Picture || track.property == P::Active);
        switch (track.property) {
        case P::Picture:
            if (auto* s = target->GetComponent<Sprite>()) s->picture = picture;
            break;
        case P::Tint:
            if (auto* s = target->GetComponent<Sprite>()) s->tint = {v[0], v[1], v[2], v[3]};
            break;
        case P::Position:
            target->localPosition.x = v[0];
            target->localPosition.y = v[1];
            break;
        case P::Scale:
            target->localScale.x = v[0];
            target->localScale.y = v[1];
            break;
        case P::Rotation: target->localRotation = v[0]; break;
        case P::Active:
            // The animator's own object is left alone, whatever the track says.
            if (target != &gameObject()) target->SetActive(v[0] != 0);
            break;
        case P::Event: break;
        }
    }
}

} // namespace engine
