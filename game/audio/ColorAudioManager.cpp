#include "audio/ColorAudioManager.h"

#include "audio/SoundChoice.h"
#include "audio/SoundNames.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <memory>

namespace barnlark {

void ColorSound::Describe(engine::FieldSet<ColorSound>& f) {
    f.Field("clip", &ColorSound::clip);
    f.Field("volume", &ColorSound::volume);
    f.Field("pitch", &ColorSound::pitch);
    f.Field("language", &ColorSound::language);
}

void ColorAudioManager::Describe(engine::FieldSet<ColorAudioManager>& f) {
    f.Field("red", &ColorAudioManager::Red);
    f.Field("orange", &ColorAudioManager::Orange);
    f.Field("yellow", &ColorAudioManager::Yellow);
    f.Field("green", &ColorAudioManager::Green);
    f.Field("blue", &ColorAudioManager::Blue);
    f.Field("purple", &ColorAudioManager::Purple);
    f.Field("pink", &ColorAudioManager::Pink);
    f.Field("white", &ColorAudioManager::White);
    f.Field("black", &ColorAudioManager::Black);
    f.Field("brown", &ColorAudioManager::Brown);
    f.Offers(kColourVoices, [](const ColorAudioManager& c, engine::NameOffer& offer) {
        offer.source = c.gameObject().Path();
        return true;
    });
}

// Returns null outside 0..9. OnCreate dereferences the result unchecked, so kColorCount must not
// grow beyond the cases listed here.
std::vector<ColorSound>* ColorAudioManager::ColorArray(int index) {
    switch (index) {
    case 0: return &Red;
    case 1: return &Orange;
    case 2: return &Yellow;
    case 3: return &Green;
    case 4: return &Blue;
    case 5: return &Purple;
    case 6: return &Pink;
    case 7: return &White;
    case 8: return &Black;
    case 9: return &Brown;
    default: return nullptr;
    }
}

void ColorAudioManager::OnCreate() {
    // Only the voices that can be heard here are loaded with the scene, the current language's and
    // English: of eleven languages the rest would take the memory of a dozen scenes' music.
    const Language current = GlobalSettings::Of(engine()).currentLanguage();
    for (int i = 0; i < kColorCount; ++i) {
        for (ColorSound& c : *ColorArray(i)) {
            auto source = std::make_unique<engine::SoundSource>();
            source->clip = c.clip;
            source->preload = c.language == current || c.language == GlobalSettings::defaultLanguage;
            source->SetVolume(c.volume);
            source->pitch = c.pitch;
            source->role = engine::SoundRole::Voice;
            c.source = source.get();
            gameObject().Attach(std::move(source));
        }
    }
}

void ColorAudioManager::PlayColorByIndex(int index) {
    std::vector<ColorSound>* versions = ColorArray(index);
    if (!versions) return;
    const Language current = GlobalSettings::Of(engine()).currentLanguage();
    ColorSound* chosen = nullptr;
    for (ColorSound& c : *versions)
        if (!chosen && c.language == current) chosen = &c;
    for (ColorSound& c : *versions)
        if (!chosen && c.language == GlobalSettings::defaultLanguage) chosen = &c;
    // Unlike the named catalogues there is no third pass: a child never hears a colour in a language
    // that is neither theirs nor the fallback.
    if (!chosen || !chosen->source) return;
    chosen->source->Play();
    // A voice whose file has not come yet (in a browser) stays silent, and the trace says nothing.
    if (chosen->clip && !chosen->clip->onHand) return;
    engine().trace().Event("play color %d %s", index, TraceCodeOf(chosen->language));
}

} // namespace barnlark
