#pragma once
#include "framework/autoplay/TouchDriver.h"

namespace engine {
class Engine;
}

namespace barnlark {

// A built-in player for one scene. It may look at the scene to decide where to touch, but acts only
// through the TouchDriver, as a child would; it never calls game logic.
class Autoplayer {
public:
    virtual ~Autoplayer() = default;
    // Called once per frame while its scene is active and the driver is idle.
    virtual void Plan(engine::Engine& engine, TouchDriver& fingers) = 0;
};

} // namespace barnlark
