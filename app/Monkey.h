#pragma once
#include "framework/autoplay/TouchDriver.h"

#include <random>

namespace engine {
class Engine;
}

namespace barnlark::app {

// A flood of random taps, drags and back-key presses anywhere on the screen, for soak runs: the game
// must take whatever a child's hands do without a crash. Seeded, so a failing run can be repeated.
class Monkey {
public:
    Monkey(unsigned seed, bool backKey) : _gen(seed), _backKey(backKey) {}
    void Feed(engine::Engine& engine, float dt);

    // What it has done so far, for the soak report.
    struct Counts {
        long taps = 0, drags = 0, backKeys = 0;
    };
    const Counts& counts() const { return _counts; }

private:
    Counts _counts;
    std::mt19937 _gen;
    bool _backKey;
    TouchDriver _fingers;
};

} // namespace barnlark::app
