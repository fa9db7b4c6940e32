#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Box and circle colliders; boxes follow the object's position and scale (not its rotation).
class Collider : public Component {
public:
    bool enabled = true;
    bool isTrigger = false;
    Vec2 offset;
    virtual bool OverlapPoint(Vec2 p) const = 0;
    // Axis-aligned world bounds, for trigger tests.
    virtual void WorldBox(Vec2& min, Vec2& max) const = 0;
    Vec2 WorldCenter() const;

protected:
    void OnCreate() override;
    ~Collider() override;

private:
    friend class Physics;
    bool _registered = false;
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 p) const override;
    void WorldBox(Vec2& min, Vec2& max) const override;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 p) const override;
    void WorldBox(Vec2& min, Vec2& max) const override;
    float WorldRadius() const;
};

} // namespace engine
