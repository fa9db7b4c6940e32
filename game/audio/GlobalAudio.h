#pragma once
// The app-wide catalogue of the frame's sounds: clicks, the gate's bell, the celebration balloons.
// The first one to start becomes the running catalogue and outlives every scene change, so a sound
// started just before a change plays on while the next scene loads; later copies (the same scene
// opened again) remove themselves.
//
// Content:
//   { "type": "GlobalAudio", "sounds": [ { "name": "click", "clip": "sfx/click", "volume": 0.9 } ] }
#include "languages/Language.h"

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Fields.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace barnlark {

// Global sounds play only when asked: there is no loop and no start with the scene.
struct GlobalSound {
    std::string name;
    const engine::AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    Language language = Language::None;
    engine::SoundSource* source = nullptr; // made when the catalogue starts, not content

    static void Describe(engine::FieldSet<GlobalSound>& f);
};

class GlobalAudio : public engine::Component {
public:
    std::vector<GlobalSound> sounds;

    // The running catalogue of this engine's run (its AppWide holds it), or nullptr before the first
    // one has started; callers then play nothing.
    static GlobalAudio* Running(const engine::Engine& engine);

    // The first entry of that name, restarted if it plays.
    void Play(const std::string& name);
    // The version in `language`, else in English, else any version of that name.
    void Play(const std::string& name, Language language);

    static void Describe(engine::FieldSet<GlobalAudio>& f);

protected:
    void OnCreate() override;

private:
    void Start(GlobalSound& sound);
};

} // namespace barnlark
