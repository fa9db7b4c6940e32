/*
 * Handles the start and the end that game managers have in common: finding the helpers at
 * creation, then one closing sequence that a derived manager awaits or starts. FinishGame runs its
 * steps strictly one after another, except the music fade, which runs beside the screen fade. The
 * cover, the catalogue and the balloons are each tested before use, so a scene without them still
 * gets home.
 */
#include "framework/GameManagerBase.h"

#include "audio/AudioManager.h"
#include "framework/BalloonSpawner.h"
#include "framework/MotionHelper.h"
#include "framework/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void GameManagerBase::OnCreate() {
    motionHelper = gameObject().GetComponent<MotionHelper>();
    audioManager = scene().FindFirst<AudioManager>();
    if (screenFade) screenFade->SetActive(false);
}

engine::Sequence GameManagerBase::FadeToBlack(float duration) {
    if (!screenFade) co_return;
    screenFade->SetActive(true);
    engine::Sprite* sprite = screenFade->GetComponent<engine::Sprite>();
    if (sprite) sprite->tint = {0, 0, 0, 0};
    float elapsed = 0;
    while (elapsed < duration) {
        // Time is added before the tint is set, so the first frame is already slightly dark. With
        // a duration of 1 and frames of 0.25 the opacity goes 0.25, 0.5, 0.75, 1.
        elapsed += engine().time().delta;
        // Not clamped: the last frame may ask for a little more than opaque, which draws as opaque.
        if (sprite) sprite->tint = {0, 0, 0, elapsed / duration};
        co_await engine::NextFrame();
    }
}

// The Ending is copied into the sequence, but its span and its music name only point at the
// caller's data. They are read after the waits, so that data must live until the fade begins.
engine::Sequence GameManagerBase::FinishGame(Ending ending) {
    using Applause = Ending::Applause;
    if (ending.applause == Applause::First && audioManager) audioManager->Play(kEndingSounds("applause"));
    if (ending.applauseToBalloons > 0) co_await engine::WaitSeconds(ending.applauseToBalloons);
    if (ending.balloons) co_await ending.balloons->SpawnBalloons();
    if (ending.applause == Applause::MidPause) {
        // Two waits even when the pause is 0: each takes at least a frame.
        co_await engine::WaitSeconds(fadeOutDelay * 0.5f);
        // With a fadeOutDelay of 4 the applause comes 2 seconds after the balloons are done and 2
        // seconds before the fade.
        if (audioManager) audioManager->Play(kEndingSounds("applause"));
        co_await engine::WaitSeconds(fadeOutDelay * 0.5f);
    } else if (fadeOutDelay > 0) {
        co_await engine::WaitSeconds(fadeOutDelay);
    }
    if (audioManager) {
        for (const char* sound : ending.stopAtFade)
            audioManager->Stop(sound);
        // Started, not awaited: awaiting it would hold the screen fade back until the music had
        // gone.
        StartSequence(audioManager->FadeOut(ending.music, fadeTime));
    }
    co_await FadeToBlack(fadeTime);
    SceneLoader::Of(engine()).ReturnToMainScreen(/*fromDark=*/true);
}

} // namespace barnlark
