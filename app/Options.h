#pragma once
#include <optional>
#include <string>
#include <vector>

namespace barnlark::app {

// The command line of `barnlark`.
struct Options {
    std::string scene = "World";
    bool headless = false;
    double seconds = -1; // stop after this much game time (< 0: no limit)
    long frames = -1;    // stop after this many frames (< 0: no limit)
    float dt = -1;       // fixed frame time (< 0: real time in a window, 1/60 s headless)
    // The random generator's seed. Without --seed a run takes one from the system (clock and entropy)
    // and writes it in its trace's first line, so the run can be replayed with --seed.
    unsigned seed = 1;
    bool seedGiven = false;
    std::string lang;        // stands for the device language
    std::string settingsDir; // folder of the settings store
    int screenWidth = 0, screenHeight = 0;
    // Full screen unless --window is given or a window size is asked for with --screen (--fullscreen
    // then still wins): started from the menu, the game fills the primary display.
    enum class WindowMode { Automatic, FullScreen, Window };
    WindowMode windowMode = WindowMode::Automatic;
    bool StartsFullScreen() const;
    bool mute = false;
    bool tapToMove = false;      // tap-then-tap for this run, as the corner can turn it on
    double windDownMinutes = -1; // play time for this run (0 off; < 0: as the corner set it)
    std::string inputFile;
    std::string traceFile;
    bool autoplay = false;
    bool monkey = false;        // random touches for soak runs
    bool monkeyBackKey = false; // ... including the back key
    bool untilLeft = false;     // stop once the first scene has given way to another (Loading aside)
    bool stats = false;         // print the window's picture counters at the end
    std::string screenshot;
    bool dumpScene = false;
    bool checkContent = false;
    std::string assets; // content folder (default: found beside the program, see FindAssetFolder)
    std::string renderDriver;
    bool help = false;
    bool version = false;
};

// A seed from the system's entropy and the clock, different at every call.
unsigned SystemSeed();

// Parses argv; returns an error message for a bad option.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out);
const char* UsageText();
// "barnlark VERSION" and a newline, the version being the project's.
const char* VersionText();

} // namespace barnlark::app
