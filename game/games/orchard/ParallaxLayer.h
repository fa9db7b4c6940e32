#pragma once
// One scrolling layer of the orchard's background. Its children are its frames, laid side by side; the
// runner on its parent moves it to the left at `speed` world units a second.
#include "engine/Component.h"
#include "engine/Fields.h"

namespace barnlark {

class ParallaxLayer : public engine::Component {
public:
    float speed = 0;

    static void Describe(engine::FieldSet<ParallaxLayer>& f) { f.Field("speed", &ParallaxLayer::speed); }
};

} // namespace barnlark
