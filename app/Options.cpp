/*
 * Turns the command line into an Options struct, and supplies the usage and version texts and a
 * seed for runs given none. ParseOptions walks the arguments once from left to right, writes each
 * setting straight into the caller's struct and stops at the first bad one with a message, so
 * settings before it are already stored; when an option is repeated, its last value wins.
 * StartsFullScreen weighs the window mode against the screen size, so it has to be asked after
 * parsing.
 */
#include "Options.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

namespace barnlark::app {

namespace {

// Succeeds only when the whole text is a number: "12ab" fails for both kinds. A whole number may
// already have been written to `out` by then, so a caller must not use it after a false.
// Floating-point values go through stod, which also takes "nan" and "inf"; the range checks are
// left to the caller.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            double v = std::stod(text, &used);
            if (used != text.size()) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // `ec` reports text that does not start with a number or one too large for the type; the
        // end pointer reports characters left over.
        return ec == std::errc() && end == text.data() + text.size();
    }
}

} // namespace

bool Options::StartsFullScreen() const {
    switch (windowMode) {
    case WindowMode::FullScreen: return true;
    case WindowMode::Window: return false;
    case WindowMode::Automatic: break;
    }
    // Without an explicit mode, a chosen size means a window: `--screen 1280x720` gives false.
    // Zero can only mean that no size was given, as ParseOptions accepts none below 64.
    return screenWidth == 0;
}

const char* UsageText() {
    return "usage: barnlark [options]\n"
           "  --scene NAME        first scene (default World)\n"
           "  --headless          no window, no sound device; fixed frame time\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --frames N          stop after N frames\n"
           "  --dt SEC            fixed frame time\n"
           "  --seed N            seed of the random generator (default: from the system)\n"
           "  --lang CODE         device language (two-letter code)\n"
           "  --settings DIR      folder of the settings store\n"
           "  --screen WxH        screen size in pixels\n"
           "  --fullscreen        fill the primary display (the default without --screen)\n"
           "  --window            play in a window\n"
           "  --mute              no sound\n"
           "  --wind-down MIN     the farm goes to sleep after MIN minutes of play (0: never)\n"
           "  --input FILE        scripted input: 'AT_SECONDS EVENT ARGS' per line\n"
           "  --trace FILE        event trace ('-' for standard output)\n"
           "  --autoplay          play the current game through synthetic touches\n"
           "  --tap-to-move       a tap lifts a piece and a tap on a place moves it there (this run)\n"
           "  --monkey            random taps and drags (soak runs); --monkey-back adds the back key\n"
           "  --until-left        stop once the first scene has given way to another\n"
           "  --stats             at the end, print the pictures rasterised, the textures held, the frames of\n"
           "                      play that waited for a picture and the longest frame\n"
           "  --screenshot FILE   save the last frame as PNG (window backend)\n"
           "  --dump-scene        print the active scene's objects as JSON lines at the end\n"
           "  --check-content     load every scene and template, report errors, exit\n"
           "  --assets DIR        content folder (default: ../share/barnlark beside the program)\n"
           "  --render-driver N   SDL render driver (software, opengl, ...)\n"
           "  --version           print the version and exit\n"
           "  --help, -h          print this text and exit\n";
}

unsigned SystemSeed() {
    // The entropy source alone would do where it is real; the clock keeps two launches apart where
    // it is not (an implementation may make it a fixed generator).
    std::random_device entropy;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The tick count is cast to 64 bits unsigned so that it splits cleanly into two 32-bit halves;
    // the sequence then mixes all four numbers into the one seed.
    std::seed_seq mix{entropy(), entropy(), static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32)};
    unsigned seed = 0;
    mix.generate(&seed, &seed + 1);
    return seed;
}

const char* VersionText() {
    // Adjacent literals are joined at compile time, so BARNLARK_VERSION must be defined as a
    // quoted string.
    return "barnlark " BARNLARK_VERSION "\n";
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound to the element, not to the index, so a message still names the option after
        // `value` has moved `i` on.
        const std::string& a = args[i];
        // Takes the next argument and steps past it, so the loop does not read it as an option. It
        // is taken whatever it looks like: after `--trace`, the word `--mute` is a file name.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        auto needs = [&](const char* what) { return "option " + a + " needs " + what; };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.windowMode = Options::WindowMode::FullScreen;
        else if (a == "--window")
            o.windowMode = Options::WindowMode::Window;
        else if (a == "--mute")
            o.mute = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--tap-to-move")
            o.tapToMove = true;
        else if (a == "--until-left")
            o.untilLeft = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--monkey")
            o.monkey = true;
        else if (a == "--monkey-back")
            o.monkey = o.monkeyBackKey = true;
        else if (a == "--dump-scene")
            o.dumpScene = true;
        else if (a == "--check-content")
            o.checkContent = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return needs("a scene name");
        } else if (a == "--lang") {
            if (!value(o.lang)) return needs("a language code");
        } else if (a == "--settings") {
            if (!value(o.settingsDir)) return needs("a folder");
        } else if (a == "--input") {
            if (!value(o.inputFile)) return needs("a file");
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return needs("a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return needs("a file");
        } else if (a == "--assets") {
            if (!value(o.assets)) return needs("a folder");
        } else if (a == "--render-driver") {
            if (!value(o.renderDriver)) return needs("a driver name");
        } else if (a == "--seconds") {
            if (!value(v) || !ParseNumber(v, o.seconds) || o.seconds < 0) return needs("seconds >= 0");
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return needs("a frame count >= 0");
        } else if (a == "--dt") {
            // Written as a negated range because comparisons with NaN are false: "nan" parses,
            // fails `o.dt > 0` and is refused.
            if (!value(v) || !ParseNumber(v, o.dt) || !(o.dt > 0 && o.dt <= 1))
                return needs("a frame time in (0, 1]");
        } else if (a == "--wind-down") {
            // Zero is a setting in its own right here, and AppRun::Start passes on any value from
            // 0 up.
            if (!value(v) || !ParseNumber(v, o.windDownMinutes) || !(o.windDownMinutes >= 0) ||
                o.windDownMinutes > 24 * 60)
                return needs("minutes from 0 to 1440");
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) return needs("a whole number");
            // Any number that parses is a valid seed, so no value could mark a missing one; the
            // flag tells AppRun::Start whether to replay this seed or draw its own.
            o.seedGiven = true;
        } else if (a == "--screen") {
            // A missing value and a missing 'x' both end as npos, which is tested before substr
            // uses it. For "1280x720", x is 4, so the parts are "1280" and "720"; each side must
            // lie from 64 to 16384.
            auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.screenWidth) ||
                !ParseNumber(v.substr(x + 1), o.screenHeight) || o.screenWidth < 64 || o.screenHeight < 64 ||
                o.screenWidth > 16384 || o.screenHeight > 16384)
                return needs("a size WxH");
        } else
            return "unknown option " + a;
    }
    return std::nullopt;
}

} // namespace barnlark::app
