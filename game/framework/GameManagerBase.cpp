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
        elapsed += engine().time().delta;
        // Not clamped: the last frame may ask for a little more than opaque, which draws as opaque.
        if (sprite) sprite->tint = {0, 0, 0, elapsed / duration};
        co_await engine::NextFrame();
    }
}

engine::Sequence GameManagerBase::WaitFadeOutDelay() {
    if (fadeOutDelay > 0) co_await engine::WaitSeconds(fadeOutDelay);
}

engine::Sequence GameManagerBase::FadeOutAndReturn(std::string music) {
    if (audioManager) StartSequence(audioManager->FadeOut(music, fadeTime));
    co_await FadeToBlack(fadeTime);
    SceneLoader::Of(engine()).ReturnToMainScreen(/*fromDark=*/true);
}

engine::Sequence GameManagerBase::FinishGame(BalloonSpawner* balloonSpawner) {
    if (audioManager) audioManager->Play(kEndingSounds("applause"));
    if (balloonSpawner) co_await balloonSpawner->SpawnBalloons();
    co_await WaitFadeOutDelay();
    co_await FadeOutAndReturn(kMusic("Main"));
}

} // namespace barnlark
