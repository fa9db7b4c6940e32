/*
 * Keeps the gate's rest as a start and an end in game time, beside a count of wrong years in a
 * row. Wrong and Right are the writers; resting and Progress compare the clock with the stored
 * moments, so nothing has to run each frame.
 */
#include "gate/GateRest.h"

#include "AppWide.h"

#include "engine/Trace.h"

#include <algorithm>
#include <cmath>

namespace barnlark {

GateRest& GateRest::Of(const engine::Engine& engine) {
    return AppWide::Of(engine).gateRest();
}

double GateRest::RestAfter(int wrongInARow) {
    if (wrongInARow <= 0) return 0;
    // The exponent is one less than the count: 1 gives 15 s, 3 gives 15 * 16 = 240 s, and 5 gives
    // 3840 s, exactly the cap. Counts above 64 are held there so that the power stays finite.
    const double rest = kFirstRest * std::pow(kGrowth, std::min(wrongInARow, 64) - 1);
    return std::min(rest, kLongestRest);
}

void GateRest::Wrong() {
    if (_wrongInARow < 1000) ++_wrongInARow;
    const double rest = RestAfter(_wrongInARow);
    _restStart = _engine.time().now;
    _restEnd = _restStart + rest;
    _engine.trace().Event("gate-rest %g", rest);
}

void GateRest::Right() {
    _wrongInARow = 0;
    _restStart = _restEnd = 0;
}

bool GateRest::resting() const {
    return _engine.time().now < _restEnd - 1e-9;
}

float GateRest::Progress() const {
    if (!resting()) return 1;
    const double length = _restEnd - _restStart;
    return length > 0 ? static_cast<float>((_engine.time().now - _restStart) / length) : 1.f;
}

} // namespace barnlark
