#pragma once
// The gate's answer to guessing: after a wrong year the gate rests, and each wrong year in a row makes
// the rest four times as long (15 s, 1 min, 4 min, 16 min, then 64 min each time); a right year ends
// the count. A grown-up who knows their year passes at once; a child who taps years at random gets six
// of them in two hours. While it rests, nothing opens the gate: the buttons that lead to it show a
// small clock (RestClock).
//
// A wrong year is one the gate was given in full (four digits, or a touch beside the keys once a digit
// is shown) and its opener refused; a gate closed by its close key or the back key counts for
// nothing. The rest is counted in game time, so it stands still while the game is paused. It lasts for
// the run: the run's AppWide holds it.
#include "engine/Engine.h"

namespace barnlark {

class GateRest {
public:
    static constexpr double kFirstRest = 15;        // seconds, after the first wrong year
    static constexpr double kGrowth = 4;            // each further wrong year in a row
    static constexpr double kLongestRest = 64 * 60; // from the fifth wrong year on

    explicit GateRest(engine::Engine& engine) : _engine(engine) {}
    GateRest(const GateRest&) = delete;
    GateRest& operator=(const GateRest&) = delete;

    static GateRest& Of(const engine::Engine& engine);

    // The rest that follows the n-th wrong year in a row (n from 1).
    static double RestAfter(int wrongInARow);

    // A wrong year: the gate rests from now.
    void Wrong();
    // A right year: no rest, and the count starts again.
    void Right();

    bool resting() const;
    // How far the rest has gone, 0 at its start to 1 at its end (1 when there is none).
    float Progress() const;
    int wrongInARow() const { return _wrongInARow; }

private:
    engine::Engine& _engine;
    int _wrongInARow = 0;
    double _restStart = 0, _restEnd = 0;
};

} // namespace barnlark
