#pragma once
// Names that code and content share: a sound a component plays, an animation parameter it sets. A
// component type declares the names it uses once, in a table beside its code,
//
//   static constexpr engine::NameTable kSounds{"plop", "uhah"};
//   ...
//   audio->Play(kSounds("plop")); // a name that is not in the table does not compile
//
// and its Describe says of what kind they are (`f.Uses(SceneSounds, kSounds)`). The components that
// hold such names in content say which ones they offer (`f.Offers(SceneSounds, ...)`: a catalogue its
// entries, an animator its controller's parameters). The content check (ContentLibrary::CheckAll)
// then looks for every name a component uses among the offers its kind reaches, and names the file,
// the object and the field of each one missing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
// Never defined: calling it from a table lookup at compile time is the error "not in the table".
void NameIsNotInTheComponentsTable();
} // namespace detail

template <std::size_t N> class NameTable {
public:
    template <class... T> consteval NameTable(const T&... names) : _names{names...} {}

    // The table's own copy of `name`; a name that is not in the table stops the build.
    consteval const char* operator()(std::string_view name) const {
        for (const char* n : _names)
            if (name == n) return n;
        detail::NameIsNotInTheComponentsTable();
        return nullptr;
    }
    constexpr const char* const* begin() const { return _names; }
    constexpr const char* const* end() const { return _names + N; }

private:
    const char* _names[N];
};
template <class... T> NameTable(const T&...) -> NameTable<sizeof...(T)>;

// Where a use looks for the offers of its kind.
enum class NameReach {
    Scene,    // any object of the scene the user is in, copies of the templates it names included
    AppStart, // the scene the app starts in (what it brings lasts the whole run)
    Object,   // what the user's object reaches: its children, the objects and templates its fields name
};

// A kind of shared name. Kinds are compared by address: each is one constant, defined by the part of
// the code that offers it.
struct NameKind {
    const char* what;     // "sound": the word for one name, in messages
    const char* field;    // "sounds": the use's field in messages ("Egg.sounds")
    const char* offerer;  // "sound catalogue": what offers it, in messages
    const char* offerers; // "sound catalogues"
    NameReach reach;
    // Kinds of one family (a controller's bool and int parameters) share a tag: a name of the family's
    // other kind is told as such ("is a bool parameter").
    const void* family = nullptr;
};

// What one component offers of one kind: its names, and what to call it in messages ("game1/hen").
// The component's offer fills it in and answers whether it offers anything at all.
struct NameOffer {
    std::string source;
    std::vector<std::string> names;
};

} // namespace engine
