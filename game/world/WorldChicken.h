#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace barnlark {

// The hen by the coop, laying in a loop for as long as the farm is shown, and asleep on her straw
// while the farm sleeps. Its animation controller needs the boolean parameters "layingLoop" and
// "sleeping"; the Animator must come before this component on the object.
class WorldChicken : public engine::Component {
public:
    // Set on its controller (see engine/Names.h).
    static constexpr engine::NameTable kBoolParams{"layingLoop", "sleeping"};

    static void Describe(engine::FieldSet<WorldChicken>& f) { f.Uses(engine::kBoolParameters, kBoolParams); }

    // Settles her to sleep, or wakes her to lay again.
    void Settle(bool asleep);

protected:
    void OnCreate() override;
};

} // namespace barnlark
