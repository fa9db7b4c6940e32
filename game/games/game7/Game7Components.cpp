/*
 * Ties each component class to the string that content writes as its "type", such as
 * "AppleManager"; the strings are therefore part of the content format, and renaming one here
 * means renaming it in each content entry that uses it.
 */
#include "games/game7/AppleManager.h"
#include "games/game7/ChickManager.h"
#include "games/game7/CustomCollider.h"
#include "games/game7/Game7Egg.h"
#include "games/game7/Game7Manager.h"
#include "games/game7/ParallaxLayer.h"
#include "games/game7/ParallaxRunner.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame7Components(engine::ComponentRegistry& registry) {
    registry.Register<Game7Manager>("Game7Manager");
    registry.Register<AppleManager>("AppleManager");
    registry.Register<ChickManager>("ChickManager");
    registry.Register<ParallaxRunner>("ParallaxRunner");
    registry.Register<ParallaxLayer>("ParallaxLayer");
    registry.Register<Game7Egg>("Game7Egg");
    registry.Register<CustomCollider>("CustomCollider");
}

} // namespace barnlark
