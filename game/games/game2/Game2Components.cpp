#include "games/game2/Game2Manager.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame2Components(engine::ComponentRegistry& registry) {
    registry.Register<Game2Manager>("Game2Manager");
}

} // namespace barnlark
