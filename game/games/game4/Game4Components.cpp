#include "games/game4/Containers.h"
#include "games/game4/Game4Manager.h"
#include "games/game4/Item.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame4Components(engine::ComponentRegistry& registry) {
    registry.Register<Game4Manager>("Game4Manager");
    registry.Register<Containers>("Containers");
    registry.Register<Item>("Item");
}

} // namespace barnlark
