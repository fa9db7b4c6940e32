#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGame8Components(engine::ComponentRegistry& /*registry*/) {}

} // namespace barnlark
