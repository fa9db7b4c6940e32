#pragma once
#include "framework/autoplay/Autoplayer.h"

#include <vector>

namespace barnlark {
class Balloon;
} // namespace barnlark

namespace barnlark {

// Plays Game 2 as an attentive child: it looks at the sign, remembers the colour it shows (also after
// the sign has faded), and taps balloons of that colour while they are in view, one at a time with a
// short pause after each tap. Balloons of other colours are left alone.
class Game2Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    int _wanted = -1;
    // Kept between frames, so looking at the sky allocates nothing once warm.
    std::vector<Balloon*> _balloons;
};

} // namespace barnlark
