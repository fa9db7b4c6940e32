#pragma once
// Shows the picture of its sprite in the current language. It chooses a version when it is created
// (falling back to English, then to the first version) and again in the first frame after the language
// changes (then without a fallback: a language it has no version for leaves the picture as it is).
//
// Content:
//   { "type": "LocalizedImage", "localizedSprites": [ { "sprite": "corner/flag_en", "language": "English" } ] }
#include "languages/Language.h"

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"

#include <vector>

namespace barnlark {

struct LocalizedSprite {
    const engine::Picture* sprite = nullptr;
    Language language = Language::None;

    static void Describe(engine::FieldSet<LocalizedSprite>& f);
};

class LocalizedImage : public engine::Component {
public:
    std::vector<LocalizedSprite> localizedSprites;

    static void Describe(engine::FieldSet<LocalizedImage>& f);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Show(const LocalizedSprite& entry);
    // Unset (None) until the first frame, so that the first frame looks once.
    Language _chosenLanguage = Language::None;
};

} // namespace barnlark
