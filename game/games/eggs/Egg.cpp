#include "games/eggs/Egg.h"

#include "audio/ColorAudioManager.h"
#include "framework/MotionHelper.h"
#include "games/eggs/Game1Audio.h"
#include "games/eggs/NestTarget.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <cmath>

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
}

void Egg::OnCreate() {
    _sprites = {sprite1, sprite2, sprite3, sprite4, sprite5, sprite6, sprite7, sprite8, sprite9, sprite10};
    _sprite = gameObject().GetComponent<engine::Sprite>();
    _animator = gameObject().GetComponent<engine::Animator>();
    _audioManager = scene().FindFirst<Game1Audio>();
    _colorAudioManager = scene().FindFirst<ColorAudioManager>();
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    // The chick is made now and kept hidden, so that hatching creates nothing during play.
    if (chick) {
        _hatchedChick = scene().Instantiate(*chick);
        if (_hatchedChick) _hatchedChick->SetActive(false);
    }
}

// The egg's first frame as a shown object, right after the chicken has laid it.
void Egg::OnStart() {
    _initialPosition = gameObject().WorldPosition();
}

void Egg::SetColor(int colorIndex) {
    _colorIndex = colorIndex;
    if (colorIndex < 0 || colorIndex >= kColorCount) return;
    if (_sprite) _sprite->picture = _sprites[static_cast<std::size_t>(colorIndex)];
}

void Egg::MoveTo(float x, float y) {
    gameObject().SetWorldPosition({x, y, 0});
}

void Egg::OnPressBegan() {
    if (dropped) return;
    engine::Engine& e = engine();
    const engine::Vec3 position = gameObject().WorldPosition();
    _distance = engine::Distance(position, e.mainCamera().position);
    _mouseDrag = true;
    const engine::Vec3 p = e.mainCamera().ScreenToWorldPoint(e.input().mousePosition());
    _deltaX = p.x - position.x;
    _deltaY = p.y - position.y;
}

void Egg::OnPressEnded() {
    if (dropped) return;
    _mouseDrag = false;
    Drop();
}

void Egg::Update() {
    if (dropped) return;
    engine::Engine& e = engine();
    if (_mouseDrag) {
        const engine::Vec3 point =
            e.mainCamera().ScreenPointToRay(e.input().mousePosition()).GetPoint(_distance);
        MoveTo(point.x - _deltaX, point.y - _deltaY);
    }
    const engine::Input& input = e.input();
    if (input.touchCount() == 0) return;
    const engine::Touch& touch = input.GetTouch(0);
    const engine::Vec3 p = e.mainCamera().ScreenToWorldPoint(touch.position);
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        if (IsOwnColliderAt(p)) {
            const engine::Vec3 position = gameObject().WorldPosition();
            _deltaX = p.x - position.x;
            _deltaY = p.y - position.y;
        }
        break;
    case engine::TouchPhase::Moved:
        if (IsOwnColliderAt(p)) MoveTo(p.x - _deltaX, p.y - _deltaY);
        break;
    case engine::TouchPhase::Ended:
        // The end of the first touch, wherever it was, drops every egg still in play.
        Drop();
        break;
    default: break;
    }
}

void Egg::Drop() {
    const NestTarget* target = nestTarget ? nestTarget->GetComponent<NestTarget>() : nullptr;
    if (target && target->Contains(gameObject().WorldPosition())) {
        dropped = true;
        gameObject().SetWorldPosition(nestTarget->WorldPosition() + engine::Vec3{0, droppedYOffset, 0});
        if (_sprite) _sprite->order = kOrderInNest;
        StartSequence(HatchEgg());
        if (_audioManager) _audioManager->PlayDelayed("plop", 0);
        if (_colorAudioManager) _colorAudioManager->PlayColorByIndex(_colorIndex);
        return;
    }
    gameObject().SetWorldPosition(_initialPosition);
    if (_audioManager) _audioManager->PlayDelayed("uhah", 0);
}

engine::Sequence Egg::HatchEgg() {
    engine::SceneObject* hatched = _hatchedChick;
    engine::Animator* chickAnimator = hatched ? hatched->GetComponent<engine::Animator>() : nullptr;
    if (hatched) {
        hatched->SetWorldPosition(gameObject().WorldPosition() + engine::Vec3{0, hatchedChickYOffset, 0});
        hatched->SetActive(true);
        if (chickAnimator) chickAnimator->SetInteger("chickIdle", _colorIndex);
    }
    co_await engine::WaitSeconds(hatchDelay);

    if (_audioManager) _audioManager->PlayDelayed("shake", 0);
    gameObject().localRotation = 0;
    float hatching = 0;
    if (_animator) {
        _animator->enabled = true;
        _animator->SetInteger("hatching", _colorIndex);
        hatching = _animator->GetCurrentStateLength();
    }
    co_await engine::WaitSeconds(hatching);

    NestTarget* target = nestTarget ? nestTarget->GetComponent<NestTarget>() : nullptr;
    if (hatched && target && !hatched->IsDestroyed()) {
        const engine::Vec3 place = target->GetChickPosition();
        if (_audioManager) _audioManager->PlayDelayed("jump", 0);
        if (chickAnimator) chickAnimator->SetBool("jump", true);
        if (_motionHelper)
            co_await _motionHelper->ArcGameObjectTowardsTarget(hatched, place, kJumpHeight, kJumpTime);
        else
            hatched->SetWorldPosition(place);
        if (chickAnimator && !hatched->IsDestroyed()) chickAnimator->SetBool("jump", false);
    }
    if (_audioManager) _audioManager->PlayChickSounds();
    // The shell goes; the manager still counts the egg as dropped.
    gameObject().Destroy();
}

} // namespace barnlark
