#pragma once

#include <string>

namespace barnlark::app {

// The device's local calendar, the same for the window and the browser: the gate's year and the
// wind-down's day.
struct LocalClock {
    static int Year();
    static std::string Date(); // YYYY-MM-DD, or empty when the clock cannot say
};

} // namespace barnlark::app
