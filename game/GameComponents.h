#pragma once
#include "engine/Registry.h"

namespace barnlark {

// Registers the engine's and every game folder's component types.
void RegisterAllComponents(engine::ComponentRegistry& registry);

} // namespace barnlark
