#include "games/game1/Egg.h"
#include "games/game1/Game1Audio.h"
#include "games/game1/GameManager.h"
#include "games/game1/Nest.h"
#include "games/game1/NestTarget.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame1Components(engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager");
    registry.Register<Egg>("Egg");
    registry.Register<Nest>("Nest");
    registry.Register<NestTarget>("NestTarget");
    registry.Register<Game1Audio>("Game1Audio");
}

} // namespace barnlark
