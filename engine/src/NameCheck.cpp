/*
 * Checks that names used by component fields are offered somewhere the use can reach. Each scene
 * file is loaded into a probe scene of its own, together with copies of the templates its objects
 * refer to. The registered types then tell which names a component offers and which it uses.
 * CheckSharedNames loads the scenes first, gathers the app-wide offers, and then compares each use
 * with the offers of its object's reach, its scene or the app. Scenes that fail to load are passed
 * over.
 */
#include "engine/NameCheck.h"

#include "engine/Content.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string Join(const std::set<std::string>& items) {
    std::string s;
    for (const std::string& i : items)
        s += (s.empty() ? "" : ", ") + i;
    return s;
}

// One component's offer together with its kind. Kinds are compared by address, so two uses match
// only if they point to the same NameKind object.
struct Offered {
    const NameKind* kind;
    NameOffer offer;
};

// One scene as the check sees it: its objects, the copies of the templates they name, and what each
// object came from.
class CheckedScene {
public:
    CheckedScene(ContentLibrary& content, std::string name) : _content(content), _name(std::move(name)) {
        _probe = std::make_unique<Scene>(_name);
        try {
            _content.LoadScene(_name, *_probe);
        } catch (const ContentError&) {
            return; // the loading check reports it
        }
        // Set only after a full load. Otherwise _objects stays empty, so AllOffers gives nothing
        // and CheckSharedNames skips the scene.
        _loaded = true;
        const std::string file = _content.ScenePath(_name);
        std::vector<SceneObject*> roots = _probe->roots();
        for (SceneObject* root : roots)
            Add(root, file);
        // Breadth first: copies of templates are made while the objects are walked.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            // Walked by index because Add appends to _objects during the loop, which would
            // invalidate iterators. Children take the file of their parent, while a template copy
            // starts with the template's path, so messages point to the file that holds the
            // object.
            SceneObject* o = _objects[i];
            const std::string from = _fileOf[o];
            for (std::size_t c = 0; c < o->ChildCount(); ++c)
                Add(o->Child(c), from);
            for (const Template* t : Refs(o).templates)
                if (SceneObject* copy = CopyOf(t)) Add(copy, t->path);
        }
    }

    const std::string& name() const { return _name; }
    bool loaded() const { return _loaded; }
    const std::vector<SceneObject*>& objects() const { return _objects; }
    const std::string& FileOf(SceneObject* o) { return _fileOf[o]; }

    const ComponentRegistry::Type* TypeOf(const Component& c) {
        auto it = _types.find(&c);
        if (it != _types.end()) return it->second;
        return _types[&c] = _content.registry().TypeOf(c);
    }

    // What an object reaches: itself, its children, the objects its fields name and the copies of the
    // templates they name, and so on.
    const std::vector<SceneObject*>& Reach(SceneObject* start) {
        // Kept per start object, since several uses on the same object ask for the same walk.
        auto found = _reach.find(start);
        if (found != _reach.end()) return found->second;
        std::vector<SceneObject*> seen;
        std::set<const SceneObject*> known;
        std::deque<SceneObject*> queue{start};
        while (!queue.empty()) {
            SceneObject* o = queue.front();
            queue.pop_front();
            // The known set ends cycles, such as a child whose field names its parent. Null
            // entries come from CopyOf when a template could not be built.
            if (!o || !known.insert(o).second) continue;
            seen.push_back(o);
            for (std::size_t c = 0; c < o->ChildCount(); ++c)
                queue.push_back(o->Child(c));
            const FieldReferences r = Refs(o);
            for (const SceneObject* target : r.objects)
                if (&target->scene() == _probe.get()) queue.push_back(const_cast<SceneObject*>(target));
            for (const Template* t : r.templates)
                queue.push_back(CopyOf(t));
        }
        // A std::map doesn't move its elements on insertion, so the returned reference stays valid
        // while other starts are added.
        return _reach[start] = std::move(seen);
    }

    // The offers of the objects given.
    std::vector<Offered> OffersOf(const std::vector<SceneObject*>& objects) {
        std::vector<Offered> out;
        for (SceneObject* o : objects)
            for (auto& c : o->components())
                if (const ComponentRegistry::Type* type = TypeOf(*c))
                    for (const auto& offer : type->offers) {
                        Offered x{offer.kind, {}};
                        // False means the component doesn't count as an offerer. True with an
                        // empty name list still counts, and Check words its message differently
                        // for the two cases.
                        if (offer.offer(*c, x.offer)) out.push_back(std::move(x));
                    }
        return out;
    }
    const std::vector<Offered>& AllOffers() {
        // A flag of its own is needed because an empty list is a valid result.
        if (!_allOffersMade) {
            _allOffers = OffersOf(_objects);
            _allOffersMade = true;
        }
        return _allOffers;
    }

private:
    void Add(SceneObject* o, const std::string& file) {
        // _fileOf doubles as the visited set: an object met again keeps its first file and isn't
        // listed twice.
        if (!o || _fileOf.count(o)) return;
        _fileOf[o] = file;
        _objects.push_back(o);
    }
    FieldReferences Refs(SceneObject* o) {
        FieldReferences r;
        for (auto& c : o->components())
            if (const ComponentRegistry::Type* type = TypeOf(*c))
                if (type->refs) type->refs(*c, r);
        return r;
    }
    // One copy per template and scene; nullptr for a template that cannot be built.
    SceneObject* CopyOf(const Template* t) {
        auto it = _copies.find(t);
        if (it != _copies.end()) return it->second;
        _copies[t] = nullptr; // against templates that name each other
        SceneObject* copy = nullptr;
        try {
            copy = _content.BuildTemplate(*t, *_probe, nullptr);
        } catch (const ContentError&) {
            // The loading check reports it.
        }
        // A failed build leaves nullptr in the map, so it isn't tried again for this scene.
        return _copies[t] = copy;
    }

    ContentLibrary& _content;
    std::string _name;
    // The containers below hold raw pointers to objects and components of this scene, so it has to
    // live as long as they are used.
    std::unique_ptr<Scene> _probe;
    bool _loaded = false;
    std::vector<SceneObject*> _objects;
    std::map<const SceneObject*, std::string> _fileOf;
    std::map<const Template*, SceneObject*> _copies;
    std::map<const Component*, const ComponentRegistry::Type*> _types;
    std::map<const SceneObject*, std::vector<SceneObject*>> _reach;
    std::vector<Offered> _allOffers;
    bool _allOffersMade = false;
};

// What offers a use reaches, and how messages speak of where they were looked for.
struct Scope {
    // Borrowed, not owned: for object reach it points to a local list in CheckSharedNames that
    // must outlive the call to Check.
    const std::vector<Offered>* offers;
    std::string where;   // "of scene Game1"
    std::string lacking; // "scene Game1 has no ": put before the offerer when there is none
};

// What is wrong with a use, one line a name.
std::vector<std::string> Check(const NameKind& kind, const std::vector<std::string>& names, bool needsOffer,
                               const Scope& scope) {
    std::set<std::string> sources;
    bool any = false;
    for (const Offered& o : *scope.offers)
        if (o.kind == &kind) {
            any = true;
            sources.insert(o.offer.source);
        }
    const std::string none = scope.lacking + kind.offerer;
    // Here the names are not looked at: one offerer of the kind is enough, and without one there
    // is a single message.
    if (needsOffer) return any ? std::vector<std::string>{} : std::vector<std::string>{none};
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        bool found = false;
        std::set<std::string> otherKind;
        const NameKind* other = nullptr;
        for (const Offered& o : *scope.offers) {
            if (std::find(o.offer.names.begin(), o.offer.names.end(), name) == o.offer.names.end()) continue;
            if (o.kind == &kind) found = true;
            // The name exists, but under a related kind. This isn't a match; it only lets the
            // message say where the name was seen and as what. A kind with a null family never
            // gets this hint.
            if (o.kind != &kind && kind.family && o.kind->family == kind.family) {
                other = o.kind;
                otherKind.insert(o.offer.source);
            }
        }
        if (found) continue;
        std::string p = std::string(kind.what) + " \"" + name + "\"";
        // The most telling message wins: a related kind first, then no offerer at all, then the
        // list of offerers searched. If Hero and Door offer the kind but lack the name, the last
        // form ends in "(Door, Hero)", sorted by the set.
        if (!otherKind.empty())
            p += " is a " + std::string(other->what) + " in " + Join(otherKind);
        else if (!any)
            p += ": " + none;
        else
            p += " is in none of the " + std::string(kind.offerers) + " " + scope.where + " (" +
                 Join(sources) + ")";
        problems.push_back(std::move(p));
    }
    return problems;
}

} // namespace

std::vector<NameProblem> CheckSharedNames(ContentLibrary& content, const std::string& appStartScene) {
    std::vector<std::string> names;
    const std::string dir = content.root() + "/scenes";
    if (fs::exists(dir))
        for (auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json")
                names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the order of the problems the same from run to
    // run.
    std::sort(names.begin(), names.end());
    std::vector<std::unique_ptr<CheckedScene>> scenes;
    for (const std::string& n : names)
        scenes.push_back(std::make_unique<CheckedScene>(content, n));

    // What the app starts with lasts the run; without that scene, what any scene brings counts.
    std::vector<Offered> appOffers;
    std::string appWhere = "of any scene", appLacking = "no scene has a ";
    // Stays null if the start scene is absent or failed to load, and the loop below then adds the
    // offers of every scene.
    const CheckedScene* start = nullptr;
    for (auto& s : scenes)
        if (s->name() == appStartScene && s->loaded()) start = s.get();
    for (auto& s : scenes)
        if (!start || s.get() == start) {
            const std::vector<Offered>& o = s->AllOffers();
            appOffers.insert(appOffers.end(), o.begin(), o.end());
        }
    if (start) {
        appWhere = "of scene " + start->name() + ", where the app starts";
        appLacking = "scene " + start->name() + ", where the app starts, has no ";
    }

    std::vector<NameProblem> out;
    // A template used by two scenes is copied into both, and can give the same text twice; it is
    // reported once.
    std::set<std::string> said;
    for (auto& scene : scenes) {
        if (!scene->loaded()) continue;
        const Scope sceneScope{&scene->AllOffers(), "of scene " + scene->name(),
                               "scene " + scene->name() + " has no "};
        const Scope appScope{&appOffers, appWhere, appLacking};
        for (SceneObject* o : scene->objects())
            for (auto& c : o->components()) {
                const ComponentRegistry::Type* type = scene->TypeOf(*c);
                if (!type) continue;
                for (const auto& use : type->uses) {
                    std::vector<std::string> used;
                    if (use.names) use.names(*c, used);
                    // A use with no names set has nothing to look up, unless it asks for an
                    // offerer to be present.
                    if (used.empty() && !use.needsOffer) continue;
                    std::vector<std::string> problems;
                    if (use.kind->reach == NameReach::Object) {
                        const std::vector<Offered> reached = scene->OffersOf(scene->Reach(o));
                        problems = Check(*use.kind, used, use.needsOffer,
                                         Scope{&reached, "it reaches", "it reaches no "});
                    } else {
                        problems = Check(*use.kind, used, use.needsOffer,
                                         use.kind->reach == NameReach::Scene ? sceneScope : appScope);
                    }
                    for (const std::string& problem : problems) {
                        std::string text = scene->FileOf(o) + ": object \"" + o->Path() + "\": field \"" +
                                           type->name + "." + use.field + "\": " + problem;
                        if (said.insert(text).second) out.push_back(NameProblem{use.kind, std::move(text)});
                    }
                }
            }
    }
    return out;
}

} // namespace engine
