#pragma once
// The two ways a localised picture or text picks its version from a list marked by language.
#include "languages/GlobalSettings.h"
#include "languages/Language.h"

#include <vector>

namespace barnlark {

// The first version in `language`, or nullptr.
template <class Entry> const Entry* ChooseExactly(const std::vector<Entry>& entries, Language language) {
    for (const Entry& e : entries)
        if (e.language == language) return &e;
    return nullptr;
}

// The first version in `language`, else the first in English, else the first of all; nullptr only for
// an empty list.
template <class Entry> const Entry* ChooseWithFallback(const std::vector<Entry>& entries, Language language) {
    if (const Entry* e = ChooseExactly(entries, language)) return e;
    if (const Entry* e = ChooseExactly(entries, GlobalSettings::defaultLanguage)) return e;
    return entries.empty() ? nullptr : &entries.front();
}

} // namespace barnlark
