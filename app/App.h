#pragma once
#include "Options.h"

#include <iosfwd>

namespace barnlark::app {

// Builds the engine for the chosen backend, runs the frame loop until the window closes, the game
// quits, the time limit is reached or the autoplayer is back in "World", then writes the screenshot
// and the scene dump. Returns the process exit code.
int Run(const Options& options, std::ostream& out, std::ostream& err);

} // namespace barnlark::app
