#pragma once
#include "Autoplayer.h"

#include <vector>

namespace barnlark {
class Droppable;
}

namespace barnlark::app {

// Plays Game 10 as a patient child: once the three copies of a picture lie on the ground, it takes
// one that can be dragged and carries it onto the chick it belongs to, so no copy ever goes to the
// wrong chick. It looks only at what lies on the ground and where the chicks stand.
class Game10Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    std::vector<Droppable*> _droppables; // kept between frames: looking allocates nothing once warm
};

} // namespace barnlark::app
