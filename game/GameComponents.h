#pragma once
#include "engine/Registry.h"

namespace engine {
class Engine;
}

namespace barnlark {

// Registers the engine's and every game folder's component types.
void RegisterAllComponents(engine::ComponentRegistry& registry);

// Resets what outlives a scene (the global catalogue, the settings values, the pending scene name)
// and binds it to this engine. The app calls it once at start; each test app calls it too, so no
// test sees another's state.
void ResetAppWideState(engine::Engine& engine);

} // namespace barnlark
