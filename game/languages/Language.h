#pragma once
// The languages that an operating system can report as its user-interface language. Content marks
// each version of a voice, picture or text with one of them, by its English name ("German"); a
// version that exists in one form only leaves it out.
#include "engine/Fields.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace barnlark {

enum class Language : std::uint8_t {
    None,    // not marked (content only)
    Unknown, // the device reported nothing we know
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The language of an ISO 639-1 code as the platform reports it ("da" is Danish); Unknown otherwise.
Language LanguageFromIsoCode(std::string_view code);
// "" for None and Unknown.
const char* LanguageIsoCode(Language language);
// The content name ("Danish"); "" for None.
const char* LanguageName(Language language);
// By content name; false when the name is not a language.
bool LanguageFromName(std::string_view name, Language& out);

} // namespace barnlark

namespace engine {
// Content writes a language by its English name; null or a missing field leaves it unmarked.
template <> struct FieldTraits<barnlark::Language> {
    static void Load(barnlark::Language& v, const Json& j, LoadContext& ctx);
    static Json Dump(barnlark::Language v);
};
} // namespace engine
