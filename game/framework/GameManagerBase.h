#pragma once
// The base of every game scene's manager: finds the scene's sound catalogue and the manager's motion
// helper, hides the black cover, and offers the pieces of the ending that every game shares.
//
// The frame of every game: creation step (this base first, then the game's configuration and objects,
// then the balloon spawner's Initialize); GameLoop started when the scene starts; after the last
// level FinishGame: "applause" and the balloons, a pause of `fadeOutDelay`, music and screen faded
// over `fadeTime`, and back to "World". Each game says in an Ending where its own ending departs.
#include "audio/SoundNames.h"

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <span>

namespace engine {
class SceneObject;
}

namespace barnlark {

class AudioManager;
class BalloonSpawner;
class MotionHelper;

class GameManagerBase : public engine::Component {
public:
    // The music that the games fade by this name, and the sound of the common ending (see
    // audio/SoundNames.h). A manager whose music has another name declares a kMusic of its own.
    static constexpr engine::NameTable kMusic{"Main"};
    static constexpr engine::NameTable kEndingSounds{"applause"};

    // How a game ends, from the end of its last level on; the defaults are the common ending.
    struct Ending {
        // When "applause" plays: as the ending begins, in the middle of the pause of `fadeOutDelay`
        // (the garden, whose balloons rise all through the game), or not at all.
        enum class Applause { First, MidPause, None };
        Applause applause = Applause::First;
        // Seconds between the applause and the balloons.
        float applauseToBalloons = 0;
        // Released and waited for; none: no balloons at the end.
        BalloonSpawner* balloons = nullptr;
        // Sounds stopped after the pause, as the fade begins.
        std::span<const char* const> stopAtFade;
        // The scene's music, faded with the screen. Nothing in an Ending needs destroying: GCC 12
        // destroys a braced Ending twice when it is built inside a co_await.
        const char* music = kMusic("Main");
    };

    // A full-view sprite object tinted black by FadeToBlack; may be absent (then nothing fades).
    engine::SceneObject* screenFade = nullptr;
    // Seconds between the end of the celebration and the start of the fade.
    float fadeOutDelay = 0;
    // Seconds of both the music fade and the fade to black.
    float fadeTime = 0;
    // Found in the creation step: the scene's first catalogue, the helper on this object (or none).
    AudioManager* audioManager = nullptr;
    MotionHelper* motionHelper = nullptr;

    // The authored fields of the base and the names it uses, for the Describe of each derived manager.
    template <class T> static void DescribeBase(engine::FieldSet<T>& f) {
        f.Field("screenFade", &T::screenFade);
        f.Field("fadeOutDelay", &T::fadeOutDelay);
        f.Field("fadeTime", &T::fadeTime);
        f.Uses(kSceneMusic, T::kMusic);
        f.Uses(kSceneSounds, kEndingSounds);
    }

protected:
    // Every derived manager calls this first from its own creation step.
    void OnCreate() override;

    // Shows the cover fully transparent and darkens it to black over `duration`. It stays shown and
    // black; the caller changes the scene next. Without a cover it ends at once.
    engine::Sequence FadeToBlack(float duration);

    // The ending: the applause, the balloons (waited for), the pause of `fadeOutDelay` (none at all
    // when it is 0), then the music fading over `fadeTime` while the screen fades to black, and home
    // through the dark: "Loading" stays black and the farm comes up out of it.
    engine::Sequence FinishGame(Ending ending);
};

} // namespace barnlark
