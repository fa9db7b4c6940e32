#include "SceneDump.h"

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <ostream>

namespace barnlark::app {

void DumpScene(const engine::Scene& scene, const engine::ComponentRegistry& registry, std::ostream& out) {
    scene.Visit([&](engine::SceneObject& o) {
        engine::Json line;
        line["path"] = o.Path();
        line["tag"] = o.tag;
        line["active"] = o.ActiveInHierarchy();
        engine::Vec3 p = o.WorldPosition();
        line["position"] = engine::Json::array({p.x, p.y, p.z});
        engine::Json components = engine::Json::array();
        for (auto& c : o.components()) {
            const auto* type = registry.TypeOf(*c);
            engine::Json entry = type ? type->dump(*c) : engine::Json::object();
            entry["type"] = type ? type->name : std::string("?");
            components.push_back(std::move(entry));
        }
        line["components"] = std::move(components);
        out << line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
    });
}

} // namespace barnlark::app
