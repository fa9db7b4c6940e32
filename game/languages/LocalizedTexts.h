#pragma once
// Shows the string of its text label in the current language, choosing as LocalizedImage does: with
// a fallback (English, then the first entry) when created, exactly in the first frame after a change.
//
// Content:
//   { "type": "LocalizedTexts", "localizedTexts": [
//       { "key": "gate.prompt", "text": "Enter your year of birth", "language": "English" } ] }
#include "languages/Language.h"

#include "engine/Component.h"
#include "engine/Fields.h"

#include <string>
#include <vector>

namespace barnlark {

struct LocalizedText {
    std::string key; // for the content's author; the game does not read it
    std::string text;
    Language language = Language::None;

    static void Describe(engine::FieldSet<LocalizedText>& f);
};

class LocalizedTexts : public engine::Component {
public:
    std::vector<LocalizedText> localizedTexts;

    static void Describe(engine::FieldSet<LocalizedTexts>& f);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Show(const LocalizedText& entry);
    Language _chosenLanguage = Language::None;
};

} // namespace barnlark
