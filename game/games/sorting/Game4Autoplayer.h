#pragma once
#include "framework/autoplay/Autoplayer.h"

#include <vector>

namespace barnlark {
class Balloon;
class Game4Manager;
} // namespace barnlark

namespace barnlark {

// Plays Game 4 as a patient child: whatever lies on the grass is sorted first, each item dragged into
// the tub that shows its icon; with the grass empty it pops a balloon, but only while a tub still waits
// for items, and never one near the exit button. It never lets an item go over a wrong tub.
class Game4Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    bool PopABalloon(engine::Engine& engine, const Game4Manager& manager, TouchDriver& fingers);

    // Kept between frames, so looking at the scene allocates nothing once warm.
    std::vector<Balloon*> _balloons;
};

} // namespace barnlark
