/*
 * Owns a scene's objects and answers lookups among them. _objects holds the ownership, while
 * _roots and the objects' parent and child links are plain pointers into it, so both sides of a
 * link are updated by hand. Lookups by path and creation steps start at _roots and go down;
 * structural changes are reported through NoteChanged.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"

#include <algorithm>
#include <new>

namespace engine {

Scene::Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}
Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    if (_engine) {
        // Sequences are stopped by the pointer of their owner, so this has to come before the
        // components are cleared below.
        Scheduler& s = _engine->scheduler();
        for (auto& o : _objects)
            for (auto& c : o->components())
                s.StopAllOwnedBy(c.get());
    }
    // Components may look at other objects while they end: remove components first, objects after.
    for (auto& o : _objects)
        o->_components.clear();
    _objects.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* o = _objects.back().get();
    o->_serial = _engine ? _engine->NextObjectSerial() : 0;
    NoteChanged();
    if (parent) {
        o->_parent = parent;
        parent->_children.push_back(o);
    } else {
        _roots.push_back(o);
    }
    SceneObject::NoteHierarchyChanged();
    return o;
}

// The creation steps run after the whole template is built, so a component's first step finds its
// siblings and children in place. They stand outside the try: what they throw reaches the caller.
SceneObject* Scene::Instantiate(const Template& t, SceneObject* parent) {
    SceneObject* o = nullptr;
    try {
        o = _engine->content().BuildTemplate(t, *this, parent);
    } catch (const ContentError& e) {
        LogWarning("%s", e.what());
        return nullptr;
    } catch (const std::bad_alloc& e) {
        // Copies are made for pools; a pool short of one copy plays on, the game does not end.
        LogWarning("%s: no copy made: %s", t.path.c_str(), e.what());
        return nullptr;
    }
    o->RunCreationSteps();
    return o;
}

// "a/b/c" looks for a root "a" and hands "b/c" to it. Roots may share a name: when the first lacks
// the rest of the path, the next is tried.
SceneObject* Scene::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (SceneObject* r : _roots) {
        if (r->name != head) continue;
        if (slash == std::string::npos) return r;
        if (SceneObject* d = r->FindDescendant(path.substr(slash + 1))) return d;
    }
    return nullptr;
}

void Scene::FindObjectsWithTag(const std::string& tag, std::vector<SceneObject*>& out) const {
    Visit([&](SceneObject& o) {
        if (o.tag == tag && o.ActiveInHierarchy()) out.push_back(&o);
    });
}

void Scene::RunCreationSteps() {
    detail::RunCreationStepsIn(_roots);
}

void Scene::AddRoot(SceneObject* o) {
    _roots.push_back(o);
    NoteChanged();
}
void Scene::RemoveRoot(SceneObject* o) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end());
    NoteChanged();
}
void Scene::NoteChanged() const {
    SceneObject::NoteHierarchyChanged();
    if (_engine) _engine->NoteStructureChanged();
}

void Scene::MoveRootTo(SceneObject* root, Scene& other) {
    if (root->_parent || &other == this) return;
    RemoveRoot(root);
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        auto it = std::find_if(_objects.begin(), _objects.end(), [o](auto& p) { return p.get() == o; });
        if (it != _objects.end()) {
            // Ownership moves but the object's address does not, so parent, child and root
            // pointers stay valid. The emptied slot is erased next.
            other._objects.push_back(std::move(*it));
            _objects.erase(it);
        }
        o->_scene = &other;
        for (SceneObject* c : o->_children)
            stack.push_back(c);
    }
    other._roots.push_back(root);
    NoteChanged();
    other.NoteChanged();
}

} // namespace engine
