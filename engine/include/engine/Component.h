#pragma once
// The component contract. Every behaviour of the game is a Component attached to a SceneObject.
//
// Lifecycle, in the engine's frame order (see Engine.h):
// - OnCreate: the creation step. Runs once, when the object is first active in the hierarchy: for a
//   loaded scene after every object of the file exists and every reference is resolved (in document
//   order); for a copy of a template inside Instantiate, before Instantiate returns. An object that
//   starts inactive runs it when it is first activated.
// - OnStart: the start step. Runs once, before the first Update, in the first frame in which the
//   component is active (objects made during a frame start in the next frame).
// - Update: once per frame while active.
// - OnPressBegan / OnPressEnded: a pointer press began on this object's collider / the press that began
//   on it ended (wherever the pointer is then).
// - OnTriggerEntered: a collider entered this object's trigger area (reported once per entry).
// - OnFocusRegained: the app got the focus back.
// - OnAnimationEvent: the animation of this object (or of an ancestor's controller whose event track
//   names this object) passed an event key; called in the animation step.
// Deactivating the object stops every sequence started on its components; removing it ends them.
// Removal (SceneObject::Destroy) hides the object at once and takes it out of its parent; the object
// itself stays in memory until its scene ends, so references held by sequences never dangle: they see
// IsDestroyed().
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <cstdint>
#include <string>

namespace engine {

class Engine;
class Collider;
class SceneObject;
class Scene;

// The engine's own kinds of component, told apart by a tag so that the frame (drawing, animation,
// lookups of these kinds) needs no dynamic_cast. A class derived from one of them keeps its tag.
enum class ComponentKind : std::uint8_t { Other, Sprite, Label, Animator };
class Sprite;
class Label;
class Animator;
template <class T> inline constexpr ComponentKind kKindOf = ComponentKind::Other;
template <> inline constexpr ComponentKind kKindOf<Sprite> = ComponentKind::Sprite;
template <> inline constexpr ComponentKind kKindOf<Label> = ComponentKind::Label;
template <> inline constexpr ComponentKind kKindOf<Animator> = ComponentKind::Animator;

// The component as a T, or nullptr when it is none.
template <class T, class C> T* ComponentAs(C* c) {
    if constexpr (kKindOf<T> != ComponentKind::Other)
        return c->kind() == kKindOf<T> ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *_object; }
    Engine& engine() const;
    Scene& scene() const;
    // Whether the object is active in the hierarchy.
    bool IsActive() const;
    // Whether a 2D point query at this world point finds this object's own collider: the test every
    // touch and press on a game piece makes.
    bool IsOwnColliderAt(Vec3 worldPoint) const;
    // Whether this object's own enabled collider holds the world point, whatever lies above it: the test
    // of a piece that a finger already carries, which stays in the finger over the pieces it passes.
    bool OwnColliderContains(Vec3 worldPoint) const;

    // Starts a sequence owned by this component; its first step runs now.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsRunning(SequenceHandle handle) const;

    ComponentKind kind() const { return _kind; }

protected:
    explicit Component(ComponentKind kind) : _kind(kind) {}
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class Animator;
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void OnPressBegan() {}
    virtual void OnPressEnded() {}
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    virtual void OnFocusRegained() {}
    virtual void OnAnimationEvent(const std::string& /*name*/) {}

private:
    SceneObject* _object = nullptr;
    ComponentKind _kind = ComponentKind::Other;
    bool _created = false;
    bool _started = false;
};

} // namespace engine
