#include "games/game8/Chick8.h"
#include "games/game8/Chick8Manager.h"
#include "games/game8/Game8Manager.h"
#include "games/game8/ToyManager.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame8Components(engine::ComponentRegistry& registry) {
    registry.Register<Game8Manager>("Game8Manager");
    registry.Register<Chick8Manager>("Chick8Manager");
    registry.Register<Chick8>("Chick8");
    registry.Register<ToyManager>("ToyManager");
}

} // namespace barnlark
