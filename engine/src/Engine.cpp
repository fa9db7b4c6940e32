/*
 * Runs the game frame by frame: Step polls input, advances the clocks, routes presses, switches
 * scenes, starts and updates components, ticks the scheduler, then animates, tests triggers and
 * draws. Objects live in a persistent scene and in the current one. CollectActive flattens both
 * into lists that the later phases share, and rebuilds them only when the structure version has
 * changed. LoadScene merely stores a request, which Step carries out in a later frame. Colliders
 * and sound sources register themselves as raw pointers, so each must be unregistered before it
 * goes away.
 */
#include "engine/Engine.h"

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Engine::Engine(Backend& backend, Platform& platform, ContentLibrary& content, Settings& settings)
    : _backend(backend), _platform(platform), _content(content), _settings(settings), _trace(_time),
      _scheduler(_time) {
    _persistent = std::make_unique<Scene>(*this, "");
    _settings.SetTrace(&_trace);
    // Starting capacities, not limits. The vectors are reused from frame to frame, so a frame of
    // ordinary size need not allocate.
    _frameComponents.reserve(4096);
    _frameAnimators.reserve(256);
    _frameDrawn.reserve(2048);
    _drawItems.reserve(2048);
    _sortedItems.reserve(2048);
    _drawKeys.reserve(2048);
    _drawOrder.reserve(2048);
    _drawnNow.reserve(2048);
    _drawnBefore.reserve(2048);
    _taking.reserve(256);
}

// The scenes go while the other members still exist, since their objects may reach back into the
// engine. The settings object is only referenced here and can outlive the engine, so it must let
// go of _trace.
Engine::~Engine() {
    _scheduler.Clear();
    _scene.reset();
    _persistent.reset();
    _settings.SetTrace(nullptr);
}

Camera& Engine::mainCamera() {
    return _scene ? _scene->camera : _persistent->camera;
}

// Records the request and the frame it was made in, so a caller inside the current scene does not
// have that scene destroyed under it. A later request replaces an earlier one that has not been
// carried out.
void Engine::LoadScene(const std::string& name) {
    _pendingScene = name;
    _pendingFrame = _time.frame;
    _pendingLoad.reset();
}

std::shared_ptr<PendingScene> Engine::LoadSceneAndWatch(const std::string& name) {
    _pendingScene = name;
    _pendingFrame = _time.frame;
    _pendingLoad = std::make_shared<PendingScene>();
    _pendingLoad->name = name;
    return _pendingLoad;
}

// Reads the content into a separate scene first. If that throws ContentError, the current scene
// stays untouched and the result is false.
bool Engine::LoadSceneNow(const std::string& name) {
    auto next = std::make_unique<Scene>(*this, name);
    try {
        _content.LoadScene(name, *next);
    } catch (const ContentError& e) {
        LogWarning("cannot load scene \"%s\": %s", name.c_str(), e.what());
        return false;
    }
    // Both hold raw pointers into the old scene. With the contacts emptied, overlaps between
    // persistent colliders that still hold are reported as entered again.
    _pressed = nullptr;
    _contacts.clear();
    _sortedItems.clear(); // a paused frame shows them again; they point into the old scene
    // The old scene ends before the new one is created, so that app-wide singletons see only one.
    _scene.reset();
    _scene = std::move(next);
    // Without a new structure version, CollectActive would return early and leave its lists
    // pointing at components of the old scene.
    NoteStructureChanged();
    _scene->camera.screenSize = _backend.ScreenSize();
    // A creation step may move its root to the persistent scene or remove it; none is skipped.
    _scene->RunCreationSteps();
    _backend.SceneStarted();
    _trace.Event("scene %s", name.c_str());
    if (onSceneActivated) onSceneActivated(name);
    return true;
}

// Takes effect at once and reads no content. Unlike LoadSceneNow it runs no creation steps and
// does not call onSceneActivated.
void Engine::LoadEmptyScene(const std::string& name) {
    _pressed = nullptr;
    _contacts.clear();
    _sortedItems.clear();
    _scene.reset();
    _scene = std::make_unique<Scene>(*this, name);
    NoteStructureChanged();
    _scene->camera.screenSize = _backend.ScreenSize();
    _backend.SceneStarted();
    _trace.Event("scene %s", name.c_str());
}

void Engine::SwitchScene(const std::string& requested) {
    // `requested` is often _pendingScene itself, which is cleared here: keep a copy.
    const std::string name = requested; // NOLINT(performance-unnecessary-copy-initialization)
    // The request is taken out before loading, so that a creation step of the new scene can ask
    // for yet another scene without having its request wiped afterwards.
    std::shared_ptr<PendingScene> load = std::move(_pendingLoad);
    _pendingScene.clear();
    // The fallback is tried once, and not if it is the scene that has just failed. If both fail,
    // the old scene goes on.
    if (!LoadSceneNow(name) && !_fallbackScene.empty() && name != _fallbackScene)
        LoadSceneNow(_fallbackScene);
    // Set after a failed load too: it tells that the attempt is over, not that the named scene is
    // running.
    if (load) load->isDone = true;
}

void Engine::KeepAcrossScenes(SceneObject& root) {
    // Only roots can move. An object with a parent, or one already in the persistent scene, is
    // left where it is.
    if (&root.scene() == _persistent.get() || root.parent()) return;
    root.scene().MoveRootTo(&root, *_persistent);
}

void Engine::SetSortingLayers(std::vector<std::string> backToFront, const std::string& unnamed) {
    _layers = std::move(backToFront);
    // LayerIndex falls back to this value, so it is zeroed first: if the unnamed layer is not in
    // the new list, the result is 0 and not an index from the old list. With layers back, mid,
    // front and unnamed mid, unknown names map to 1.
    _unnamedLayer = 0;
    _unnamedLayer = LayerIndex(unnamed);
}

int Engine::LayerIndex(const std::string& layer) const {
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i] == layer) return static_cast<int>(i);
    return _unnamedLayer;
}

void Engine::Register(Collider* c) {
    _colliders.push_back(c);
}
// Contacts naming the collider go too, or RunTriggers would compare against a pointer that no
// longer means anything.
void Engine::Unregister(Collider* c) {
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), c), _colliders.end());
    if (_contacts.empty()) return;
    _contacts.erase(std::remove_if(_contacts.begin(), _contacts.end(),
                                   [c](auto& p) { return p.first == c || p.second == c; }),
                    _contacts.end());
}
void Engine::Register(SoundSource* s) {
    _sources.push_back(s);
}
void Engine::Unregister(SoundSource* s) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), s), _sources.end());
}

// A factor of 1 turns ducking off, and a non-finite factor counts as 1. A rise time that is
// negative or not finite becomes 0, which brings the music back in a single step.
void Engine::SetVoiceDucking(float factor, float riseSeconds) {
    _duckFactor = std::isfinite(factor) ? std::clamp(factor, 0.f, 1.f) : 1.f;
    _duckRise = std::isfinite(riseSeconds) && riseSeconds > 0 ? riseSeconds : 0.f;
}

void Engine::SetMusicGain(float gain) {
    _musicGain = gain;
    for (SoundSource* s : _sources)
        if (s->role == SoundRole::Music) s->SetGain(gain);
}

// The music drops at once; only the way back up is gradual. A voice starting during the rise pulls
// the gain down to the factor again.
void Engine::VoiceStarting() {
    if (_duckFactor >= 1) return;
    if (!_ducked) {
        _ducked = true;
        _trace.Event("music-duck %.3f", _duckFactor);
    }
    if (_musicGain != _duckFactor) SetMusicGain(_duckFactor);
}

void Engine::UpdateDucking(float dt) {
    if (!_ducked && _musicGain >= 1) return;
    if (_ducked) {
        // One playing voice is enough to hold the music down. Once none plays, the rise begins in
        // this same call.
        for (const SoundSource* s : _sources)
            if (s->role == SoundRole::Voice && s->_state == SoundSource::State::Playing) return;
        _ducked = false;
        _trace.Event("music-duck %.3f", 1.0);
    }
    // Evenly in decibels: the same step up every frame, from the factor's level to full.
    float gain = 1;
    // With factor 0.25, a rise of 2 s and dt 0.5, each step multiplies by 4^0.25, about 1.414:
    // 0.25, 0.354, 0.5, 0.707, 1. A factor of 0 has no such ratio, so it rises linearly instead.
    if (_duckRise > 0 && _duckFactor > 0)
        gain = _musicGain * std::pow(1.f / _duckFactor, dt / _duckRise);
    else if (_duckRise > 0)
        gain = _musicGain + dt / _duckRise;
    SetMusicGain(std::min(gain, 1.f));
}

// Finds the topmost collider under the point: layer decides first, then order, then the higher
// serial. Layer 2 with order 0 beats layer 1 with order 9. A collider without a sprite ranks as
// layer -1. On a full tie, as with two colliders on one object, the one registered later wins.
Collider* Engine::OverlapPoint(Vec2 p) const {
    Collider* best = nullptr;
    int bestLayer = 0, bestOrder = 0;
    std::uint32_t bestSerial = 0;
    for (Collider* c : _colliders) {
        if (!c->enabled || !c->IsActive() || !c->OverlapPoint(p)) continue;
        const Sprite* s = c->gameObject().GetComponent<Sprite>();
        int layer = s ? s->layerIndex() : -1, order = s ? s->order : 0;
        std::uint32_t serial = c->gameObject().serial();
        if (!best || layer > bestLayer || (layer == bestLayer && order > bestOrder) ||
            (layer == bestLayer && order == bestOrder && serial >= bestSerial)) {
            best = c;
            bestLayer = layer;
            bestOrder = order;
            bestSerial = serial;
        }
    }
    return best;
}

void Engine::CollectActive() {
    if (_collectedVersion == _structureVersion) return; // nothing was shown, hidden, made or removed
    _collectedVersion = _structureVersion;
    _frameComponents.clear();
    _frameAnimators.clear();
    _frameDrawn.clear();
    auto collect = [this](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        for (auto& c : o.components()) {
            Component* comp = c.get();
            _frameComponents.push_back(comp);
            switch (comp->kind()) {
            case ComponentKind::Animator: _frameAnimators.push_back(static_cast<Animator*>(comp)); break;
            case ComponentKind::Sprite:
            case ComponentKind::Label: _frameDrawn.push_back(comp); break;
            case ComponentKind::Other: break;
            }
        }
    };
    // Persistent objects come first, so they start and update before those of the scene, and are
    // drawn beneath them when layer, order and depth are equal.
    _persistent->Visit(collect);
    if (_scene) _scene->Visit(collect);
}

void Engine::RoutePresses() {
    if (_input.pressBeganThisFrame()) {
        Vec3 w = mainCamera().ScreenToWorldPoint(_input.mousePosition());
        _pressed = nullptr;
        if (Collider* c = OverlapPoint({w.x, w.y})) {
            _pressed = &c->gameObject();
            _pressedSerial = _pressed->serial();
            // Indexed, with the size read again each time, because a handler may add components
            // and so invalidate iterators. Activity is tested each time as well, since a handler
            // may hide the object.
            for (std::size_t i = 0; i < _pressed->components().size(); ++i) {
                Component* comp = _pressed->components()[i].get();
                if (comp->_created && _pressed->ActiveInHierarchy()) comp->OnPressBegan();
            }
        }
    }
    // The release goes to the object that took the press, wherever the pointer is now. A press
    // that hit nothing has no release call.
    if (_input.pressEndedThisFrame() && _pressed) {
        SceneObject* o = _pressed;
        _pressed = nullptr;
        if (!o->IsDestroyed() && o->serial() == _pressedSerial)
            for (std::size_t i = 0; i < o->components().size(); ++i) {
                Component* comp = o->components()[i].get();
                if (comp->_created) comp->OnPressEnded();
            }
    }
}

void Engine::Step(float dt) {
    // A negative dt asks for the backend's own frame time. Zero is a valid step in which no time
    // passes.
    float d = dt >= 0 ? dt : _backend.FrameTime();

    // 1. events
    if (!_backend.PollEvents(_input)) _platform.Quit();
    _input.BeginFrame();
    // Kept until a frame gets as far as the components, because a paused frame or one without a
    // scene returns before they can be told.
    if (_input.focusRegained()) _focusRegainedPending = true;
    const bool pause = !_input.focused() || _input.minimised();
    if (pause != _paused) {
        _paused = pause;
        _backend.PauseSound(pause);
        _trace.Event(pause ? "pause" : "resume");
    }
    Vec2 screen = _backend.ScreenSize();
    if (_scene) _scene->camera.screenSize = screen;
    _persistent->camera.screenSize = screen;
    // A paused frame advances neither time nor the frame number and switches no scene. It redraws
    // the last sorted items unless minimised.
    if (_paused) {
        if (onInput) onInput();
        if (_scene && !_input.minimised()) _backend.Draw(_scene->camera, _sortedItems);
        _backend.WaitWhilePaused();
        return;
    }

    // 2. time and sound clocks (what the app does with the events is written at the new time), presses
    _time.frame += 1;
    _time.delta = d;
    _time.now += d;
    for (std::size_t i = 0; i < _sources.size(); ++i)
        if (_sources[i]->_state != SoundSource::State::Idle) _sources[i]->Advance(d); // most are silent
    UpdateDucking(d);
    if (onInput) onInput();
    RoutePresses();

    // 3. scene switch, if it was asked for before this frame
    if (!_pendingScene.empty() && _pendingFrame < _time.frame) SwitchScene(_pendingScene);
    // Without a scene the frame ends here, for persistent components as well.
    if (!_scene) return;

    CollectActive();
    if (_focusRegainedPending) {
        _focusRegainedPending = false;
        for (Component* c : _frameComponents)
            if (c->_created && c->IsActive()) c->OnFocusRegained();
    }
    // 4. start steps, 5. updates
    RunStarts();
    RunUpdates();
    // 6. sequences
    _scheduler.Tick();
    // 7. animation, 8. triggers, 9. drawing
    RunAnimation();
    RunTriggers();
    Draw();
}

void Engine::RunStarts() {
    for (Component* c : _frameComponents) {
        if (c->_started || !c->_created || !c->IsActive()) continue;
        // Marked before the call, so OnStart runs at most once. RunUpdates requires the mark, so
        // no Update comes before it.
        c->_started = true;
        c->OnStart();
    }
}

void Engine::RunUpdates() {
    for (Component* c : _frameComponents) {
        // Pictures and texts have no update of their own.
        if (c->kind() == ComponentKind::Sprite || c->kind() == ComponentKind::Label) continue;
        if (!c->_started || !c->IsActive()) continue;
        c->Update();
    }
}

void Engine::RunAnimation() {
    // The lists are rebuilt if updates and sequences have shown or hidden objects. An animator may
    // show or hide objects too; the list is not rebuilt while it runs.
    CollectActive();
    for (std::size_t i = 0, n = _frameAnimators.size(); i < n; ++i) {
        Animator* a = _frameAnimators[i];
        if (!a->_created) continue;
        a->Advance(_time.delta);
        a->Apply();
    }
}

// Reports only overlaps that were absent in the previous frame. All pairs are gathered before any
// handler runs, so handlers that move objects do not affect this frame's tests.
void Engine::RunTriggers() {
    _newContacts.clear();
    // The colliders taking part (enabled and shown), each with its box found once: every trigger is
    // tested against each of them.
    _taking.clear();
    bool anyTrigger = false;
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider* c = _colliders[i];
        if (!c->enabled || !c->IsActive()) continue;
        _taking.push_back({c, static_cast<std::uint32_t>(i), {}, {}});
        anyTrigger = anyTrigger || c->isTrigger;
    }
    if (anyTrigger)
        for (TakingCollider& c : _taking)
            c.collider->WorldBox(c.min, c.max);
    for (std::size_t i = 0; anyTrigger && i < _taking.size(); ++i) {
        const TakingCollider& a = _taking[i];
        if (!a.collider->isTrigger) continue;
        for (const TakingCollider& b : _taking) {
            // Two triggers meet once, as the pair in which the earlier one is the trigger.
            if (b.collider->isTrigger && b.index < a.index) continue;
            if (b.collider == a.collider || &b.collider->gameObject() == &a.collider->gameObject()) continue;
            // Boxes that merely touch count as overlapping: x ranges 0 to 1 and 1 to 2 meet.
            if (a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y)
                _newContacts.emplace_back(a.collider, b.collider);
        }
    }
    for (auto& pair : _newContacts) {
        if (std::find(_contacts.begin(), _contacts.end(), pair) != _contacts.end()) continue;
        SceneObject& to = pair.first->gameObject();
        for (std::size_t i = 0; i < to.components().size(); ++i)
            if (to.components()[i]->_created) to.components()[i]->OnTriggerEntered(*pair.second);
        SceneObject& oo = pair.second->gameObject();
        for (std::size_t i = 0; i < oo.components().size(); ++i)
            if (oo.components()[i]->_created) oo.components()[i]->OnTriggerEntered(*pair.first);
    }
    // This frame's pairs become the ones to compare with next time. A pair that has separated
    // simply drops out, with no call, and is reported anew if it meets again.
    _contacts.swap(_newContacts);
}

namespace {
// Back to front: layer, then order, then farther from the camera, then the order met. A broken
// position (NaN) sorts as z = 0 rather than breaking the ordering that sorting relies on. No two
// entries compare equal, so every sort gives the one same order.
bool DrawnBefore(const Engine::DrawKey& a, const Engine::DrawKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    float az = std::isnan(a.z) ? 0.f : a.z, bz = std::isnan(b.z) ? 0.f : b.z;
    if (az != bz) return az > bz;
    return a.seq < b.seq;
}
} // namespace

void Engine::Draw() {
    // Animation may have shown or hidden objects.
    CollectActive();
    _drawKeys.clear();
    _drawItems.clear();
    _drawnNow.clear();
    std::uint32_t seq = 0;
    for (Component* c : _frameDrawn) {
        SceneObject& o = c->gameObject();
        if (c->kind() == ComponentKind::Sprite) {
            auto* s = static_cast<Sprite*>(c);
            // Skipped components get no item, key or _drawnNow entry, which keeps the three lists
            // parallel: one index means the same thing in each.
            if (!s->enabled || !s->picture || s->tint.a <= 0) continue;
            Vec3 p = o.WorldPosition();
            _drawItems.push_back({DrawItem::Kind::Picture,
                                  s->picture,
                                  nullptr,
                                  {p.x, p.y},
                                  s->DrawSize(),
                                  o.WorldRotation(),
                                  s->tint});
            _drawKeys.push_back({s->layerIndex(), s->order, p.z, seq++});
        } else {
            auto* l = static_cast<Label*>(c);
            if (l->text.empty()) continue;
            Vec3 p = o.WorldPosition();
            // The item points at the label's own string. The size carries only a height: font size
            // 20 at a vertical scale of 1.5 gives 30.
            _drawItems.push_back({DrawItem::Kind::Text,
                                  nullptr,
                                  &l->text,
                                  {p.x, p.y},
                                  {0, l->fontSize * o.WorldScale().y},
                                  o.WorldRotation(),
                                  l->color});
            _drawKeys.push_back({l->layerIndex(), l->order, p.z, seq++});
        }
        _drawnNow.push_back(c);
    }
    // The same things drawn as in the last frame: their order then is where this one starts, and an
    // insertion sort from it is all but free, for the order seldom changes. Otherwise a full sort.
    const std::size_t n = _drawKeys.size();
    // The old order consists of indexes, so it is reusable only if the same components were met in
    // the same sequence.
    if (_drawnNow != _drawnBefore || _drawOrder.size() != n) {
        _drawOrder.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            _drawOrder[i] = static_cast<std::uint32_t>(i);
        std::sort(_drawOrder.begin(), _drawOrder.end(), [this](std::uint32_t a, std::uint32_t b) {
            return DrawnBefore(_drawKeys[a], _drawKeys[b]);
        });
    } else {
        // If the order is 0, 1, 2 and item 2 now belongs between the others, 1 shifts right and 2
        // takes its place: 0, 2, 1.
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint32_t moving = _drawOrder[i];
            std::size_t k = i;
            for (; k > 0 && DrawnBefore(_drawKeys[moving], _drawKeys[_drawOrder[k - 1]]); --k)
                _drawOrder[k] = _drawOrder[k - 1];
            _drawOrder[k] = moving;
        }
    }
    _drawnBefore.swap(_drawnNow);
    // The sorted items stay after drawing, because a paused frame shows them again.
    _sortedItems.clear();
    for (std::uint32_t i : _drawOrder)
        _sortedItems.push_back(_drawItems[i]);
    _backend.Draw(_scene->camera, _sortedItems);
}

} // namespace engine
