#include "games/game5/Fruit.h"
#include "games/game5/FruitManager.h"
#include "games/game5/Game5Manager.h"
#include "games/game5/GlassManager.h"
#include "games/game5/JuicerManager.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame5Components(engine::ComponentRegistry& registry) {
    registry.Register<Game5Manager>("Game5Manager");
    registry.Register<FruitManager>("FruitManager");
    registry.Register<Fruit>("Fruit");
    registry.Register<JuicerManager>("JuicerManager");
    registry.Register<GlassManager>("GlassManager");
}

} // namespace barnlark
