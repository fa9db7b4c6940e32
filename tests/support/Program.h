#pragma once
// Runs the real `barnlark` program for end-to-end tests and reads what it leaves behind.
#include <cstddef>
#include <string>
#include <vector>

namespace barnlark::test {

struct ProgramRun {
    int exitCode = -1;
    std::string out;                // standard output (the scene dump)
    std::string err;                // standard error (warnings)
    std::vector<std::string> trace; // trace lines, when a trace was asked for
};

// Runs barnlark headless with `args` (no shell). A trace is written to a temporary file and read back
// when `withTrace` is set; an input script given as text is written to a temporary file.
ProgramRun RunProgram(std::vector<std::string> args, const std::string& inputScript = "",
                      bool withTrace = true);
// The window build on SDL's offscreen video driver and dummy sound (no display needed).
ProgramRun RunWindowProgram(std::vector<std::string> args, const std::string& inputScript = "");
// The window build as above, with a trace, sent `signal` once a line of its trace contains `waitFor`
// (or after 20 s).
ProgramRun RunWindowProgramUntilSignal(std::vector<std::string> args, const std::string& inputScript, int signal,
                                       const std::string& waitFor);
// As started where there is no display: DISPLAY, WAYLAND_DISPLAY and SDL's variables unset, the runtime
// folder (where a Wayland display would be found by its default name) an empty one, dummy sound.
// `headless` adds --headless.
ProgramRun RunWithoutDisplay(std::vector<std::string> args, bool headless, const std::string& runtimeFolder);

// The part of a trace line after "t=... frame=N ", e.g. "scene World".
std::string EventOf(const std::string& traceLine);
double TimeOf(const std::string& traceLine);
// Events of the trace in order, optionally only those starting with `prefix`.
std::vector<std::string> Events(const std::vector<std::string>& trace, const std::string& prefix = "");
// Where `event` first comes in `events` at or after `from`; events.size() when it does not.
std::size_t IndexOf(const std::vector<std::string>& events, const std::string& event, std::size_t from = 0);
// The last start or stop of the scene sound `name` among the first `end` events ("play scene NAME -"
// or "stop scene NAME"), empty when there is none: a looping sound whose last one is a start still
// plays there.
std::string LastPlayOrStop(const std::vector<std::string>& events, std::size_t end, const std::string& name);

// Where a trace breaks "the music is down under every spoken word": every word (a "play color N"
// line, or a "play scene NAME" line whose NAME is one of `sceneWords`) must come while the music is
// ducked ("music-duck V" with V <= 0.5 before it, not yet followed by "music-duck 1.000"), each
// restore at least `shortestWord` seconds after the last word, and the music up again at the end.
// Returns "" when all holds, else one line per break; `words` counts the words seen.
std::string MusicDownUnderEveryWord(const std::vector<std::string>& trace,
                                    const std::vector<std::string>& sceneWords, std::size_t& words,
                                    double shortestWord = 0.45);

// One object of a --dump-scene listing.
struct DumpedObject {
    std::string path, tag;
    bool active = false;
    float x = 0, y = 0, z = 0;
    std::string json; // the whole line
};
std::vector<DumpedObject> ParseDump(const std::string& out);

} // namespace barnlark::test
