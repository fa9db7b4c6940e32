#include "engine/Registry.h"

#include "languages/LocalizedImage.h"
#include "languages/LocalizedTexts.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterLanguagesComponents(engine::ComponentRegistry& registry) {
    registry.Register<LocalizedImage>("LocalizedImage");
    registry.Register<LocalizedTexts>("LocalizedTexts");
}

} // namespace barnlark
