#pragma once
#include <iosfwd>

namespace engine {
class ComponentRegistry;
class Scene;
} // namespace engine

namespace barnlark::app {

// One JSON line per scene object: path of names, tag, active flag, world position, and each
// component's type with its authored values (references as the referenced object's path). Objects of
// the app-wide scene, which survive scene changes (the global sound catalogue), carry "appWide": true.
void DumpScene(const engine::Scene& scene, const engine::ComponentRegistry& registry, std::ostream& out,
               bool appWide = false);

} // namespace barnlark::app
