#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/FingerHold.h"
#include "engine/Math.h"

namespace barnlark {

class MotionHelper;

// Lets the child drag the farm landscape: the object glides after the finger (or the mouse) with a
// short eased movement and stays within fixed bounds. It moves its own object; the camera stays put.
// Needs a 2D collider over the draggable area and a MotionHelper on the same object.
class Navigation : public engine::Component {
public:
    static void Describe(engine::FieldSet<Navigation>& f);

    float moveTime = 0.2f;     // seconds of each glide towards the finger
    float acceleration = 1.0f; // easing exponent of the glide
    float leftXBound = 0, rightXBound = 0;
    float upperYBound = 0, lowerYBound = 0;
    float distance = 0;           // from the object to the camera, taken when a pointer press begins
    bool mouseDrag = false;       // while a pointer press that began on the object lasts
    float deltaX = 0, deltaY = 0; // keeps the grabbed point under the finger
    MotionHelper* motionHelper = nullptr;

    engine::Vec3 CapBounds(engine::Vec3 input) const;
    void Move(engine::Vec3 target);
    bool isGliding() const;

protected:
    void OnCreate() override;
    void Update() override;
    void OnPressBegan() override;
    void OnPressEnded() override;

private:
    engine::SequenceHandle _glide;
    engine::FingerHold _finger; // the finger that steers, the last one to come down on the landscape
};

} // namespace barnlark
