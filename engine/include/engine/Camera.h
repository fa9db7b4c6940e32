#pragma once
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vec3 origin, direction;
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The main camera of a scene: orthographic, looking along +z. Screen points are pixels with the origin
// at the bottom-left corner and y up.
struct Camera {
    Vec3 position{0, 0, -10};
    float orthographicSize = 5.4f; // half the visible height, in world units
    Color background{0.55f, 0.80f, 0.95f, 1};
    Vec2 screenSize{1920, 1080};

    float Aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.f; }
    float UnitsPerPixel() const { return screenSize.y > 0 ? 2 * orthographicSize / screenSize.y : 1.f; }
    Vec3 ScreenToWorldPoint(Vec2 screen) const {
        float u = UnitsPerPixel();
        return {position.x + (screen.x - screenSize.x / 2) * u,
                position.y + (screen.y - screenSize.y / 2) * u, 0};
    }
    Vec2 WorldToScreenPoint(Vec3 world) const {
        float u = UnitsPerPixel();
        return {(world.x - position.x) / u + screenSize.x / 2, (world.y - position.y) / u + screenSize.y / 2};
    }
    Ray ScreenPointToRay(Vec2 screen) const {
        Vec3 p = ScreenToWorldPoint(screen);
        return {{p.x, p.y, position.z}, {0, 0, 1}};
    }
};

} // namespace engine
