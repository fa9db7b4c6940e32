#pragma once
#include "framework/autoplay/Autoplayer.h"

namespace barnlark {

// Plays Game 9 as a careful child: once the pattern has been shown, it looks at the place that one
// period back from the next free place shows, picks a fruit of that picture from the tree and carries
// it to the next place. It carries the fruit down between the fruits below it first, so that the
// finger never sweeps another fruit along, and never lets go anywhere but on the next place.
class Game9Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;
};

} // namespace barnlark
