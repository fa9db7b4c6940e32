#include "SceneDump.h"

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace barnlark::app {

namespace {
// Values are floats; widened to double as they stand they would print as 19.200000762939453. The
// dump shows the shortest decimal that reads back as the same float, which is what the author wrote.
double ShortestDecimal(double v) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) return v;
    // The fewest significant digits that read back as the same float (nine always do).
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(text, nullptr) == f) break;
    }
    return std::strtod(text, nullptr);
}

void TidyNumbers(engine::Json& j) {
    if (j.is_number_float()) {
        j = ShortestDecimal(j.get<double>());
    } else if (j.is_structured()) {
        for (auto& element : j)
            TidyNumbers(element);
    }
}
} // namespace

void DumpScene(const engine::Scene& scene, const engine::ComponentRegistry& registry, std::ostream& out,
               bool appWide) {
    scene.Visit([&](engine::SceneObject& o) {
        engine::Json line;
        line["path"] = o.Path();
        if (appWide) line["appWide"] = true;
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
        TidyNumbers(line);
        out << line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
    });
}

} // namespace barnlark::app
