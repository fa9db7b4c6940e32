#pragma once
// Choosing one version of a named sound by language, shared by the scene and the global catalogues.
#include "languages/GlobalSettings.h"

#include <string>
#include <vector>

namespace barnlark {

// Three passes, each taking the first entry in catalogue order: the name in the asked language, the
// name in the default language, the name in any language. The first pass that finds one decides.
template <class Entry>
Entry* ChooseByLanguage(std::vector<Entry>& entries, const std::string& name, Language language) {
    for (Entry& e : entries)
        if (e.name == name && e.language == language) return &e;
    for (Entry& e : entries)
        if (e.name == name && e.language == GlobalSettings::defaultLanguage) return &e;
    for (Entry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// How a version's language reads in the trace: the app's code, else the device code, else "-".
inline const char* TraceCodeOf(Language language) {
    const char* code = GlobalSettings::CodeOf(language);
    if (*code) return code;
    code = LanguageIsoCode(language);
    return *code ? code : "-";
}

} // namespace barnlark
