#pragma once
// Speaks the names of the ten game colours in the current language, by colour index (0 red,
// 1 orange, 2 yellow, 3 green, 4 blue, 5 purple, 6 pink, 7 white, 8 black, 9 brown).
//
// Content: one array per colour, each entry one language:
//   { "type": "ColorAudioManager",
//     "red": [ { "clip": "voices/en/red", "language": "English" }, { "clip": "voices/de/red", "language": "German" } ],
//     ... "brown": [ ... ] }
#include "languages/Language.h"

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Fields.h"

#include <vector>

namespace barnlark {

struct ColorSound {
    const engine::AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    engine::SoundSource* source = nullptr; // made with the component, not content
    Language language = Language::None;

    static void Describe(engine::FieldSet<ColorSound>& f);
};

class ColorAudioManager : public engine::Component {
public:
    std::vector<ColorSound> Red, Orange, Yellow, Green, Blue, Purple, Pink, White, Black, Brown;

    static constexpr int kColorCount = 10;

    // The version in the current language, else in English; never one in another language. An index
    // outside 0..9 does nothing.
    void PlayColorByIndex(int index);

    static void Describe(engine::FieldSet<ColorAudioManager>& f);

protected:
    void OnCreate() override;

private:
    std::vector<ColorSound>* ColorArray(int index);
};

} // namespace barnlark
