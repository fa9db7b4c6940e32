#pragma once
// A nest's place on the ground: the square in which an egg of the nest's colour is caught, and the
// three places where the chicks of that nest sit, handed out in order.
#include "framework/Droppable.h"

#include "engine/Fields.h"
#include "engine/Math.h"

#include <optional>

namespace barnlark {

class NestTarget : public DropTarget {
public:
    engine::Vec3 chickPosition1Offset;
    engine::Vec3 chickPosition2Offset;
    engine::Vec3 chickPosition3Offset;

    // The places handed out so far.
    std::optional<engine::Vec3> chickPosition1;
    std::optional<engine::Vec3> chickPosition2;
    std::optional<engine::Vec3> chickPosition3;

    // The next free place, from the target's position now. Once all three are taken every further
    // call gives the third place again.
    engine::Vec3 GetChickPosition();
    // Frees all three places.
    void Reset();

    static void Describe(engine::FieldSet<NestTarget>& f);
};

} // namespace barnlark
