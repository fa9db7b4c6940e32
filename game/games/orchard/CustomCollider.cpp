/*
 * Passes each trigger entry on as an event, if anyone has subscribed.
 */
#include "games/orchard/CustomCollider.h"

#include "engine/Physics.h"

namespace barnlark {

void CustomCollider::OnTriggerEntered(engine::Collider& other) {
    if (!OnCollision.empty()) OnCollision.Raise(other.gameObject());
}

} // namespace barnlark
