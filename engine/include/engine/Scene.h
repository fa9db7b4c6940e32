#pragma once
#include "engine/Camera.h"
#include "engine/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
struct Template;

// A loaded scene: its objects (owned here, also removed ones until the scene ends), its root list and
// its main camera.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    // A scene outside any engine, into which content is built only to check it; nothing in it runs.
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    Engine& engine() const { return *_engine; }
    Camera camera;

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // A copy of a template, under `parent` (or at the root); its creation steps run before it returns.
    // Returns nullptr (and logs) if the template cannot be built.
    SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);

    const std::vector<SceneObject*>& roots() const { return _roots; }
    SceneObject* Find(const std::string& path) const; // names from the root joined by '/'

    // First component of a type on an active object, in hierarchy order.
    template <class T> T* FindFirst() const {
        T* found = nullptr;
        Visit([&](SceneObject& o) {
            if (found || !o.ActiveInHierarchy()) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T> void FindAll(std::vector<T*>& out) const {
        Visit([&](SceneObject& o) {
            if (!o.ActiveInHierarchy()) return;
            for (auto& c : o.components())
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        });
    }
    void FindObjectsWithTag(const std::string& tag, std::vector<SceneObject*>& out) const;
    // Depth-first, in document order, inactive objects included.
    template <class F> void Visit(F&& f) const {
        for (SceneObject* r : _roots)
            VisitTree(*r, f);
    }

    // Moves a root object with its subtree into another scene (objects that survive a scene change).
    void MoveRootTo(SceneObject* root, Scene& other);
    // Runs the pending creation steps of every root, in document order.
    void RunCreationSteps();

private:
    friend class SceneObject;
    template <class F> static void VisitTree(SceneObject& o, F& f) {
        f(o);
        for (std::size_t i = 0; i < o.ChildCount(); ++i)
            VisitTree(*o.Child(i), f);
    }
    void AddRoot(SceneObject* o);
    void RemoveRoot(SceneObject* o);
    // Tells the engine that which objects and components are active may have changed.
    void NoteChanged() const;
    Engine* _engine = nullptr;
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
};

} // namespace engine
