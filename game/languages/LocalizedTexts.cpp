/*
 * Writes one text of a marked list into the object's label: at creation with a fallback, later by
 * exact match when the language has changed since the last look.
 */
#include "languages/LocalizedTexts.h"

#include "languages/GlobalSettings.h"
#include "languages/LocalizedChoice.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void LocalizedText::Describe(engine::FieldSet<LocalizedText>& f) {
    f.Field("key", &LocalizedText::key);
    f.Field("text", &LocalizedText::text);
    f.Field("language", &LocalizedText::language);
}

void LocalizedTexts::Describe(engine::FieldSet<LocalizedTexts>& f) {
    f.Field("localizedTexts", &LocalizedTexts::localizedTexts);
}

// An empty list gives no entry, and the label then keeps the text it already had.
void LocalizedTexts::OnCreate() {
    if (const LocalizedText* entry =
            ChooseWithFallback(localizedTexts, GlobalSettings::Of(engine()).currentLanguage()))
        Show(*entry);
}

void LocalizedTexts::Update() {
    const Language current = GlobalSettings::Of(engine()).currentLanguage();
    if (_chosenLanguage == current) return;
    // Noted before the search, whatever its result: with only English and German entries, a switch
    // to French costs one search and leaves the old text standing.
    _chosenLanguage = current;
    if (const LocalizedText* entry = ChooseExactly(localizedTexts, current)) Show(*entry);
}

void LocalizedTexts::Show(const LocalizedText& entry) {
    // Assigning the same text again keeps the label's buffer: a steady frame allocates nothing.
    if (auto* label = gameObject().GetComponent<engine::Label>()) label->text = entry.text;
}

} // namespace barnlark
