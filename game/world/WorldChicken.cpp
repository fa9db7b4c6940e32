/*
 * Works the hen's Animator through two booleans, one raised once at creation, the other set by
 * each Settle call; without an Animator both do nothing.
 */
#include "world/WorldChicken.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"

namespace barnlark {

void WorldChicken::OnCreate() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetBool(kBoolParams("layingLoop"), true);
}

void WorldChicken::Settle(bool asleep) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetBool(kBoolParams("sleeping"), asleep);
}

} // namespace barnlark
