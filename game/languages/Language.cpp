/*
 * One table ties each language to its English name and its two-letter codes, and every lookup here
 * is a linear walk over it from the top. The free functions translate codes and names to the enum
 * and back, and the field traits at the end use the name lookups to read and write the language
 * marks in content. Row order matters: where a language has several rows, all its codes are
 * recognised but only the first is given out.
 */
#include "languages/Language.h"

#include <array>

namespace barnlark {

namespace {
// The rows point to string literals, so the pointers handed out by the functions below stay valid
// for the whole run and need no freeing.
struct LanguageInfo {
    Language language;
    const char* name;
    const char* iso;
};

// Some languages go by more than one code; the first row of a language gives its own code.
constexpr std::array kLanguages{
    LanguageInfo{Language::Unknown, "Unknown", ""},
    LanguageInfo{Language::Afrikaans, "Afrikaans", "af"},
    LanguageInfo{Language::Arabic, "Arabic", "ar"},
    LanguageInfo{Language::Basque, "Basque", "eu"},
    LanguageInfo{Language::Belarusian, "Belarusian", "be"},
    LanguageInfo{Language::Bulgarian, "Bulgarian", "bg"},
    LanguageInfo{Language::Catalan, "Catalan", "ca"},
    LanguageInfo{Language::Chinese, "Chinese", "zh"},
    LanguageInfo{Language::Croatian, "Croatian", "hr"},
    LanguageInfo{Language::Czech, "Czech", "cs"},
    LanguageInfo{Language::Danish, "Danish", "da"},
    LanguageInfo{Language::Dutch, "Dutch", "nl"},
    LanguageInfo{Language::English, "English", "en"},
    LanguageInfo{Language::Estonian, "Estonian", "et"},
    LanguageInfo{Language::Faroese, "Faroese", "fo"},
    LanguageInfo{Language::Finnish, "Finnish", "fi"},
    LanguageInfo{Language::French, "French", "fr"},
    LanguageInfo{Language::German, "German", "de"},
    LanguageInfo{Language::Greek, "Greek", "el"},
    LanguageInfo{Language::Hebrew, "Hebrew", "he"},
    LanguageInfo{Language::Hebrew, "Hebrew", "iw"},
    LanguageInfo{Language::Hindi, "Hindi", "hi"},
    LanguageInfo{Language::Hungarian, "Hungarian", "hu"},
    LanguageInfo{Language::Icelandic, "Icelandic", "is"},
    LanguageInfo{Language::Indonesian, "Indonesian", "id"},
    LanguageInfo{Language::Indonesian, "Indonesian", "in"},
    LanguageInfo{Language::Italian, "Italian", "it"},
    LanguageInfo{Language::Japanese, "Japanese", "ja"},
    LanguageInfo{Language::Korean, "Korean", "ko"},
    LanguageInfo{Language::Latvian, "Latvian", "lv"},
    LanguageInfo{Language::Lithuanian, "Lithuanian", "lt"},
    LanguageInfo{Language::Norwegian, "Norwegian", "no"},
    LanguageInfo{Language::Norwegian, "Norwegian", "nb"},
    LanguageInfo{Language::Norwegian, "Norwegian", "nn"},
    LanguageInfo{Language::Polish, "Polish", "pl"},
    LanguageInfo{Language::Portuguese, "Portuguese", "pt"},
    LanguageInfo{Language::Romanian, "Romanian", "ro"},
    LanguageInfo{Language::Russian, "Russian", "ru"},
    LanguageInfo{Language::Serbian, "Serbian", "sr"},
    LanguageInfo{Language::Slovak, "Slovak", "sk"},
    LanguageInfo{Language::Slovenian, "Slovenian", "sl"},
    LanguageInfo{Language::Spanish, "Spanish", "es"},
    LanguageInfo{Language::Swedish, "Swedish", "sv"},
    LanguageInfo{Language::Thai, "Thai", "th"},
    LanguageInfo{Language::Turkish, "Turkish", "tr"},
    LanguageInfo{Language::Ukrainian, "Ukrainian", "uk"},
    LanguageInfo{Language::Vietnamese, "Vietnamese", "vi"},
};

// Stops at the first matching row, so Hebrew yields "he" and never "iw". Language::None has no row
// and gives nullptr, which the callers turn into an empty string.
const LanguageInfo* InfoOf(Language language) {
    for (const LanguageInfo& info : kLanguages)
        if (info.language == language) return &info;
    return nullptr;
}
} // namespace

// The comparison is exact: "nb" and "nn" both give Norwegian, while "DA" or "da-DK" match no row
// and give Unknown.
Language LanguageFromIsoCode(std::string_view code) {
    if (code.empty()) return Language::Unknown;
    for (const LanguageInfo& info : kLanguages)
        if (code == info.iso) return info.language;
    return Language::Unknown;
}

const char* LanguageIsoCode(Language language) {
    const LanguageInfo* info = InfoOf(language);
    return info ? info->iso : "";
}

const char* LanguageName(Language language) {
    const LanguageInfo* info = InfoOf(language);
    return info ? info->name : "";
}

// Writes to out only on a match, so a failed lookup leaves the caller's value as it was. "Unknown"
// counts as a name because it has a row; "None" does not.
bool LanguageFromName(std::string_view name, Language& out) {
    for (const LanguageInfo& info : kLanguages) {
        if (name != info.name) continue;
        out = info.language;
        return true;
    }
    return false;
}

} // namespace barnlark

namespace engine {

void FieldTraits<barnlark::Language>::Load(barnlark::Language& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = barnlark::Language::None;
        return;
    }
    // The type test comes first, so a string is only extracted from a value that holds one; a
    // wrong type and an unknown name end in the same error.
    if (!j.is_string() || !barnlark::LanguageFromName(j.get<std::string>(), v))
        ctx.Fail("expected a language by its English name (\"English\", \"German\", \"Danish\" ...)");
}

Json FieldTraits<barnlark::Language>::Dump(barnlark::Language v) {
    // None has to be caught before the name lookup: it has no row, so it would be written as "", a
    // name that Load rejects.
    if (v == barnlark::Language::None) return nullptr;
    return barnlark::LanguageName(v);
}

} // namespace engine
