/*
 * Ties touches to components: finds whether a finger went down this frame on a component's own
 * collider, and follows one held finger by its id.
 */
#include "engine/FingerHold.h"

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

bool FingerHold::AnyBeganOn(const Component& c) {
    const Input& input = c.engine().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.phase == TouchPhase::Began && c.IsOwnColliderAt(WorldPoint(c, touch))) return true;
    }
    return false;
}

Vec3 FingerHold::WorldPoint(const Component& c, const Touch& touch) {
    return c.engine().mainCamera().ScreenToWorldPoint(touch.position);
}

const Touch* FingerHold::Find(const Input& input) {
    if (!held()) return nullptr;
    if (const Touch* touch = input.FindTouch(_finger)) return touch;
    // Input drops an ended touch one frame later, so Find can still return it with phase Ended
    // before this.
    Release();
    return nullptr;
}

} // namespace engine
