/*
 * Hands out a nest's sitting places one by one, with a filled optional marking a place as taken
 * until Reset empties all three.
 */
#include "games/eggs/NestTarget.h"

#include "engine/SceneObject.h"

namespace barnlark {

void NestTarget::Describe(engine::FieldSet<NestTarget>& f) {
    f.Field("dropTargetRadius", &NestTarget::dropTargetRadius);
    f.Field("dropTargetOffset", &NestTarget::dropTargetOffset);
    f.List("chickPositionOffsets", {&NestTarget::chickPosition1Offset, &NestTarget::chickPosition2Offset,
                                    &NestTarget::chickPosition3Offset});
}

// Each call claims a place, so asking twice for one chick uses up two.
engine::Vec3 NestTarget::GetChickPosition() {
    const engine::Vec3 position = gameObject().WorldPosition();
    if (!chickPosition1) {
        chickPosition1 = position + chickPosition1Offset;
        return *chickPosition1;
    }
    if (!chickPosition2) {
        chickPosition2 = position + chickPosition2Offset;
        return *chickPosition2;
    }
    // Unconditional, so a fourth call recomputes this place from the target's current position.
    chickPosition3 = position + chickPosition3Offset;
    return *chickPosition3;
}

void NestTarget::Reset() {
    chickPosition1.reset();
    chickPosition2.reset();
    chickPosition3.reset();
}

} // namespace barnlark
