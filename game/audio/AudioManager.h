#pragma once
// The scene's sound catalogue. Game code plays, stops and fades sounds by name; it never handles
// clips or sources itself. The entry that loops and starts with the scene is the scene's music, and
// its volume follows the app's music volume.
//
// Content:
//   { "type": "AudioManager", "sounds": [
//       { "name": "Main", "clip": "music/garden", "loop": true, "playOnStart": true },
//       { "name": "applause", "clip": "sfx/applause", "volume": 0.8 },
//       { "name": "word", "clip": "voices/de/red", "language": "German" } ] }
#include "audio/SoundNames.h"
#include "languages/Language.h"

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/SceneObject.h"
#include "engine/Sequence.h"

#include <functional>
#include <string>
#include <vector>

namespace barnlark {

// One entry of a scene catalogue. Several entries may share a name as versions in different languages.
struct Sound {
    std::string name;
    const engine::AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnStart = false;
    engine::SoundSource* source = nullptr; // made with the catalogue, not content
    Language language = Language::None;

    static void Describe(engine::FieldSet<Sound>& f);
};

class AudioManager : public engine::Component {
public:
    std::vector<Sound> sounds;

    // Every search takes the first entry of that name in catalogue order; an unknown name does nothing.
    Sound* Play(const std::string& name);
    // A delay of 0 starts at once; starting a playing sound restarts it.
    Sound* PlayDelayed(const std::string& name, float delay);
    // The version in `language`, else in English, else any version of that name.
    void Play(const std::string& name, Language language);
    void Stop(const std::string& name);

    // Sequences, built here and started by the caller on one of its own components.
    engine::Sequence FadeIn(std::string name, float duration);
    // Ends stopped, with the volume it had before, so a later Play sounds at the old level.
    engine::Sequence FadeOut(std::string name, float duration);
    // Moves the music's volume at `speed` per second within 0..1 until the caller stops it.
    engine::Sequence AdjustMusicVolume(float speed, std::function<void(float)> callback);

    Sound* Find(const std::string& name);
    const Sound* music() const { return _music; }

    static void Describe(engine::FieldSet<AudioManager>& f);
    // The names it offers to the components of its scene (see SoundNames.h), for the Describe of every
    // catalogue type.
    template <class T> static void DescribeOffers(engine::FieldSet<T>& f) {
        f.Offers(kSceneSounds, [](const T& a, engine::NameOffer& offer) {
            offer.source = a.gameObject().Path();
            for (const Sound& s : a.sounds)
                offer.names.push_back(s.name);
            return true;
        });
        f.Offers(kSceneMusic, [](const T& a, engine::NameOffer& offer) {
            offer.source = a.gameObject().Path();
            for (const Sound& s : a.sounds)
                if (s.loop && s.playOnStart) offer.names.push_back(s.name);
            return true;
        });
    }

protected:
    void OnCreate() override;
    // Starts an entry's source now and writes the trace line.
    void Start(Sound& sound);
    void StopSound(Sound& sound);

private:
    Sound* _music = nullptr;
};

} // namespace barnlark
