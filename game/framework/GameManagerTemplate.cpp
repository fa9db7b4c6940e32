#include "framework/GameManagerTemplate.h"

#include "audio/AudioManager.h"
#include "framework/BalloonSpawner.h"
#include "framework/SceneLoader.h"

namespace barnlark {

void GameManagerTemplate::Describe(engine::FieldSet<GameManagerTemplate>& f) {
    DescribeBase(f);
    f.Field("balloonSpawner", &GameManagerTemplate::balloonSpawner);
}

void GameManagerTemplate::OnCreate() {
    GameManagerBase::OnCreate();
    SetGameConfig();
    if (balloonSpawner) {
        balloonSpawner->Initialize();
        balloonSpawner->OnBalloonPopped.Subscribe(
            [this](int color, engine::Vec3 position) { BalloonPopped(color, position); });
    }
}

void GameManagerTemplate::OnStart() {
    StartSequence(GameLoop());
}

void GameManagerTemplate::SetGameConfig() {
    config = GameConfig{};
    config.levels.push_back(Level{});
}

void GameManagerTemplate::BalloonPopped(int /*balloonColor*/, engine::Vec3 /*balloonPosition*/) {}

engine::Sequence GameManagerTemplate::GameLoop() {
    for ([[maybe_unused]] const Level& level : config.levels) {
        // A real game sets the level up, runs it and waits for the child here.
    }
    // No celebration: the balloons are ready but never released.
    co_await FinishGame({.applause = Ending::Applause::None});
}

} // namespace barnlark
