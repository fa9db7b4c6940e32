#pragma once
#include "Autoplayer.h"

#include <vector>

namespace barnlark {
class Droppable;
}

namespace barnlark::app {

// Plays Game 6 as a patient child: once the bubble shows its icons, it takes the first one and carries
// it onto the pale shape it belongs to, so no icon ever goes to the wrong place. It looks only at the
// icons in the bubble and the shapes in the farm.
class Game6Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    std::vector<Droppable*> _droppables; // kept between frames: looking allocates nothing once warm
};

} // namespace barnlark::app
