#pragma once
#include "framework/autoplay/Autoplayer.h"

#include <vector>

namespace barnlark {
class Egg;
class Nest;
} // namespace barnlark

namespace barnlark {

// Plays Game 1 as a patient child: it waits until an egg lies in the yard, looks at its colour, finds
// the nest of that colour and drags the egg into it. It never touches anything else, so no egg is
// ever let go in the wrong place.
class Game1Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    // Kept between frames, so looking at the yard allocates nothing once warm.
    std::vector<Egg*> _eggs;
    std::vector<Nest*> _nests;
};

} // namespace barnlark
