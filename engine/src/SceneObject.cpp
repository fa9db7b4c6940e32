/*
 * Keeps the object tree: its links, local and world placement, active state and the components'
 * creation steps. Objects are owned by their Scene and components by their object; parent and
 * child links are plain pointers. Whether an object is active depends on its ancestors and is
 * cached against s_hierarchyEpoch, so changes to flags or links call NoteHierarchyChanged before
 * the answer is asked for again. Turning active runs the creation steps still due, and turning
 * inactive or being destroyed stops the sequences of the whole subtree.
 */
#include "engine/SceneObject.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.f;
// Turns x and y about the z axis and leaves z alone: (1, 0) by 90 degrees gives (0, 1). A zero
// angle returns the input exactly, with no rounding.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), _scene(&scene) {}
SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    // Asked for every component several times a frame; the walk up the parents is made once per change.
    if (_activeEpoch == s_hierarchyEpoch) return _activeAnswer;
    // Asking the parent fills its cache too, so siblings asked in the same epoch stop one level
    // up.
    _activeAnswer = _activeSelf && !_destroyed && (!_parent || _parent->ActiveInHierarchy());
    _activeEpoch = s_hierarchyEpoch;
    return _activeAnswer;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    // Taken before the flag changes, since the two cases below compare the old state with the new.
    // Under an inactive parent neither applies: the flag is stored and takes effect when the
    // parent turns active.
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    _scene->NoteChanged();
    NoteHierarchyChanged();
    if (was && !active) StopSequencesInTree();
    if (!was && ActiveInHierarchy()) RunCreationSteps();
}

void SceneObject::StopSequencesInTree() {
    Scheduler& s = _scene->engine().scheduler();
    for (auto& c : _components)
        s.StopAllOwnedBy(c.get());
    for (SceneObject* child : _children)
        child->StopSequencesInTree();
}

// Marks and unlinks, but frees nothing: the Scene still owns the object. Just the top of the
// subtree is detached; the links inside it stay as they were. A second call returns at once.
void SceneObject::Destroy() {
    if (_destroyed) return;
    _scene->NoteChanged();
    // Comes before the unlinking and marking, while the subtree is still whole.
    StopSequencesInTree();
    // Mark the whole subtree so that references see it gone.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->_destroyed = true;
        NoteHierarchyChanged();
        // A removed object falls silent at once, though it stays in memory until the scene ends.
        for (auto& c : o->_components)
            if (auto* source = dynamic_cast<SoundSource*>(c.get())) source->Stop();
        for (SceneObject* c : o->_children)
            stack.push_back(c);
    }
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        _parent = nullptr;
    } else {
        _scene->RemoveRoot(this);
    }
    NoteHierarchyChanged();
}

// Asked for by every drawn picture and every collider each frame: a loop up the parents rather than a
// call for each (the same sums in the same order).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    // Each level scales, then rotates, then shifts. With scale 2, rotation 90 and position (5, 0),
    // the local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2). z is only shifted.
    for (const SceneObject* o = this; o; o = o->_parent)
        p = Rotate({p.x * o->localScale.x, p.y * o->localScale.y, p.z}, o->localRotation) + o->localPosition;
    return p;
}

Vec3 SceneObject::WorldPosition() const {
    // localPosition is already in the parent's space, so the object's own scale and rotation play
    // no part.
    return _parent ? _parent->TransformPoint(localPosition) : localPosition;
}

void SceneObject::SetWorldPosition(Vec3 p) {
    if (!_parent) {
        localPosition = p;
        return;
    }
    // Invert the parent chain: translate, unrotate, unscale.
    Vec3 parentPos = _parent->WorldPosition();
    Vec3 scale = _parent->WorldScale();
    // Undoes TransformPoint's steps in reverse. For a parent at (5, 0) with rotation 90 and scale
    // 2, the world point (5, 2) gives (0, 2), turned back (2, 0), divided (1, 0). An axis scaled
    // to zero cannot be undone and gets 0.
    Vec3 d = Rotate(p - parentPos, -_parent->WorldRotation());
    localPosition = {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0, d.z};
}

Vec3 SceneObject::WorldScale() const {
    Vec3 s = localScale;
    for (const SceneObject* o = _parent; o; o = o->_parent) {
        s.x *= o->localScale.x;
        s.y *= o->localScale.y;
    }
    return s;
}

float SceneObject::WorldRotation() const {
    // A plain sum, not wrapped to one turn: 270 under 180 gives 450.
    float r = localRotation;
    for (const SceneObject* o = _parent; o; o = o->_parent)
        r += o->localRotation;
    return r;
}

// Only the links change. Local position, rotation and scale are kept, so the object may jump in
// the world; a caller that wants it to stay reads WorldPosition before and calls SetWorldPosition
// after. A null parent makes it a root.
void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) return;
    _scene->NoteChanged();
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        _scene->RemoveRoot(this);
    }
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    else
        _scene->AddRoot(this);
    NoteHierarchyChanged();
}

SceneObject* SceneObject::FindDescendant(const std::string& path) {
    if (path.empty()) return this;
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    // With two children "a" and the path "a/b", a first "a" without a "b" does not end the search;
    // the second is tried.
    for (SceneObject* c : _children) {
        if (c->name != head) continue;
        if (slash == std::string::npos) return c;
        if (SceneObject* d = c->FindDescendant(path.substr(slash + 1))) return d;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + name : name;
}

// Takes ownership without running OnCreate, which is left to a later RunCreationSteps. The
// returned pointer stays good when _components grows, as the vector holds pointers.
Component* SceneObject::AttachLoaded(std::unique_ptr<Component> c) {
    c->_object = this;
    _components.push_back(std::move(c));
    _scene->NoteChanged();
    return _components.back().get();
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = AttachLoaded(std::move(c));
    if (ActiveInHierarchy() && !raw->_created) {
        // Set before the call, so that a RunCreationSteps reached from inside OnCreate does not
        // start it again.
        raw->_created = true;
        raw->OnCreate();
    }
}

// Own components come first, then the children. Those already created are skipped, so the call may
// be repeated and picks up just what was added since.
void SceneObject::RunCreationSteps() {
    if (!ActiveInHierarchy()) return;
    // Components may add components or children while this runs: index loops, not iterators.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_created) continue;
        c->_created = true;
        c->OnCreate();
        if (!ActiveInHierarchy()) return; // a creation step hid its own object
    }
    detail::RunCreationStepsIn(_children);
}

void detail::RunCreationStepsIn(const std::vector<SceneObject*>& siblings) {
    for (std::size_t i = 0; i < siblings.size();) {
        SceneObject* o = siblings[i];
        o->RunCreationSteps();
        // Take B in [A, B, C]. If its step removes A, B is found at 0 and the loop goes on at 1,
        // which is C. If B itself leaves, the index stays at 1, again C.
        if (i < siblings.size() && siblings[i] == o) {
            ++i;
            continue;
        }
        // The list changed under us: go on after the object, or at its old place if it left.
        auto it = std::find(siblings.begin(), siblings.end(), o);
        if (it != siblings.end()) i = static_cast<std::size_t>(it - siblings.begin()) + 1;
    }
}

// --- Component -----------------------------------------------------------------------------------

Engine& Component::engine() const {
    return _object->scene().engine();
}
Scene& Component::scene() const {
    return _object->scene();
}
bool Component::IsActive() const {
    return _object->ActiveInHierarchy();
}
bool Component::IsOwnColliderAt(Vec3 worldPoint) const {
    // Compares with the one collider the engine reports at the point, so another object's collider
    // there can make this false. OwnColliderContains asks this object's enabled colliders alone.
    const Collider* hit = engine().OverlapPoint({worldPoint.x, worldPoint.y});
    return hit && &hit->gameObject() == _object;
}
bool Component::OwnColliderContains(Vec3 worldPoint) const {
    for (const auto& c : _object->components())
        if (const auto* collider = ComponentAs<Collider>(c.get()))
            if (collider->enabled && collider->OverlapPoint({worldPoint.x, worldPoint.y})) return true;
    return false;
}
SequenceHandle Component::StartSequence(Sequence sequence) {
    // Started with this component as owner, which is how hiding or destroying the object finds the
    // sequence to stop it.
    return engine().scheduler().Start(this, std::move(sequence));
}
void Component::StopSequence(SequenceHandle handle) {
    engine().scheduler().Stop(handle);
}
void Component::StopAllSequences() {
    engine().scheduler().StopAllOwnedBy(this);
}
bool Component::IsRunning(SequenceHandle handle) const {
    return engine().scheduler().IsRunning(handle);
}

} // namespace engine
