#pragma once
#include "framework/autoplay/Autoplayer.h"

#include <vector>

namespace barnlark {
class Chick8;
class Droppable;
} // namespace barnlark

namespace barnlark {

// Plays Game 8 as a patient child: it looks at a chick's bubble, finds on the grass a toy with the
// picture the chick wants, and drags it up to that chick, one toy at a time, until every chick has
// as many as its number. It never gives a chick more than it asks for, nor a toy of another kind.
class Game8Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    // Kept between frames, so looking at the meadow allocates nothing once warm.
    std::vector<Chick8*> _chicks;
    std::vector<Droppable*> _toys;
};

} // namespace barnlark
