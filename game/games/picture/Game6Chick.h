#pragma once
// The chick of the farm picture: it peeps once when it appears and sits peeping in white.
#include "engine/Component.h"
#include "engine/Fields.h"

namespace barnlark {

class Game6Chick : public engine::Component {
public:
    static void Describe(engine::FieldSet<Game6Chick>&) {}

protected:
    void OnStart() override;
};

} // namespace barnlark
