#pragma once
// The farm going to sleep when the play time is up (see framework/WindDown.h), and waking when a
// grown-up has passed the gate. Falling asleep takes `fallTime`: the sky darkens to `nightSky`, the
// sun sinks and fades, the moon and stars come out, a dusk veil lies over the farm, the music fades
// out and a lullaby fades in, and the hen settles on her straw. From the first moment the entries
// open nothing; a tap on one gets the soft "sleepy" sound. Waking takes `wakeTime` and undoes it all.
// Nothing jumps: every change is an eased blend over those times.
//
// Content:
//   { "type": "WorldSleep", "entries": "@entries", "hen": "@hen", "sky": "@sky", "sun": "@sun",
//     "dusk": "@dusk", "night": ["@moon", "@stars"], "nightSky": [0.4, 0.45, 0.8, 1], "sunSink": 1.5,
//     "fallTime": 6, "wakeTime": 3 }
// with "lullaby" (looping, not started with the scene) and "sleepy" in the scene's catalogue.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Names.h"
#include "engine/Sequence.h"

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class AudioManager;
class EnterSceneButton;
class WorldChicken;

class WorldSleep : public engine::Component {
public:
    // Played on the scene's catalogue; the music faded by name.
    static constexpr engine::NameTable kSounds{"lullaby", "sleepy"};
    static constexpr engine::NameTable kMusic{"Main"};
    // The clip of the lullaby: a browser fetches it once the farm is up, so it is not in the first
    // download (web_pack.py); until it has come the farm falls asleep in silence.
    static constexpr std::string_view kLateMusic = "music/lullaby";

    static void Describe(engine::FieldSet<WorldSleep>& f);

    // How far night has come: 0 day, 1 asleep (before easing).
    float night() const { return _night; }
    bool sleeping() const { return _sleeping; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void FallAsleep();
    void WakeUp();
    void Show(float night);
    engine::Sequence LullabyAfterTheMusic();
    engine::Sequence MusicAfterTheLullaby();
    void Entry_OnTappedWhileClosed(EnterSceneButton& entry);

    // Authored.
    engine::SceneObject* _entries = nullptr; // its children are the entry buttons
    WorldChicken* _hen = nullptr;
    engine::Sprite* _sky = nullptr;
    engine::Sprite* _sun = nullptr;
    engine::Sprite* _dusk = nullptr;            // its authored tint is the full dusk
    std::vector<engine::Sprite*> _nightSprites; // faded in to their authored tint
    engine::Color _nightSky{0.4f, 0.45f, 0.8f, 1};
    float _sunSink = 1.5f;
    float _fallTime = 6;
    float _wakeTime = 3;
    float _lullabyFadeIn = 3;

    AudioManager* _audioManager = nullptr;
    std::vector<EnterSceneButton*> _entryButtons;
    engine::Color _daySky, _daySun, _fullDusk;
    std::vector<engine::Color> _fullNight;
    engine::Vec3 _daySunPosition;
    float _night = 0;
    float _shown = -1;
    bool _sleeping = false;
    engine::SequenceHandle _music;
};

} // namespace barnlark
