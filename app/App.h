#pragma once
#include "Options.h"

#include <iosfwd>
#include <memory>

namespace engine {
class Engine;
}

namespace barnlark::app {

// Builds the engine for the chosen backend, runs the frame loop until the window closes, the game
// quits, the time limit is reached or the autoplayer is back in "World", then writes the screenshot
// and the scene dump. Returns the process exit code.
int Run(const Options& options, std::ostream& out, std::ostream& err);

// The same run a frame at a time, for hosts that own the frame loop (a browser page):
// Start, then Step once a frame until it returns false, then Finish for the exit code.
class AppRun {
public:
    AppRun(const Options& options, std::ostream& out, std::ostream& err);
    ~AppRun();
    // Builds everything and loads the first scene; false when the run ends before its first frame.
    bool Start();
    // One frame; false once the run is over (quit, window closed, time limit, autoplay done).
    bool Step();
    // Writes the end-of-run output; returns the process exit code.
    int Finish();
    // The running engine between Start and Finish, else nullptr.
    engine::Engine* engine() const;

private:
    struct State;
    const Options& _o;
    std::ostream& _out;
    std::ostream& _err;
    std::unique_ptr<State> _s;
    int _exitCode = 0;
    bool _started = false;
};

} // namespace barnlark::app
