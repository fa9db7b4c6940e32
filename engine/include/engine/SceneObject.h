#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A node of a scene: name, tag, active flag, a local transform relative to its parent, ordered
// children and components. The scene owns every object; children are listed, not owned, here.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    std::string tag;

    Scene& scene() const { return *_scene; }

    // Active flags: an inactive parent hides its children.
    bool activeSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Every change that can show or hide an object (a flag, a removal, a new parent, a new object)
    // calls this: each object keeps its ActiveInHierarchy answer until the next one.
    static void NoteHierarchyChanged() { ++s_hierarchyEpoch; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }
    // Removes the object and its children from the scene at once (see Component.h).
    void Destroy();

    // Transform. Rotation is in degrees about z; scale multiplies x, y (z is kept as given).
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 WorldScale() const;
    float WorldRotation() const;
    // Maps a point in this object's local space to world space.
    Vec3 TransformPoint(Vec3 local) const;

    SceneObject* parent() const { return _parent; }
    const std::vector<SceneObject*>& children() const { return _children; }
    SceneObject* Child(std::size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    std::size_t ChildCount() const { return _children.size(); }
    void SetParent(SceneObject* parent);                  // keeps the local transform
    SceneObject* FindDescendant(const std::string& path); // child names joined by '/'; "" is this
    std::string Path() const;                             // names from the root, joined by '/'

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren() const;

    // Adds a component. Its creation step runs at once if the object is active in the hierarchy.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Attaches a component without running its creation step (used while loading content).
    Component* AttachLoaded(std::unique_ptr<Component> c);
    void Attach(std::unique_ptr<Component> c);

    // Runs pending creation steps in this subtree (active objects only).
    void RunCreationSteps();

    std::uint32_t serial() const { return _serial; }

private:
    friend class Scene;
    friend class ContentLibrary;
    void StopSequencesInTree();

    Scene* _scene;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroyed = false;
    mutable bool _activeAnswer = false;
    mutable std::uint64_t _activeEpoch = 0; // the epoch `_activeAnswer` holds for
    std::uint32_t _serial = 0;
    static inline std::uint64_t s_hierarchyEpoch = 1;
};

namespace detail {
// Runs the creation steps of each object of a list of siblings. A creation step may take its own
// object out of the list (it moves or removes itself); the siblings after it still run.
void RunCreationStepsIn(const std::vector<SceneObject*>& siblings);
} // namespace detail

template <class T> T* SceneObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (SceneObject* c : _children)
        if (auto* t = c->GetComponentInChildren<T>()) return t;
    return nullptr;
}

} // namespace engine
