#pragma once
#include "framework/autoplay/TouchDriver.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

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

    // What it has done so far, for the soak report: in all, and in each scene that was active when it
    // began an action (with the seconds it fed there), in the order in which the scenes came first.
    struct Counts {
        long taps = 0, drags = 0, backKeys = 0;
        double seconds = 0;
    };
    const Counts& counts() const { return _counts; }
    const std::vector<std::pair<std::string, Counts>>& byScene() const { return _byScene; }

private:
    Counts& SceneCounts(const std::string& scene);

    Counts _counts;
    std::vector<std::pair<std::string, Counts>> _byScene;
    std::mt19937 _gen;
    bool _backKey;
    TouchDriver _fingers;
};

} // namespace barnlark::app
