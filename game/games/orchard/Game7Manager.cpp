/*
 * Runs a round of calling colours, feeding a hen and hatching chicks as a chain of sequences.
 * GameLoop picks the first colour, starts NotifyColor after a pause and then polls _wait. A
 * collision at the hen starts ChickenEat, which either calls the next colour or goes on into
 * ChickenLayEgg and HatchEgg. The steps share _currentColorIndex, which is copied to the
 * AppleManager, the counts per colour, and _collided, which lets one bite be handled at a time.
 * Once each count has reached the limit, ChooseNewColor clears _wait and GameLoop plays the
 * farewell.
 */
#include "games/orchard/Game7Manager.h"

#include "audio/AudioManager.h"
#include "audio/ColorAudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/MotionHelper.h"
#include "framework/SceneLoader.h"
#include "games/orchard/AppleManager.h"
#include "games/orchard/ChickManager.h"
#include "games/orchard/CustomCollider.h"
#include "games/orchard/Game7Egg.h"
#include "games/orchard/ParallaxRunner.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace barnlark {

namespace {
// The bubble stays for three seconds, fades in steps of 0.05 and stays away for five.
constexpr float kNotifyShowSeconds = 3;
constexpr float kNotifyFadeStep = 0.05f;
constexpr float kNotifyFadeStepSeconds = 0.01f;
constexpr float kNotifyHiddenSeconds = 5;
constexpr float kFirstCallSeconds = 3;
constexpr float kEndPauseSeconds = 4;
constexpr float kBeforeLayingSeconds = 1;
constexpr float kLayingSpeed = 0.5f;
constexpr float kBeforeHatchingSeconds = 1;
} // namespace

void Game7Manager::Describe(engine::FieldSet<Game7Manager>& f) {
    DescribeBase(f);
    f.Field("balloonSpawner", &Game7Manager::_balloonSpawner);
    f.Field("notification", &Game7Manager::_notification);
    f.Field("parallaxRunner", &Game7Manager::_parallaxRunner);
    f.Field("chicken", &Game7Manager::_chicken);
    f.Field("egg", &Game7Manager::_egg);
    f.Field("appleSprites", &Game7Manager::_appleSprites);
    f.Field("maxOfEachColor", &Game7Manager::_maxOfEachColor);
    f.Uses(kSceneSounds, kSounds);
    f.Uses(engine::kBoolParameters, kBoolParams);
    f.Needs(kColourVoices);
}

void Game7Manager::OnCreate() {
    GameManagerBase::OnCreate();
    // With a limit of 0 no colour would count as open, and the first ChooseNewColor would end the
    // game before an apple was eaten.
    _maxOfEachColor = std::max(_maxOfEachColor, 1);
    if (_notification) {
        _notification->SetActive(false);
        _bubbleSprite = _notification->GetComponent<engine::Sprite>();
        if (engine::SceneObject* apple = _notification->Child(0))
            _bubbleAppleSprite = apple->GetComponent<engine::Sprite>();
    }
    _appleManager = gameObject().GetComponent<AppleManager>();
    if (_appleManager) _appleManager->InitApples(_appleSprites);
    _chickManager = gameObject().GetComponent<ChickManager>();
    if (_chicken) {
        _chickenAnimator = _chicken->GetComponent<engine::Animator>();
        if (_chickenAnimator) _chickenAnimator->SetBool(kBoolParams("isWalking"), true);
        if (auto* collider = _chicken->GetComponent<CustomCollider>())
            collider->OnCollision.Subscribe(
                [this](engine::SceneObject& o) { _chickenCollider_OnCollision(o); });
    }
    if (_parallaxRunner) _parallaxRunner->OnReset.Subscribe([this](int i) { _parallaxRunner_OnReset(i); });
    if (_egg) {
        _eggComponent = _egg->GetComponent<Game7Egg>();
        _egg->SetActive(false);
    }
    if (_balloonSpawner) _balloonSpawner->Initialize();
    _colorAudioManager = scene().FindFirst<ColorAudioManager>();
}

void Game7Manager::OnStart() {
    StartSequence(GameLoop());
}

// A paused runner moves no layer and so reports no wrap; the egg therefore cannot be hidden from
// here while the hen stands still to lay it.
void Game7Manager::_parallaxRunner_OnReset(int layerIndex) {
    // Only the orchard carries apples and the egg; the far layers wrap unseen.
    if (layerIndex != 0) return;
    if (_appleManager) _appleManager->Reset();
    if (_egg) _egg->SetActive(false);
}

// Packs the indices of the unfinished colours to the front of `open` and draws among them, so a
// finished colour cannot be called again. With a limit of 1 and colours 0 and 3 done, `open`
// begins 1, 2, 4, 5 and count is 7; a draw of 2 calls colour 4. The colour just called may be
// drawn again while it is still short of apples.
void Game7Manager::ChooseNewColor() {
    std::array<int, kColorCount> open{};
    int count = 0;
    for (int i = 0; i < kColorCount; ++i)
        if (_numberOfEachColor[static_cast<std::size_t>(i)] < _maxOfEachColor)
            open[static_cast<std::size_t>(count++)] = i;
    // Nothing is left to call: the voice stops, the index -1 makes the collision handler turn
    // every apple away, and the cleared _wait releases GameLoop.
    if (count == 0) {
        StopSequence(_notifyColorRoutine);
        _currentColorIndex = -1;
        if (_appleManager) _appleManager->_currentColorIndex = -1;
        _wait = false;
        return;
    }
    _currentColorIndex = open[static_cast<std::size_t>(engine().random().Range(0, count))];
    if (_appleManager) _appleManager->_currentColorIndex = _currentColorIndex;
}

// Starts the call afresh, so that the new colour is shown and named at once and not after the rest
// of the old cycle. The old routine has to stop first, or two of them would drive the same bubble.
void Game7Manager::ResetNotifier() {
    StopSequence(_notifyColorRoutine);
    if (_notification) _notification->SetActive(false);
    _notifyColorRoutine = StartSequence(NotifyColor());
}

void Game7Manager::TintNotification(float alpha) {
    if (_bubbleSprite) _bubbleSprite->tint = {1, 1, 1, alpha};
    if (_bubbleAppleSprite) _bubbleAppleSprite->tint = {1, 1, 1, alpha};
}

// Loops until it is stopped from outside. The colour is read anew at the top of each round, while
// the picture stays as it was if the index has no entry in _appleSprites.
engine::Sequence Game7Manager::NotifyColor() {
    for (;;) {
        if (_notification) _notification->SetActive(true);
        if (_bubbleSprite) _bubbleSprite->tint = {1, 1, 1, 1};
        if (_bubbleAppleSprite) {
            if (_currentColorIndex >= 0 &&
                static_cast<std::size_t>(_currentColorIndex) < _appleSprites.size())
                _bubbleAppleSprite->picture = _appleSprites[static_cast<std::size_t>(_currentColorIndex)];
            _bubbleAppleSprite->tint = {1, 1, 1, 1};
        }
        if (_colorAudioManager) _colorAudioManager->PlayColorByIndex(_currentColorIndex);
        // GameLoop sets the apples' colour to -1 for the time before the first call; this line
        // ends that time.
        if (_appleManager) _appleManager->_currentColorIndex = _currentColorIndex;
        co_await engine::WaitSeconds(kNotifyShowSeconds);
        // Twenty steps from 1 down to about 0.05 in single precision.
        for (float alpha = 1; !(alpha < 0); alpha -= kNotifyFadeStep) {
            TintNotification(alpha);
            co_await engine::WaitSeconds(kNotifyFadeStepSeconds);
        }
        // Clears the faint rest that the last step leaves. The bubble object stays active through
        // the hidden seconds and is merely transparent.
        TintNotification(0);
        co_await engine::WaitSeconds(kNotifyHiddenSeconds);
    }
}

// Decides whether the apple at the hen counts. The colour is told by comparing picture pointers
// with _appleSprites, so an apple has to show the very picture object listed there. Wrong apples
// and those arriving during a bite are ignored without any change of state.
void Game7Manager::_chickenCollider_OnCollision(engine::SceneObject& apple) {
    const auto* sprite = apple.GetComponent<engine::Sprite>();
    const engine::Picture* picture = sprite ? sprite->picture : nullptr;
    if (_currentColorIndex < 0 || static_cast<std::size_t>(_currentColorIndex) >= _appleSprites.size())
        return;
    if (!picture || picture != _appleSprites[static_cast<std::size_t>(_currentColorIndex)] || _collided)
        return;
    // Between the last apple of a colour and the laying the called colour is already complete; a
    // second apple of it arriving then would be counted past the limit and lay a second egg.
    if (_numberOfEachColor[static_cast<std::size_t>(_currentColorIndex)] >= _maxOfEachColor) return;
    _collided = true;
    // The call ends with the bite, but the bubble keeps the look it had; ResetNotifier switches it
    // off when the next colour is called.
    StopSequence(_notifyColorRoutine);
    if (auto* collider = apple.GetComponent<engine::CircleCollider>()) collider->enabled = false;
    const int count = ++_numberOfEachColor[static_cast<std::size_t>(_currentColorIndex)];
    // The colour is fixed here because _currentColorIndex changes before the egg hatches. With a
    // limit of 3, the first and second apple give -1, which means no egg, and the third gives the
    // colour.
    const int eggColor = count < _maxOfEachColor ? -1 : _currentColorIndex;
    StartSequence(ChickenEat(&apple, eggColor));
}

engine::Sequence Game7Manager::ChickenEat(engine::SceneObject* apple, int eggColor) {
    if (_chickenAnimator) _chickenAnimator->SetBool(kBoolParams("eating"), true);
    // The animator gets one frame to enter the eating state; read sooner, the length could still
    // be that of the walk.
    co_await engine::NextFrame();
    co_await engine::WaitSeconds(_chickenAnimator ? _chickenAnimator->GetCurrentStateLength() : 0.f);
    if (audioManager) audioManager->Play(kSounds("apple"));
    if (_chickenAnimator) _chickenAnimator->SetBool(kBoolParams("eating"), false);
    if (_appleManager) _appleManager->HideApple(apple);
    co_await engine::NextFrame();
    // Opened again only after the apple has been hidden and a frame has passed, so that the eaten
    // apple does not start a second bite.
    _collided = false;
    // Laying calls the next colour itself at its end, so this path must leave without calling one.
    if (eggColor >= 0) {
        co_await ChickenLayEgg(eggColor);
        co_return;
    }
    ChooseNewColor();
    if (_wait) ResetNotifier();
}

engine::Sequence Game7Manager::ChickenLayEgg(int eggColor) {
    co_await engine::WaitSeconds(kBeforeLayingSeconds);
    // Orchard and hen stop together, and both are set going again further down; leaving between
    // the two points would keep the orchard standing.
    if (_parallaxRunner) _parallaxRunner->_pause = true;
    if (_chickenAnimator) _chickenAnimator->SetBool(kBoolParams("isWalking"), false);
    if (audioManager) {
        audioManager->Stop(kSounds("chicken-clucking"));
        audioManager->Play(kSounds("chicken-egg"));
    }
    if (_chickenAnimator) _chickenAnimator->speed = kLayingSpeed;
    co_await engine::NextFrame();

    const float length = _chickenAnimator ? _chickenAnimator->GetCurrentStateLength() : 0.f;
    // The egg appears halfway through the laying: with a length of 2 seconds it is placed after 1,
    // and the other second follows below.
    co_await engine::WaitSeconds(length * 0.5f);
    if (_egg) {
        const float runnerX = _parallaxRunner ? _parallaxRunner->gameObject().WorldPosition().x : 0.f;
        // Only x is set from the runner; the egg keeps the height it has in the scene. An egg
        // object without a Game7Egg has no colour to take and is just switched on.
        _egg->SetWorldPosition({runnerX - kEggOffsetX, _egg->WorldPosition().y, 0});
        if (_eggComponent)
            _eggComponent->SetColor(eggColor);
        else
            _egg->SetActive(true);
    }
    co_await engine::WaitSeconds(length * 0.5f);

    if (_chickenAnimator) _chickenAnimator->speed = 1;
    if (audioManager) audioManager->Play(kSounds("chicken-clucking"));
    if (_chickenAnimator) _chickenAnimator->SetBool(kBoolParams("isWalking"), true);
    if (_parallaxRunner) _parallaxRunner->_pause = false;
    // This changes _currentColorIndex, which is why the egg's own colour travels on as a
    // parameter.
    ChooseNewColor();
    if (_wait) ResetNotifier();
    // Started and not awaited: the hen walks on and the next colour is called while this egg is
    // still hatching.
    StartSequence(HatchEgg(eggColor));
}

engine::Sequence Game7Manager::HatchEgg(int eggColor) {
    co_await engine::WaitSeconds(kBeforeHatchingSeconds);
    if (audioManager) audioManager->Play(kSounds("shake"));
    if (_eggComponent) co_await _eggComponent->Hatch();
    // The position is read after Hatch has finished, so the chick starts from where the egg is by
    // then.
    if (_chickManager && _egg) co_await _chickManager->ActivateChick(eggColor, _egg->WorldPosition());
    ++_numberOfChicksActivated;
    if (audioManager) {
        // The first three chicks have a sound each; from the fourth on there is only the applause.
        if (_numberOfChicksActivated == 1) audioManager->Play(kSounds("chick1"));
        if (_numberOfChicksActivated == 2) audioManager->Play(kSounds("chick2"));
        if (_numberOfChicksActivated == 3) audioManager->Play(kSounds("chick3"));
        audioManager->Play(kSounds("applause"));
    }
}

engine::Sequence Game7Manager::GameLoop() {
    if (audioManager) audioManager->Play(kSounds("chicken-clucking"));
    ChooseNewColor();
    // The apples answer to no colour until it is first called: a tap before then does nothing.
    if (_appleManager) _appleManager->_currentColorIndex = -1;
    co_await engine::WaitSeconds(kFirstCallSeconds);
    // Should she have eaten before the first call, the bite has called the next colour already; a
    // second caller beside it would never be stopped.
    if (!IsRunning(_notifyColorRoutine)) _notifyColorRoutine = StartSequence(NotifyColor());
    // ChooseNewColor clears _wait when the last colour is complete, which happens just before the
    // last HatchEgg starts. The pause below thus runs alongside that hatching.
    while (_wait)
        co_await engine::NextFrame();

    co_await engine::WaitSeconds(kEndPauseSeconds);
    if (_notification) _notification->SetActive(false);
    if (_chickManager) _chickManager->FlyAway();
    if (_chicken) {
        const engine::Vec3 away{kRunOffX, _chicken->WorldPosition().y, 0};
        // The clucking goes on during the run, since the sounds are stopped only after this wait.
        // Without a motion helper the hen is put at the end point at once.
        if (motionHelper)
            co_await motionHelper->MoveGameObjectTowardsTarget(_chicken, away, kRunOffSeconds);
        else
            _chicken->SetWorldPosition(away);
    }

    if (audioManager) {
        audioManager->Stop(kSounds("chicken-clucking"));
        audioManager->Stop(kSounds("chick1"));
        audioManager->Stop(kSounds("chick2"));
        audioManager->Stop(kSounds("chick3"));
    }
    co_await FinishGame({.applause = Ending::Applause::None, .balloons = _balloonSpawner});
}

} // namespace barnlark
