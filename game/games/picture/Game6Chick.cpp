/*
 * Does all its work once at start: one peep, then the animator's idle number, each skipped if its
 * component is absent.
 */
#include "games/picture/Game6Chick.h"

#include "audio/AudioManager.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace barnlark {

void Game6Chick::OnStart() {
    if (auto* audio = scene().FindFirst<AudioManager>()) audio->Play(kSounds("chick"));
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetInteger(kIntParams("chickIdle"), 7);
}

} // namespace barnlark
