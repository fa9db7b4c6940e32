#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace barnlark {

// The hen by the coop, laying in a loop for as long as the farm is shown. Its animation controller
// needs a boolean parameter "layingLoop"; the Animator must come before this component on the object.
class WorldChicken : public engine::Component {
public:
    // Set on its controller (see engine/Names.h).
    static constexpr engine::NameTable kBoolParams{"layingLoop"};

    static void Describe(engine::FieldSet<WorldChicken>& f) { f.Uses(engine::kBoolParameters, kBoolParams); }

protected:
    void OnCreate() override;
};

} // namespace barnlark
