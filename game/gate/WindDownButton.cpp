/*
 * Gives the play time's minutes as the current choice and hands a chosen number back as whole
 * minutes.
 */
#include "gate/WindDownButton.h"

#include "gate/AgeVerifier.h"

#include "framework/WindDown.h"

#include "engine/Engine.h"

#include <cmath>

namespace barnlark {

void WindDownButton::Describe(engine::FieldSet<WindDownButton>& f) {
    DescribeChoice(f);
}

double WindDownButton::Current() {
    return WindDown::Of(engine()).minutes();
}

void WindDownButton::Choose(double minutes) {
    // Rounded, not cut off: 19.9999 becomes 20, where a plain cast would give 19.
    WindDown::Of(engine()).Choose(static_cast<int>(std::lround(minutes)));
}

} // namespace barnlark
