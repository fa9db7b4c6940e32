#pragma once
// The pages of the language chooser: nine language slots to a page, with back and forward arrows when
// the languages do not fit on one. Sits on the chooser overlay itself: children 1 to 9 are the slots
// (each with a sprite and a Button), child 11 the back arrow, child 12 the forward arrow (Buttons).
// A slot's button carries its language's code as textValue; a slot past the last language is hidden.
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"

#include <string>
#include <vector>

namespace barnlark {

class Button;

struct LanguageButton {
    const engine::Picture* icon = nullptr;
    std::string TwoLetterIso; // "en", "de", "dk", ...

    static void Describe(engine::FieldSet<LanguageButton>& f);
};

class LanguagePager : public engine::Component {
public:
    static constexpr int kSlots = 9;

    std::vector<LanguageButton> languages;

    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"plop"};

    static void Describe(engine::FieldSet<LanguagePager>& f);

    int currentPage() const { return _currentPage; }
    int numberOfPages() const { return _numberOfPages; }

protected:
    void OnCreate() override;

private:
    void Back_OnPressed(Button& button);
    void Forward_OnPressed(Button& button);
    void ChangePage();
    void RefreshPager();
    void RefreshPage();

    std::vector<engine::SceneObject*> _languageButtons;
    Button* _back = nullptr;
    Button* _forward = nullptr;
    int _currentPage = 0;
    int _numberOfPages = 0;
};

} // namespace barnlark
