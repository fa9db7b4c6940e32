/*
 * Spreads the language list over nine fixed slots and turns the pages. OnCreate counts the pages
 * and finds the slots and arrows; after that an arrow press changes _currentPage, and ChangePage
 * redraws arrows and slots from it. The list is read again at each redraw, but the page count is
 * worked out only in OnCreate, so the languages must be in place before it runs.
 */
#include "gate/LanguagePager.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/Button.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace barnlark {

void LanguageButton::Describe(engine::FieldSet<LanguageButton>& f) {
    f.Field("icon", &LanguageButton::icon);
    f.Field("twoLetterIso", &LanguageButton::TwoLetterIso);
}

void LanguagePager::Describe(engine::FieldSet<LanguagePager>& f) {
    f.Field("languages", &LanguagePager::languages);
    f.Uses(kGlobalSounds, kGlobal);
}

void LanguagePager::OnCreate() {
    const int count = static_cast<int>(languages.size());
    // Division rounded up: 18 languages give 26 / 9 = 2 pages, 19 give 27 / 9 = 3, and none give 8
    // / 9 = 0.
    _numberOfPages = (count + kSlots - 1) / kSlots;
    _languageButtons.clear();
    // A missing child is kept as a null entry, so that a slot's place in the list still matches
    // its place on the page.
    for (int i = 1; i <= kSlots; ++i)
        _languageButtons.push_back(gameObject().Child(static_cast<std::size_t>(i)));
    if (engine::SceneObject* back = gameObject().Child(11)) _back = back->GetComponent<Button>();
    if (engine::SceneObject* forward = gameObject().Child(12)) _forward = forward->GetComponent<Button>();
    if (_back) _back->OnPressed.Subscribe([this](Button& b) { Back_OnPressed(b); });
    if (_forward) _forward->OnPressed.Subscribe([this](Button& b) { Forward_OnPressed(b); });
    RefreshPager();
    RefreshPage();
}

void LanguagePager::RefreshPager() {
    const bool paged = _numberOfPages > 1;
    // The back arrow is hidden on the first page and the forward arrow on the last; with one page
    // or none both are hidden.
    if (_back) _back->gameObject().SetActive(paged && _currentPage > 0);
    if (_forward) _forward->gameObject().SetActive(paged && _currentPage != _numberOfPages - 1);
}

void LanguagePager::RefreshPage() {
    for (int i = 0; i < kSlots; ++i) {
        engine::SceneObject* slot = _languageButtons[static_cast<std::size_t>(i)];
        if (!slot) continue;
        // Slot 2 of page 1, both counted from 0, shows language 1 * 9 + 2 = 11.
        const std::size_t index = static_cast<std::size_t>(_currentPage * kSlots + i);
        if (index >= languages.size()) {
            slot->SetActive(false);
            continue;
        }
        // A slot hidden on a short last page has to come back when a fuller page is shown.
        slot->SetActive(true);
        if (auto* sprite = slot->GetComponent<engine::Sprite>()) sprite->picture = languages[index].icon;
        if (auto* button = slot->GetComponent<Button>()) button->textValue = languages[index].TwoLetterIso;
    }
}

void LanguagePager::Back_OnPressed(Button& /*button*/) {
    _currentPage = std::max(_currentPage - 1, 0);
    ChangePage();
}

void LanguagePager::Forward_OnPressed(Button& /*button*/) {
    // The inner max covers an empty list, where the last page would be -1: the page then stays 0.
    _currentPage = std::min(_currentPage + 1, std::max(_numberOfPages - 1, 0));
    ChangePage();
}

void LanguagePager::ChangePage() {
    // The sound plays even when the page stays (the first or last page reached).
    if (GlobalAudio* global = GlobalAudio::Running(engine())) global->Play(kGlobal("plop"));
    RefreshPager();
    RefreshPage();
}

} // namespace barnlark
