#include "engine/Registry.h"

#include "world/Cloud.h"
#include "world/CloudSpawner.h"
#include "world/Navigation.h"
#include "world/WorldChicken.h"
#include "world/WorldSleep.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    registry.Register<Navigation>("Navigation");
    registry.Register<CloudSpawner>("CloudSpawner");
    registry.Register<Cloud>("Cloud");
    registry.Register<WorldChicken>("WorldChicken");
    registry.Register<WorldSleep>("WorldSleep");
}

} // namespace barnlark
