/*
 * Recomputes the object's place from the camera's current view at the start and in every update.
 */
#include "framework/ScreenCorner.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace barnlark {

void ScreenCorner::Describe(engine::FieldSet<ScreenCorner>& f) {
    f.Field("corner", &ScreenCorner::corner);
    f.Field("inset", &ScreenCorner::inset);
}

void ScreenCorner::Place() {
    const engine::Camera& camera = engine().mainCamera();
    // Without a height the division below would fail, so the object stays where it is.
    if (camera.screenSize.y <= 0) return;
    const float halfHeight = camera.orthographicSize;
    // With an orthographicSize of 5 on 1600 by 1200, halfWidth is 6.67; an inset of 0.9 at the top
    // left then gives x = -5.77 and y = 4.1 from the camera.
    const float halfWidth = halfHeight * camera.screenSize.x / camera.screenSize.y;
    const float x = corner.x < 0 ? -halfWidth + inset.x : halfWidth - inset.x;
    const float y = corner.y < 0 ? -halfHeight + inset.y : halfHeight - inset.y;
    const engine::Vec3 at{camera.position.x + x, camera.position.y + y, gameObject().WorldPosition().z};
    if (at != gameObject().WorldPosition()) gameObject().SetWorldPosition(at);
}

} // namespace barnlark
