/*
 * Runs the levels of the juice game and answers its fruit events. OnCreate sets up the helper
 * components on the same object, and OnStart launches GameLoop, which prepares a level and then
 * waits frame by frame on `_wait`. An accepted fruit starts PlayDropSequence beside that loop; if
 * no fruit is left after the fill, it plays the chicken's visit and clears `_wait`, which lets the
 * loop go on. Landings, drags and missed drops steer the helping hand instead.
 */
#include "games/juice/Game5Manager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/HelpingHand.h"
#include "framework/MotionHelper.h"
#include "framework/SceneLoader.h"
#include "games/juice/Fruit.h"
#include "games/juice/FruitManager.h"
#include "games/juice/GlassManager.h"
#include "games/juice/JuicerManager.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void Game5Manager::Describe(engine::FieldSet<Game5Manager>& f) {
    DescribeBase(f);
    f.Field("balloonSpawner", &Game5Manager::balloonSpawner);
    f.Field("chicken", &Game5Manager::chicken);
    f.Field("helpingHand", &Game5Manager::helpingHand);
    f.Uses(kSceneSounds, kSounds);
    f.Uses(engine::kBoolParameters, kBoolParams);
}

// FruitManager and GlassManager record authored radii and positions in Init. The Reset calls in
// GameLoop change the scene, so Init has to come first.
void Game5Manager::OnCreate() {
    GameManagerBase::OnCreate();
    SetGameConfig();
    _fruitManager = gameObject().GetComponent<FruitManager>();
    if (_fruitManager) {
        _fruitManager->Init();
        _fruitManager->OnFruitDroppedFromTree.Subscribe(
            [this](Fruit& fruit) { _fruitManager_OnFruitDroppedFromTree(fruit); });
        _fruitManager->OnFruitDragged.Subscribe(
            [this](Fruit& fruit) { _fruitManager_OnFruitDragged(fruit); });
        _fruitManager->OnFruitDroppedIntoFunnel.Subscribe(
            [this](Fruit& fruit, bool success) { _fruitManager_OnFruitDropIntoFunnel(fruit, success); });
    }
    _glassManager = gameObject().GetComponent<GlassManager>();
    if (_glassManager) _glassManager->Init();
    _juicerManager = gameObject().GetComponent<JuicerManager>();
    if (_juicerManager) _juicerManager->Init();
    if (balloonSpawner) balloonSpawner->Initialize();
}

void Game5Manager::OnStart() {
    StartSequence(GameLoop());
}

void Game5Manager::SetGameConfig() {
    // The index in this list also selects the fruit pictures in FruitManager: 0 the first pair, 1
    // the second, any higher one the third.
    _config.levels = {
        {{1, 1, 0, 1}},           // yellow
        {{1, 0.5f, 0, 1}},        // orange
        {{0.588f, 0, 0.216f, 1}}, // dark red
    };
}

void Game5Manager::AdjustChickenSortingOrder(bool behindStraw) {
    engine::SceneObject* part = chicken ? chicken->Child(kStrawSideChild) : nullptr;
    engine::Sprite* sprite = part ? part->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite) return;
    sprite->layer = behindStraw ? "Background" : "Foreground";
    sprite->order = behindStraw ? 8 : 5;
}

engine::Sequence Game5Manager::GameLoop() {
    if (_glassManager) _glassManager->Reset();
    if (_juicerManager) _juicerManager->Reset();
    for (int i = 0; i < static_cast<int>(_config.levels.size()); ++i) {
        _levelIndex = i;
        const Level& level = _config.levels[static_cast<std::size_t>(i)];
        // Raised again before the level's fruit can be touched, so the wait below ends with this
        // level's own chicken visit.
        _wait = true;
        if (_fruitManager) _fruitManager->Reset(i);
        if (_glassManager) _glassManager->SetColor(level.color);
        if (_juicerManager) _juicerManager->SetColor(level.color);
        // The juicer and the glass arrive together, once, before the first level.
        if (i == 0) {
            // The glass falls in its own sequence while the juicer's drop is awaited here. Waiting
            // for the handle afterwards holds the fruit back until both are done, whichever takes
            // longer.
            engine::SequenceHandle glass;
            if (_glassManager) glass = StartSequence(_glassManager->Drop());
            if (_juicerManager) co_await _juicerManager->Drop();
            co_await engine::WaitFor(glass);
        }
        if (_fruitManager) {
            co_await _fruitManager->ShowFruits();
            _fruitManager->ActivateFruits();
        } else {
            // Without fruit there is no drop to clear the flag, and the loop below would not end.
            _wait = false;
        }
        while (_wait)
            co_await engine::NextFrame();
    }
    if (_juicerManager) co_await _juicerManager->Explode();
    if (_glassManager) co_await _glassManager->Explode();
    co_await FinishGame({.balloons = balloonSpawner});
}

// One of these runs for each accepted fruit. The fill takes 2 s of pause and 3 s of pouring,
// longer than the 3 s of sinking, so the fruit just dropped is already hidden when
// IsFruitAvailable is asked. While other fruit remain the sequence stops there; after the last one
// it goes on to the chicken.
engine::Sequence Game5Manager::PlayDropSequence() {
    if (_juicerManager) StartSequence(_juicerManager->Activate());
    if (_glassManager) co_await _glassManager->Fill();
    if (_fruitManager && _fruitManager->IsFruitAvailable()) co_return;
    co_await Chicken();
    _wait = false;
}

engine::Sequence Game5Manager::Chicken() {
    if (!chicken) co_return;
    engine::Animator* animator = chicken->GetComponent<engine::Animator>();
    chicken->SetWorldPosition(kChickenStart);
    if (animator) animator->SetBool(kBoolParams("isWalking"), true);
    if (audioManager) audioManager->Play(kSounds("chicken-clucking"));

    auto atStraw = [this, animator](engine::SceneObject*) {
        AdjustChickenSortingOrder(true);
        if (animator) animator->SetBool(kBoolParams("idle"), true);
        if (audioManager) {
            audioManager->Stop(kSounds("chicken-clucking"));
            audioManager->Play(kSounds("gulp"));
        }
        if (_glassManager) StartSequence(_glassManager->Empty());
    };
    if (motionHelper)
        co_await motionHelper->MoveGameObjectTowardsTarget(chicken, kChickenAtStraw, kWalkInTime, atStraw);
    else {
        chicken->SetWorldPosition(kChickenAtStraw);
        atStraw(chicken);
    }
    // The glass empties in a sequence of its own, which also takes 3 s, so the drinking and the
    // draining end at about the same time.
    co_await engine::WaitSeconds(kDrinkTime);

    if (audioManager) {
        audioManager->Stop(kSounds("gulp"));
        audioManager->Play(kSounds("chicken-clucking"));
        audioManager->Play(kSounds("applause"));
    }
    if (animator) animator->SetBool(kBoolParams("idle"), false);
    AdjustChickenSortingOrder(false);
    if (motionHelper) {
        co_await motionHelper->MoveGameObjectTowardsTarget(chicken, kChickenStepBack, kStepBackTime);
        co_await motionHelper->MoveGameObjectTowardsTarget(chicken, kChickenEnd, kWalkOffTime);
    } else {
        chicken->SetWorldPosition(kChickenEnd);
    }
    // Not awaited: the clucking fades for 2 s while the next level, or the finale, already begins.
    if (audioManager) StartSequence(audioManager->FadeOut(kSounds("chicken-clucking"), kCluckFadeOut));
}

void Game5Manager::_fruitManager_OnFruitDroppedFromTree(Fruit& fruit) {
    if (!helpingHand) return;
    // The hand is given the way from the landed fruit to its opening; without a target both points
    // are the fruit's own position.
    const engine::Vec3 to = fruit.dropTarget ? fruit.dropTarget->gameObject().WorldPosition()
                                             : fruit.gameObject().WorldPosition();
    helpingHand->StartTimeOut(fruit.gameObject().WorldPosition(), to);
}

void Game5Manager::_fruitManager_OnFruitDragged(Fruit&) {
    if (helpingHand) helpingHand->Abort();
}

void Game5Manager::_fruitManager_OnFruitDropIntoFunnel(Fruit&, bool success) {
    if (success)
        StartSequence(PlayDropSequence());
    else if (helpingHand)
        helpingHand->Reset();
}

} // namespace barnlark
