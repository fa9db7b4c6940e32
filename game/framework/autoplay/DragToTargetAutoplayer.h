#pragma once
#include "framework/autoplay/Autoplayer.h"

#include <vector>

namespace barnlark {
class Droppable;
}

namespace barnlark {

// Plays a game whose every piece has one place of its own (the picture game's icons, the sizes
// game's copies) as a patient child: it looks for a moment, then carries the first piece that can be
// dragged onto its own drop target, so nothing ever goes to a wrong place. It sees only the pieces
// that are shown and where their targets are.
class DragToTargetAutoplayer : public Autoplayer {
public:
    DragToTargetAutoplayer(float lookSeconds, float dragSeconds)
        : _lookSeconds(lookSeconds), _dragSeconds(dragSeconds) {}
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    float _lookSeconds;
    float _dragSeconds;
    std::vector<Droppable*> _droppables; // kept between frames: looking allocates nothing once warm
};

} // namespace barnlark
