#pragma once
// The base of every game scene's manager: finds the scene's sound catalogue and the manager's motion
// helper, hides the black cover, and offers the pieces of the ending that every game shares.
//
// The frame of every game: creation step (this base first, then the game's configuration and objects,
// then the balloon spawner's Initialize); GameLoop started when the scene starts; after the last
// level "applause" and the balloons, a pause of `fadeOutDelay`, music and screen faded over
// `fadeTime`, and back to "World". Games that depart from it compose the pieces themselves.
#include "audio/SoundNames.h"

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace barnlark {

class AudioManager;
class BalloonSpawner;
class MotionHelper;

class GameManagerBase : public engine::Component {
public:
    // A full-view sprite object tinted black by FadeToBlack; may be absent (then nothing fades).
    engine::SceneObject* screenFade = nullptr;
    // Seconds between the end of the celebration and the start of the fade.
    float fadeOutDelay = 0;
    // Seconds of both the music fade and the fade to black.
    float fadeTime = 0;
    // Found in the creation step: the scene's first catalogue, the helper on this object (or none).
    AudioManager* audioManager = nullptr;
    MotionHelper* motionHelper = nullptr;

    // The music that the games fade by this name, and the sound of the common ending (see
    // audio/SoundNames.h). A manager whose music has another name declares a kMusic of its own.
    static constexpr engine::NameTable kMusic{"Main"};
    static constexpr engine::NameTable kEndingSounds{"applause"};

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

    // The end of the frame: starts fading `music` over `fadeTime` without waiting for it, fades to
    // black and returns to "World".
    engine::Sequence FadeOutAndReturn(std::string music);
    // The whole common ending: "applause", the balloons (waited for), the pause of `fadeOutDelay`,
    // then FadeOutAndReturn("Main").
    engine::Sequence FinishGame(BalloonSpawner* balloonSpawner);
    // The pause of the ending; none at all when it is 0.
    engine::Sequence WaitFadeOutDelay();
};

} // namespace barnlark
