/*
 * Maps a content name to type-erased functions that make, load, dump and inspect one component
 * class. Registering runs the description once into a FieldSet<T>, and the stored functions share
 * that set, so loading, dumping and name checks work from one field list. Content loading looks a
 * Type up with Find, makes a component and hands it to load; TypeOf goes the other way, from a
 * live component to its Type.
 */
#pragma once
#include "engine/Fields.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Component types by their content name, each with its authored fields.
class ComponentRegistry {
public:
    // Apart from is, the functions that take a Component cast it to the registered class without a
    // check. Pass them a component from this Type's make, or one for which is answers true.
    struct Type {
        std::string name;
        std::function<std::unique_ptr<Component>()> make;
        std::function<void(Component&, const Json&, LoadContext&)> load;
        std::function<Json(const Component&)> dump;
        std::function<bool(const Component&)> is;
        // What its fields name, and the names it shares with content (see Names.h).
        std::function<void(const Component&, FieldReferences&)> refs;
        struct Use {
            const NameKind* kind;
            std::string field;
            bool needsOffer;
            std::function<void(const Component&, std::vector<std::string>&)> names;
        };
        struct Offer {
            const NameKind* kind;
            std::function<bool(const Component&, NameOffer&)> offer;
        };
        std::vector<Use> uses;
        std::vector<Offer> offers;
    };

    // T describes its fields with `static void Describe(FieldSet<T>&)`.
    template <class T> void Register(const std::string& name) {
        Register<T>(name, [](FieldSet<T>& f) { T::Describe(f); });
    }
    template <class T, class D> void Register(const std::string& name, D describe) {
        // Shared, because load, dump and refs each capture the set and outlive this call.
        auto set = std::make_shared<FieldSet<T>>();
        describe(*set);
        Type t;
        t.name = name;
        t.make = [] { return std::make_unique<T>(); };
        t.load = [set](Component& c, const Json& j, LoadContext& ctx) {
            set->Load(static_cast<T&>(c), j, ctx);
        };
        t.dump = [set](const Component& c) { return set->Dump(static_cast<const T&>(c)); };
        // An exact match: an object of a class derived from T answers false.
        t.is = [](const Component& c) { return typeid(c) == typeid(T); };
        t.refs = [set](const Component& c, FieldReferences& r) { set->Refs(static_cast<const T&>(c), r); };
        for (const auto& u : set->uses()) {
            Type::Use use{u.kind, u.field, u.needsOffer, nullptr};
            // An empty names stays empty instead of being wrapped, so a caller can still test for
            // it.
            if (u.names)
                use.names = [n = u.names](const Component& c, std::vector<std::string>& out) {
                    n(static_cast<const T&>(c), out);
                };
            t.uses.push_back(std::move(use));
        }
        for (const auto& o : set->offers())
            t.offers.push_back(Type::Offer{o.kind, [f = o.offer](const Component& c, NameOffer& out) {
                                               return f(static_cast<const T&>(c), out);
                                           }});
        // Registering a name again replaces its Type in place, so a pointer from an earlier Find
        // then sees the new functions.
        _types[name] = std::move(t);
    }
    const Type* Find(const std::string& name) const {
        auto it = _types.find(name);
        return it == _types.end() ? nullptr : &it->second;
    }
    const Type* TypeOf(const Component& c) const {
        for (auto& [n, t] : _types)
            if (t.is(c)) return &t;
        return nullptr;
    }

private:
    std::map<std::string, Type> _types;
};

// Registers the engine's own components (Sprite, Label, colliders, Animator, SoundSource).
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine
