#include "games/game9/Game9Manager.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame9Components(engine::ComponentRegistry& registry) {
    registry.Register<Game9Manager>("Game9Manager");
}

} // namespace barnlark
