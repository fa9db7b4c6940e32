#include "games/game3/Chick.h"
#include "games/game3/Game3Manager.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame3Components(engine::ComponentRegistry& registry) {
    registry.Register<Game3Manager>("Game3Manager");
    registry.Register<Chick>("Chick");
}

} // namespace barnlark
