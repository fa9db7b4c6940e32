/*
 * Starts her clucking and a first walk to the left end, whose completion callback starts an
 * endless pacing sequence between the two ends.
 */
#include "games/picture/Game6Chicken.h"

#include "audio/AudioManager.h"
#include "framework/MotionHelper.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void Game6Chicken::OnCreate() {
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    _sprite = gameObject().GetComponent<engine::Sprite>();
    _animator = gameObject().GetComponent<engine::Animator>();
}

void Game6Chicken::OnStart() {
    if (_animator) _animator->SetBool(kBoolParams("isWalking"), true);
    if (auto* audio = scene().FindFirst<AudioManager>()) audio->Play(kSounds("chicken-clucking"));
    // Pace() uses the helper unchecked, so this return also guards it: without a helper the
    // sequence is never started.
    if (!_motionHelper) return;
    const float y = gameObject().WorldPosition().y;
    StartSequence(_motionHelper->MoveGameObjectTowardsTarget(
        &gameObject(), {-kWalkX, y, 0}, kFirstWalk, [this](engine::SceneObject*) { StartSequence(Pace()); }));
}

// Expects her at the left end, where the first walk leaves her, so the first leg goes right,
// mirrored by the negative x scale.
engine::Sequence Game6Chicken::Pace() {
    for (;;) {
        gameObject().localScale = {-1, 1, 0};
        co_await _motionHelper->MoveGameObjectTowardsTarget(
            &gameObject(), {kWalkX, gameObject().WorldPosition().y, 0}, kPaceWalk);
        gameObject().localScale = {1, 1, 0};
        co_await _motionHelper->MoveGameObjectTowardsTarget(
            &gameObject(), {-kWalkX, gameObject().WorldPosition().y, 0}, kPaceWalk);
    }
}

} // namespace barnlark
