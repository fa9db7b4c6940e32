#pragma once
// Keeps its object at a fixed distance from a corner of the visible area, whatever the shape of the
// screen: the exit button stays in the corner on 4:3 and on 22:9 alike, where a fixed world position
// would leave it floating inside the view. Follows a change of screen size in the next frame.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"

namespace barnlark {

class ScreenCorner : public engine::Component {
public:
    engine::Vec2 corner{-1, 1}; // which corner: x −1 left, 1 right; y 1 top, −1 bottom
    engine::Vec2 inset{0.9f, 0.9f}; // from that corner to the object's centre, in world units

    static void Describe(engine::FieldSet<ScreenCorner>& f);

protected:
    void OnStart() override { Place(); }
    void Update() override { Place(); }

private:
    void Place();
};

} // namespace barnlark
