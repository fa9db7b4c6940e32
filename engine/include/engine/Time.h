#pragma once
#include <cstdint>

namespace engine {

// Frame time, fed by the backend (real time in a window, a fixed step headless). Components read it;
// none reads a clock of its own.
struct Time {
    double now = 0;          // seconds since the app started
    float delta = 0;         // length of the current frame
    std::uint64_t frame = 0; // number of the current frame, from 1
};

} // namespace engine
