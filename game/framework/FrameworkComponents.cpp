#include "engine/Registry.h"

#include "framework/Button.h"
#include "framework/CameraManager.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<Button>("Button");
    registry.Register<CameraManager>("CameraManager");
}

} // namespace barnlark
