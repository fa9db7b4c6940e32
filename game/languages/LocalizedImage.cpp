/*
 * Puts one picture of a marked list on the object's sprite: at creation with a fallback, later by
 * exact match whenever the language differs from the one last looked up.
 */
#include "languages/LocalizedImage.h"

#include "languages/GlobalSettings.h"
#include "languages/LocalizedChoice.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void LocalizedSprite::Describe(engine::FieldSet<LocalizedSprite>& f) {
    f.Field("sprite", &LocalizedSprite::sprite);
    f.Field("language", &LocalizedSprite::language);
}

void LocalizedImage::Describe(engine::FieldSet<LocalizedImage>& f) {
    f.Field("localizedSprites", &LocalizedImage::localizedSprites);
}

void LocalizedImage::OnCreate() {
    if (const LocalizedSprite* entry =
            ChooseWithFallback(localizedSprites, GlobalSettings::Of(engine()).currentLanguage()))
        Show(*entry);
}

void LocalizedImage::Update() {
    const Language current = GlobalSettings::Of(engine()).currentLanguage();
    // The first frame always gets past this test. If creation fell back to another language, the
    // exact search then finds nothing and the fallback picture stays.
    if (_chosenLanguage == current) return;
    // Remembered even when no version matches, so the list is searched once per change and not in
    // every frame.
    _chosenLanguage = current;
    if (const LocalizedSprite* entry = ChooseExactly(localizedSprites, current)) Show(*entry);
}

void LocalizedImage::Show(const LocalizedSprite& entry) {
    if (auto* sprite = gameObject().GetComponent<engine::Sprite>()) sprite->picture = entry.sprite;
}

} // namespace barnlark
