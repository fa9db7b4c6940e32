/*
 * Gives colliders their world shapes, worked out afresh from the object's transform on each call,
 * for press tests and trigger checks.
 */
#include "engine/Physics.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <cmath>

namespace engine {

void Collider::OnCreate() {
    engine().Register(this);
    _registered = true;
}

Collider::~Collider() {
    // A collider destroyed before OnCreate was never listed, so there is nothing to remove.
    if (_registered) engine().Unregister(this);
}

Vec2 Collider::WorldCenter() const {
    Vec3 p = gameObject().TransformPoint({offset.x, offset.y, 0});
    return {p.x, p.y};
}

bool BoxCollider::OverlapPoint(Vec2 p) const {
    Vec2 mn, mx;
    WorldBox(mn, mx);
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
}

void BoxCollider::WorldBox(Vec2& mn, Vec2& mx) const {
    Vec2 c = WorldCenter();
    Vec3 s = gameObject().WorldScale();
    // Mirrored objects have negative scale; fabs keeps mn below mx. Width 4 at scale -0.5 gives a
    // half width of 1. Rotation is not applied.
    float hw = std::fabs(size.x * s.x) / 2, hh = std::fabs(size.y * s.y) / 2;
    mn = {c.x - hw, c.y - hh};
    mx = {c.x + hw, c.y + hh};
}

float CircleCollider::WorldRadius() const {
    Vec3 s = gameObject().WorldScale();
    // Under uneven scale the circle stays round and takes the larger factor.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider::OverlapPoint(Vec2 p) const {
    Vec2 d = p - WorldCenter();
    float r = WorldRadius();
    return d.x * d.x + d.y * d.y <= r * r;
}

void CircleCollider::WorldBox(Vec2& mn, Vec2& mx) const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    mn = {c.x - r, c.y - r};
    mx = {c.x + r, c.y + r};
}

} // namespace engine
