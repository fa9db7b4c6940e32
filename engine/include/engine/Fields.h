#pragma once
// Authored fields. Each component type lists its authored values once, by name:
//
//   static void Describe(engine::FieldSet<FadeOut>& f) {
//       f.Field("duration", &FadeOut::duration);
//       f.Field("target", &FadeOut::target);
//   }
//
// The same list loads scenes and templates, and dumps the scene for tools and tests. A plain record
// (an entry of a sound catalogue) describes itself the same way and can be used in arrays.
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Names.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class ContentLibrary;
class SceneObject;

using Json = nlohmann::json;

// Thrown while loading content only, never inside a frame.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bounds of a whole number in content that counts something: a pool's size, how many clouds start
// in the sky. Checked at load, so that no content can make the game allocate or loop without limit.
struct Count {
    int min = 0;
    int max = 0;
};

// How many entries a list in content must hold: a picture per colour, one per level. Checked at load,
// a missing list counting as empty, so that a game never starts with less than it needs to be played.
struct Entries {
    std::size_t min = 0;
    std::size_t max = std::numeric_limits<std::size_t>::max();
};

// How many children the object that a reference names must have, when the game reaches its parts by
// place: a picture's place holders, one an icon. Checked at load once every reference of the file is
// bound; an object not named counts as none.
struct Children {
    std::size_t min = 0;
};

// What a field loader needs: the content library, the references of the file, and where it is.
class LoadContext {
public:
    ContentLibrary& content;
    std::string file;
    std::string objectPath;
    std::string field;
    std::function<SceneObject*(const std::string& id)> resolve;
    std::vector<std::function<void()>>* fixups = nullptr;

    // "file: object \"path\": field \"name\"", as far as known.
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& what) const;
};

// The name of a scene, as content gives it to a button that opens one. Its form is checked at load
// (it must not reach outside the scenes folder); whether such a scene exists is for the content check
// to say, since the game sends an unknown name home.
struct SceneName {
    std::string name;
};

// What fields name besides plain values: other objects and templates to copy. The content check
// follows them to find what a component reaches.
struct FieldReferences {
    std::vector<const SceneObject*> objects;
    std::vector<const Template*> templates;
};

// Converts one kind of value between content JSON and memory. A kind of value that names objects or
// templates also lists them (Refs).
template <class T, class Enable = void> struct FieldTraits;

template <class S> class FieldSet;

namespace detail {
template <class T, class = void> struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<FieldSet<T>&>()))>> : std::true_type {};
template <class T, class = void> struct HasRefs : std::false_type {};
template <class T>
struct HasRefs<T, std::void_t<decltype(FieldTraits<T>::Refs(
                      std::declval<const T&>(), std::declval<FieldReferences&>()))>> : std::true_type {};
std::size_t ChildCountOf(const SceneObject* o); // 0 for none
} // namespace detail

template <class S> class FieldSet {
public:
    struct Entry {
        std::string name;
        std::function<void(S&, const Json&, LoadContext&)> load;
        std::function<Json(const S&)> dump;
        std::function<void(const S&, FieldReferences&)> refs; // empty for plain values
        // The bounds of the value once loaded (Count, Entries); empty when any value does.
        std::function<void(const S&, LoadContext&)> check;
    };

    template <class M, class Base> void Field(const char* name, M Base::*member) {
        static_assert(std::is_base_of_v<Base, S>);
        M S::*m = member;
        Entry e{
            name,
            [m](S& s, const Json& j, LoadContext& ctx) { FieldTraits<M>::Load(s.*m, j, ctx); },
            [m](const S& s) { return FieldTraits<M>::Dump(s.*m); },
            nullptr,
        };
        if constexpr (detail::HasRefs<M>::value)
            e.refs = [m](const S& s, FieldReferences& r) { FieldTraits<M>::Refs(s.*m, r); };
        _entries.push_back(std::move(e));
    }
    // A count, within `bounds`. A value outside them (the default included) is a content error.
    template <class Base> void Field(const char* name, int Base::*member, Count bounds) {
        Field(name, member);
        int S::*m = member;
        _entries.back().check = [m, bounds](const S& s, LoadContext& ctx) {
            const int v = s.*m;
            if (v < bounds.min || v > bounds.max)
                ctx.Fail("is " + std::to_string(v) + "; it must be from " + std::to_string(bounds.min) +
                         " to " + std::to_string(bounds.max));
        };
    }
    // A list of at least `entries.min` and at most `entries.max` entries.
    template <class T, class Base>
    void Field(const char* name, std::vector<T> Base::*member, Entries entries) {
        Field(name, member);
        std::vector<T> S::*m = member;
        _entries.back().check = [m, entries](const S& s, LoadContext& ctx) {
            CheckEntries((s.*m).size(), entries, ctx);
        };
    }
    // A reference to an object with at least `children.min` children.
    template <class Base> void Field(const char* name, SceneObject* Base::*member, Children children) {
        Field(name, member);
        SceneObject* S::*m = member;
        _entries.back().check = [m, children](const S& s, LoadContext& ctx) {
            if (!ctx.fixups) return;
            // After the reference's own binding, which comes earlier in the same list.
            ctx.fixups->push_back([target = &(s.*m), children, at = ctx] {
                const std::size_t n = detail::ChildCountOf(*target);
                if (n < children.min)
                    at.Fail(std::string(*target ? "names an object of " + std::to_string(n) + " children"
                                                : "names no object") +
                            "; the game needs one of at least " + std::to_string(children.min));
            });
        };
    }
    // One list in content held by separate members, one an entry, in order:
    //   f.List("sprites", {&Egg::sprite1, &Egg::sprite2});   reads   "sprites": ["chars/egg_red", "chars/egg_orange"]
    // The array has exactly one entry per member, so a missing colour is found at load.
    template <class M, class Base> void List(const char* name, std::initializer_list<M Base::*> members) {
        static_assert(std::is_base_of_v<Base, S>);
        std::vector<M S::*> ms(members.begin(), members.end());
        Entry e{
            name,
            [ms](S& s, const Json& j, LoadContext& ctx) {
                if (!j.is_array() || j.size() != ms.size())
                    ctx.Fail("expected an array of " + std::to_string(ms.size()) + " entries");
                std::string saved = ctx.field;
                for (std::size_t i = 0; i < ms.size(); ++i) {
                    ctx.field = saved + "[" + std::to_string(i) + "]";
                    FieldTraits<M>::Load(s.*ms[i], j[i], ctx);
                }
                ctx.field = saved;
            },
            [ms](const S& s) {
                Json a = Json::array();
                for (M S::*m : ms)
                    a.push_back(FieldTraits<M>::Dump(s.*m));
                return a;
            },
            nullptr,
        };
        // The objects and templates the entries name, as a Field's are: the content check follows them.
        if constexpr (detail::HasRefs<M>::value)
            e.refs = [ms](const S& s, FieldReferences& r) {
                for (M S::*m : ms)
                    FieldTraits<M>::Refs(s.*m, r);
            };
        _entries.push_back(std::move(e));
    }
    // The same, where each member is itself a list of `each` entries (a kind's pictures, one a colour).
    template <class T, class Base>
    void List(const char* name, std::initializer_list<std::vector<T> Base::*> members, Entries each) {
        List(name, members);
        std::vector<std::vector<T> S::*> ms(members.begin(), members.end());
        _entries.back().check = [ms, each](const S& s, LoadContext& ctx) {
            const std::string saved = ctx.field;
            for (std::size_t i = 0; i < ms.size(); ++i) {
                ctx.field = saved + "[" + std::to_string(i) + "]";
                CheckEntries((s.*ms[i]).size(), each, ctx);
            }
            ctx.field = saved;
        };
    }
    const std::vector<Entry>& entries() const { return _entries; }

    // Names shared with content (see Names.h), kept for the content check only: a program built
    // without it (the browser's, BARNLARK_NO_CONTENT_CHECK) keeps none of them and is smaller.
#ifdef BARNLARK_NO_CONTENT_CHECK
    static constexpr bool kKeepsSharedNames = false;
#else
    static constexpr bool kKeepsSharedNames = true;
#endif
    // A use: the names of a table, of `kind`.
    template <std::size_t N>
    void Uses([[maybe_unused]] const NameKind& kind, [[maybe_unused]] const NameTable<N>& table) {
        if constexpr (kKeepsSharedNames) {
            std::vector<std::string> names(table.begin(), table.end());
            _uses.push_back(Use{&kind, kind.field, false, [names](const S&, std::vector<std::string>& out) {
                                    out.insert(out.end(), names.begin(), names.end());
                                }});
        }
    }
    // A use of the name in an authored text field (a button's sound), when it is not empty.
    template <class Base>
    void Uses([[maybe_unused]] const NameKind& kind, [[maybe_unused]] const char* field,
              [[maybe_unused]] std::string Base::*member) {
        static_assert(std::is_base_of_v<Base, S>);
        if constexpr (kKeepsSharedNames) {
            std::string S::*m = member;
            _uses.push_back(Use{&kind, field, false, [m](const S& s, std::vector<std::string>& out) {
                                    if (!(s.*m).empty()) out.push_back(s.*m);
                                }});
        }
    }
    // Something of `kind` must be offered, whatever its names (a colour catalogue to speak colours).
    void Needs([[maybe_unused]] const NameKind& kind) {
        if constexpr (kKeepsSharedNames) _uses.push_back(Use{&kind, kind.field, true, nullptr});
    }
    // The names of `kind` that a component offers: `offer(component, NameOffer&)` fills them in and
    // answers false when the component offers nothing (an animator without a controller).
    template <class F> void Offers([[maybe_unused]] const NameKind& kind, [[maybe_unused]] F offer) {
        if constexpr (kKeepsSharedNames)
            _offers.push_back(Offer{&kind, [offer](const S& s, NameOffer& o) { return offer(s, o); }});
    }

    struct Use {
        const NameKind* kind;
        std::string field;
        bool needsOffer; // Needs: an offer of the kind, no names
        std::function<void(const S&, std::vector<std::string>&)> names;
    };
    struct Offer {
        const NameKind* kind;
        std::function<bool(const S&, NameOffer&)> offer;
    };
    const std::vector<Use>& uses() const { return _uses; }
    const std::vector<Offer>& offers() const { return _offers; }

    // The objects and templates that the fields of `s` name.
    void Refs(const S& s, FieldReferences& r) const {
        for (auto& e : _entries)
            if (e.refs) e.refs(s, r);
    }
    const Entry* Find(const std::string& name) const {
        for (auto& e : _entries)
            if (e.name == name) return &e;
        return nullptr;
    }

    // Loads every field present in `j`; an unknown field is a content error.
    void Load(S& s, const Json& j, LoadContext& ctx, const char* skip = "type") const {
        if (!j.is_object()) ctx.Fail("expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == skip) continue;
            const Entry* e = Find(it.key());
            std::string saved = ctx.field;
            ctx.field = saved.empty() ? it.key() : saved + "." + it.key();
            if (!e) ctx.Fail("unknown field");
            e->load(s, it.value(), ctx);
            ctx.field = saved;
        }
        // On what was loaded and on the defaults of what was left out alike.
        for (const Entry& e : _entries) {
            if (!e.check) continue;
            std::string saved = ctx.field;
            ctx.field = saved.empty() ? e.name : saved + "." + e.name;
            e.check(s, ctx);
            ctx.field = saved;
        }
    }
    Json Dump(const S& s) const {
        Json j = Json::object();
        for (auto& e : _entries)
            j[e.name] = e.dump(s);
        return j;
    }

private:
    static void CheckEntries(std::size_t size, Entries entries, LoadContext& ctx) {
        if (size < entries.min)
            ctx.Fail("holds " + std::to_string(size) + " entries; the game needs at least " +
                     std::to_string(entries.min));
        if (size > entries.max)
            ctx.Fail("holds " + std::to_string(size) + " entries; the game takes at most " +
                     std::to_string(entries.max));
    }
    std::vector<Entry> _entries;
    std::vector<Use> _uses;
    std::vector<Offer> _offers;
};

// --- value kinds -----------------------------------------------------------------------------

template <> struct FieldTraits<float> {
    static void Load(float& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        v = j.get<float>();
    }
    static Json Dump(float v) { return v; }
};
template <> struct FieldTraits<int> {
    static void Load(int& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("expected a whole number");
        // Read at full width first: a larger number must not wrap round into a small one.
        constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                                 : j.get<std::int64_t>() >= lo && j.get<std::int64_t>() <= hi;
        if (!fits)
            ctx.Fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        v = j.get<int>();
    }
    static Json Dump(int v) { return v; }
};
template <> struct FieldTraits<bool> {
    static void Load(bool& v, const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        v = j.get<bool>();
    }
    static Json Dump(bool v) { return v; }
};
template <> struct FieldTraits<std::string> {
    static void Load(std::string& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a text");
        v = j.get<std::string>();
    }
    static Json Dump(const std::string& v) { return v; }
};
template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Load(E& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("expected a whole number");
        v = static_cast<E>(j.get<int>());
    }
    static Json Dump(E v) { return static_cast<int>(v); }
};
template <> struct FieldTraits<SceneName> {
    static void Load(SceneName& v, const Json& j, LoadContext& ctx);
    static Json Dump(const SceneName& v) { return v.name; }
};
template <> struct FieldTraits<Vec2> {
    static void Load(Vec2& v, const Json& j, LoadContext& ctx);
    static Json Dump(Vec2 v) { return Json::array({v.x, v.y}); }
};
template <> struct FieldTraits<Vec3> {
    static void Load(Vec3& v, const Json& j, LoadContext& ctx);
    static Json Dump(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
template <> struct FieldTraits<Color> {
    static void Load(Color& v, const Json& j, LoadContext& ctx);
    static Json Dump(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <> struct FieldTraits<const Picture*> {
    static void Load(const Picture*& v, const Json& j, LoadContext& ctx);
    static Json Dump(const Picture* v) { return v ? Json(v->id) : Json(nullptr); }
};
template <> struct FieldTraits<const AudioClip*> {
    static void Load(const AudioClip*& v, const Json& j, LoadContext& ctx);
    static Json Dump(const AudioClip* v) { return v ? Json(v->id) : Json(nullptr); }
};
template <> struct FieldTraits<const AnimationController*> {
    static void Load(const AnimationController*& v, const Json& j, LoadContext& ctx);
    static Json Dump(const AnimationController* v) { return v ? Json(v->id) : Json(nullptr); }
};
template <> struct FieldTraits<const Template*> {
    static void Load(const Template*& v, const Json& j, LoadContext& ctx);
    static Json Dump(const Template* v) { return v ? Json(v->id) : Json(nullptr); }
    static void Refs(const Template* v, FieldReferences& r) {
        if (v) r.templates.push_back(v);
    }
};

namespace detail {
// "@id" references, resolved once every object of the file exists.
// Reads "@id" (null: nothing to bind) and, once every object of the file exists, calls `bind` with
// the object of that id; a missing object fails the load there.
void BindReference(
    const Json& j, LoadContext& ctx,
    std::function<void(SceneObject& object, const LoadContext& ctx, const std::string& id)> bind);
std::string PathOf(const SceneObject* o);
Component* FirstComponentOf(SceneObject* o, const std::function<Component*(Component*)>& cast);
} // namespace detail

template <> struct FieldTraits<SceneObject*> {
    static void Load(SceneObject*& v, const Json& j, LoadContext& ctx) {
        v = nullptr;
        detail::BindReference(
            j, ctx, [target = &v](SceneObject& o, const LoadContext&, const std::string&) { *target = &o; });
    }
    static Json Dump(const SceneObject* v) { return v ? Json(detail::PathOf(v)) : Json(nullptr); }
    static void Refs(const SceneObject* v, FieldReferences& r) {
        if (v) r.objects.push_back(v);
    }
};

// A reference to a component: the id of the object that carries it.
template <class C> struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Load(C*& v, const Json& j, LoadContext& ctx) {
        v = nullptr;
        detail::BindReference(j, ctx,
                              [target = &v](SceneObject& o, const LoadContext& at, const std::string& id) {
                                  Component* c = detail::FirstComponentOf(
                                      &o, [](Component* x) -> Component* { return dynamic_cast<C*>(x); });
                                  if (!c)
                                      at.Fail("object \"" + id + "\" has no component of the field's type");
                                  *target = dynamic_cast<C*>(c);
                              });
    }
    static Json Dump(const C* v) { return v ? Json(detail::PathOf(&v->gameObject())) : Json(nullptr); }
    static void Refs(const C* v, FieldReferences& r) {
        if (v) r.objects.push_back(&v->gameObject());
    }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_array()) ctx.Fail("expected an array");
        v.clear();
        v.reserve(j.size()); // element addresses must stay put: reference fixups point into them
        std::string saved = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.field = saved + "[" + std::to_string(i) + "]";
            v.emplace_back();
            FieldTraits<T>::Load(v.back(), j[i], ctx);
        }
        ctx.field = saved;
    }
    static Json Dump(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& x : v)
            a.push_back(FieldTraits<T>::Dump(x));
        return a;
    }
    static void Refs(const std::vector<T>& v, FieldReferences& r) {
        if constexpr (detail::HasRefs<T>::value)
            for (const T& x : v)
                FieldTraits<T>::Refs(x, r);
    }
};

// Plain records that describe themselves.
template <class S>
struct FieldTraits<S, std::enable_if_t<detail::HasDescribe<S>::value && !std::is_base_of_v<Component, S>>> {
    static const FieldSet<S>& Set() {
        static const FieldSet<S> set = [] {
            FieldSet<S> f;
            S::Describe(f);
            return f;
        }();
        return set;
    }
    static void Load(S& v, const Json& j, LoadContext& ctx) { Set().Load(v, j, ctx, ""); }
    static Json Dump(const S& v) { return Set().Dump(v); }
    static void Refs(const S& v, FieldReferences& r) { Set().Refs(v, r); }
};

} // namespace engine
