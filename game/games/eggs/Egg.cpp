#include "games/eggs/Egg.h"

#include "audio/ColorAudioManager.h"
#include "audio/SoundNames.h"
#include "framework/MotionHelper.h"
#include "games/eggs/Game1Audio.h"
#include "games/eggs/NestTarget.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {
// Between the nest's back (below) and front (above) pictures.
constexpr int kOrderInNest = 2;
// The chick's jump from the egg to its place in the nest.
constexpr float kJumpHeight = 2;
constexpr float kJumpTime = 1;
} // namespace

void Egg::Describe(engine::FieldSet<Egg>& f) {
    f.Field("chick", &Egg::chick);
    f.Field("hatchedChickYOffset", &Egg::hatchedChickYOffset);
    f.List("sprites", {&Egg::sprite1, &Egg::sprite2, &Egg::sprite3, &Egg::sprite4, &Egg::sprite5,
                       &Egg::sprite6, &Egg::sprite7, &Egg::sprite8, &Egg::sprite9, &Egg::sprite10});
    f.Field("droppedYOffset", &Egg::droppedYOffset);
    f.Field("hatchDelay", &Egg::hatchDelay);
    f.Uses(kSceneSounds, kSounds);
    f.Uses(engine::kBoolParameters, kBoolParams);
    f.Uses(engine::kIntParameters, kIntParams);
    f.Needs(kColourVoices);
}

void Egg::OnCreate() {
    _sprites = {sprite1, sprite2, sprite3, sprite4, sprite5, sprite6, sprite7, sprite8, sprite9, sprite10};
    _sprite = gameObject().GetComponent<engine::Sprite>();
    _animator = gameObject().GetComponent<engine::Animator>();
    _audioManager = scene().FindFirst<Game1Audio>();
    _colorAudioManager = scene().FindFirst<ColorAudioManager>();
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    // Droppable's own creation step is left out: it warns of a missing target, and an egg is given its
    // nest only when it is laid.
    OnDrop.Subscribe([this](Droppable& egg, int status) { Egg_OnDrop(egg, status); });
    // The chick is made now and kept hidden, so that hatching creates nothing during play.
    if (chick) {
        _hatchedChick = scene().Instantiate(*chick);
        if (_hatchedChick) _hatchedChick->SetActive(false);
    }
}

void Egg::SetColor(int colorIndex) {
    _colorIndex = colorIndex;
    if (colorIndex < 0 || colorIndex >= kColorCount) return;
    if (_sprite) _sprite->picture = _sprites[static_cast<std::size_t>(colorIndex)];
}

void Egg::SetNestTarget(engine::SceneObject* nestTarget) {
    _nestTarget = nestTarget;
    dropTarget = nestTarget ? nestTarget->GetComponent<NestTarget>() : nullptr;
}

// Let go over its nest it settles in; anywhere else Droppable has put it back where it was laid (the
// end of a touch drops every egg that no hand holds, so a resting egg "misses" too).
void Egg::Egg_OnDrop(Droppable& egg, int status) {
    if (status != 1) {
        if (_audioManager) _audioManager->PlayDelayed("uhah", 0);
        return;
    }
    dropped = true;
    const engine::Vec3 nest = egg.dropTarget->gameObject().WorldPosition();
    gameObject().SetWorldPosition(nest + engine::Vec3{0, droppedYOffset, 0});
    if (_sprite) _sprite->order = kOrderInNest;
    StartSequence(HatchEgg());
    if (_audioManager) _audioManager->PlayDelayed("plop", 0);
    if (_colorAudioManager) _colorAudioManager->PlayColorByIndex(_colorIndex);
}

engine::Sequence Egg::HatchEgg() {
    engine::SceneObject* hatched = _hatchedChick;
    engine::Animator* chickAnimator = hatched ? hatched->GetComponent<engine::Animator>() : nullptr;
    if (hatched) {
        hatched->SetWorldPosition(gameObject().WorldPosition() + engine::Vec3{0, hatchedChickYOffset, 0});
        hatched->SetActive(true);
        if (chickAnimator) chickAnimator->SetInteger(kIntParams("chickIdle"), _colorIndex);
    }
    co_await engine::WaitSeconds(hatchDelay);

    if (_audioManager) _audioManager->PlayDelayed(kSounds("shake"), 0);
    gameObject().localRotation = 0;
    float hatching = 0;
    if (_animator) {
        _animator->enabled = true;
        _animator->SetInteger(kIntParams("hatching"), _colorIndex);
        hatching = _animator->GetCurrentStateLength();
    }
    co_await engine::WaitSeconds(hatching);

    NestTarget* target = _nestTarget ? _nestTarget->GetComponent<NestTarget>() : nullptr;
    if (hatched && target && !hatched->IsDestroyed()) {
        const engine::Vec3 place = target->GetChickPosition();
        if (_audioManager) _audioManager->PlayDelayed(kSounds("jump"), 0);
        if (chickAnimator) chickAnimator->SetBool(kBoolParams("jump"), true);
        if (_motionHelper)
            co_await _motionHelper->ArcGameObjectTowardsTarget(hatched, place, kJumpHeight, kJumpTime);
        else
            hatched->SetWorldPosition(place);
        if (chickAnimator && !hatched->IsDestroyed()) chickAnimator->SetBool(kBoolParams("jump"), false);
    }
    if (_audioManager) _audioManager->PlayChickSounds();
    // The shell goes; the manager still counts the egg as dropped.
    gameObject().Destroy();
}

} // namespace barnlark
