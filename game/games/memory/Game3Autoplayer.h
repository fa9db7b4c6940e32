#pragma once
#include "framework/autoplay/Autoplayer.h"

#include "engine/Math.h"

#include <vector>

namespace engine {
struct Picture;
}

namespace barnlark {
class Chick;
}

namespace barnlark {

// Plays the memory game as a child with a good memory: it waits until every chick of the level has
// landed, touches a chick it has not seen yet, and remembers each picture it has seen on an open
// chick. When it knows where the partner of an open chick sits, or knows both chicks of a pair, it
// touches those; otherwise it tries one it has not seen. It can only learn a picture by opening the
// chick, so some tries go wrong, as they would for a child.
class Game3Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    struct Memory {
        const Chick* chick = nullptr;
        const engine::Picture* picture = nullptr; // seen on this chick in this level, or none
        engine::Vec3 lastPosition;
        bool resting = false; // where it was one look ago: sitting in its place
    };

    // Kept between frames, so looking at the meadow allocates nothing once warm.
    std::vector<Chick*> _chicks;
    std::vector<Memory> _memory;
};

} // namespace barnlark
