#pragma once
// Fingers on the things of a scene. Every finger is read, not only the first one down: each finger that
// comes down on a thing acts on it, and a finger that came down elsewhere (a palm resting on the glass,
// a thumb holding the tablet) neither blocks a thing nor moves it. A thing that follows a finger (a
// piece being carried, a landscape being dragged, a button held down) keeps the finger that came down on
// it, in a FingerHold, until that finger lifts.
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class Component;

class FingerHold {
public:
    // Whether a finger came down in this frame on the component's own collider, the topmost one under
    // it. Fingers that come down on it together are one touch of it.
    static bool AnyBeganOn(const Component& c);
    // Where the touch is, as a world point of the main camera.
    static Vec3 WorldPoint(const Component& c, const Touch& touch);

    bool held() const { return _finger >= 0; }
    bool IsHeldBy(const Touch& touch) const { return held() && touch.fingerId == _finger; }
    void Take(const Touch& touch) { _finger = touch.fingerId; }
    void Release() { _finger = -1; }
    // The holding finger in this frame. A finger that has gone without its holder seeing it lift (the
    // holder was hidden in that frame) is let go of: nullptr.
    const Touch* Find(const Input& input);

private:
    int _finger = -1;
};

} // namespace engine
