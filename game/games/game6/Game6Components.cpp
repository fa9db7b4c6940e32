#include "games/game6/Frog.h"
#include "games/game6/Game6Chick.h"
#include "games/game6/Game6Chicken.h"
#include "games/game6/Game6Fish.h"
#include "games/game6/Game6Manager.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame6Components(engine::ComponentRegistry& registry) {
    registry.Register<Game6Manager>("Game6Manager");
    registry.Register<Game6Chick>("Game6Chick");
    registry.Register<Game6Chicken>("Game6Chicken");
    registry.Register<Game6Fish>("Game6Fish");
    registry.Register<Frog>("Frog");
}

} // namespace barnlark
