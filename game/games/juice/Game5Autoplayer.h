#pragma once
#include "framework/autoplay/Autoplayer.h"

#include <vector>

namespace barnlark {
class Fruit;
class FruitManager;
} // namespace barnlark

namespace barnlark {

// Plays Game 5 as a patient child: when no fruit is on its way down or on the ground, it touches a
// fruit on the tree; when the fruit has landed, it looks at it and drags it into the opening that the
// fruit belongs in. It never lets a fruit go anywhere else, so no "uhah" is ever heard.
class Game5Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    std::vector<Fruit*> _fruits; // kept between frames, so looking allocates nothing once warm
};

} // namespace barnlark
