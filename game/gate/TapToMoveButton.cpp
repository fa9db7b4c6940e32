/*
 * Translates between the tap-to-move setting and the number of a choice: on reads as 1, off as 0,
 * and a chosen number above 0.5 turns it on.
 */
#include "gate/TapToMoveButton.h"

#include "gate/AgeVerifier.h"

#include "framework/TapToMove.h"

#include "engine/Engine.h"

namespace barnlark {

void TapToMoveButton::Describe(engine::FieldSet<TapToMoveButton>& f) {
    DescribeChoice(f);
}

double TapToMoveButton::Current() {
    return TapToMove::Of(engine()).on() ? 1 : 0;
}

void TapToMoveButton::Choose(double value) {
    TapToMove::Of(engine()).Choose(value > 0.5);
}

} // namespace barnlark
