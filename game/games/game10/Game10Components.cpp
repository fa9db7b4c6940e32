#include "games/game10/Game10Manager.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame10Components(engine::ComponentRegistry& registry) {
    registry.Register<Game10Manager>("Game10Manager");
}

} // namespace barnlark
