// The ways out of the game through the real program, headless: full screen (the default) the door, the
// back key on the farm, the window's close and F11 open the birth-year gate and quit (or leave full
// screen) only past it; in a window the door and the back key quit at once. A launch without --seed
// lays the keypad out anew and says its seed first in the trace; a seed replays the run byte for byte.
// Random play finds no way past the gate, and a window that loses the focus pauses the game.
#include "Program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

const std::string kStore = "open-url https://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark";
constexpr float kDoorX = 8.7f, kDoorY = 4.5f, kStoreX = 4.7f, kStoreY = 4.55f;

std::string TapLine(double at, float x, float y) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%.3f touch-began %g %g\n%.3f press %g %g\n%.3f touch-ended\n%.3f release\n", at, x, y, at,
                  x, y, at + 0.1, at + 0.1);
    return line;
}

std::string Line(double at, const std::string& event) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f ", at);
    return time + event + "\n";
}

const DumpedObject* ObjectAt(const std::vector<DumpedObject>& dump, const std::string& path) {
    for (const auto& o : dump)
        if (o.path == path) return &o;
    return nullptr;
}

// Where the run's shuffle put each digit key of the open gate: "x y" by digit.
std::map<char, std::string> Keypad(const std::vector<DumpedObject>& dump) {
    std::map<char, std::string> keys;
    for (char d = '0'; d <= '9'; ++d)
        if (const DumpedObject* key = ObjectAt(dump, std::string("AgeGate/Keypad/Key") + d); key && key->active)
            keys[d] = std::to_string(key->x) + " " + std::to_string(key->y);
    return keys;
}

bool GateOpen(const std::vector<DumpedObject>& dump) {
    const DumpedObject* gate = ObjectAt(dump, "AgeGate");
    return gate && gate->active;
}

std::vector<std::string> Without(std::vector<std::string> trace, std::size_t first) {
    trace.erase(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(first));
    return trace;
}

TEST(Seed, TwoLaunchesWithoutOneLayTheKeypadOutAnewAndTheSeedWrittenFirstReplaysTheRun) {
    const std::string openStore = TapLine(0.5, kStoreX, kStoreY);
    auto first = RunProgram({"--seconds", "1", "--dump-scene"}, openStore);
    auto second = RunProgram({"--seconds", "1", "--dump-scene"}, openStore);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_FALSE(first.trace.empty());
    ASSERT_FALSE(second.trace.empty());
    const std::string seedLine = EventOf(first.trace[0]);
    ASSERT_EQ(seedLine.rfind("seed ", 0), 0u) << first.trace[0];
    EXPECT_NE(seedLine, EventOf(second.trace[0]));
    const auto keypad = Keypad(ParseDump(first.out));
    ASSERT_EQ(keypad.size(), 10u) << "the store button opened no gate";
    EXPECT_NE(keypad, Keypad(ParseDump(second.out))) << "the same keypad at two launches";

    auto replay = RunProgram({"--seconds", "1", "--dump-scene", "--seed", seedLine.substr(5)}, openStore);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(Keypad(ParseDump(replay.out)), keypad);
    EXPECT_EQ(replay.trace, Without(first.trace, 1)) << "a run given its seed writes no seed line";
}

TEST(Seed, AGivenSeedWritesTheSameTraceByteForByte) {
    const std::vector<std::string> args = {"--monkey", "--seconds", "300", "--seed", "5", "--mute"};
    auto a = RunProgram(args);
    auto b = RunProgram(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_GT(a.trace.size(), 50u);
    EXPECT_EQ(a.trace, b.trace);
}

struct WayOut {
    const char* name;
    std::string script;
};

std::vector<WayOut> WaysOut() {
    return {{"the door", TapLine(1.0, kDoorX, kDoorY)},
            {"the back key", Line(1.0, "key-down escape") + Line(1.1, "key-up escape")},
            {"the window's close", Line(1.0, "close-window")}};
}

TEST(Leaving, FullScreenEachWayOutOpensTheGateAndNothingQuits) {
    for (const WayOut& way : WaysOut()) {
        auto run = RunProgram({"--seconds", "3", "--dump-scene"}, way.script);
        ASSERT_EQ(run.exitCode, 0) << way.name << ": " << run.err;
        EXPECT_TRUE(Events(run.trace, "quit").empty()) << way.name;
        EXPECT_TRUE(GateOpen(ParseDump(run.out))) << way.name;
    }
}

TEST(Leaving, InAWindowEachWayOutQuitsAtOnce) {
    for (const WayOut& way : WaysOut()) {
        auto run = RunProgram({"--window", "--seconds", "5"}, way.script);
        ASSERT_EQ(run.exitCode, 0) << way.name << ": " << run.err;
        ASSERT_EQ(Events(run.trace, "quit").size(), 1u) << way.name;
        EXPECT_LT(TimeOf(run.trace.back()), 1.5) << way.name << ": the program should stop once it quits";
    }
}

// The gate opened by `opener` at 0.5 s (with seed 7), then `year` typed on its keys, a key every 0.3 s
// from 1 s on; `after` follows from `afterAt` on.
std::vector<std::string> TypedPast(const std::string& opener, const std::string& year, const std::string& after = "",
                                   std::vector<std::string> options = {}) {
    options.insert(options.end(), {"--seed", "7"});
    std::vector<std::string> look = options;
    look.insert(look.end(), {"--seconds", "1", "--dump-scene"});
    auto shown = RunProgram(look, opener, false);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    const auto keypad = Keypad(ParseDump(shown.out));
    EXPECT_EQ(keypad.size(), 10u) << "no gate after " << opener;
    std::string script = opener;
    double at = 1.0;
    for (char d : year) {
        auto key = keypad.find(d);
        if (key == keypad.end()) return {};
        float x = 0, y = 0;
        std::sscanf(key->second.c_str(), "%f %f", &x, &y);
        script += TapLine(at, x, y);
        at += 0.3;
    }
    script += after;
    options.insert(options.end(), {"--seconds", "6"});
    auto run = RunProgram(options, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.trace;
}

TEST(Leaving, AGrownUpsYearLetsTheDoorQuit) {
    EXPECT_EQ(Events(TypedPast(TapLine(0.5, kDoorX, kDoorY), "1980"), "quit").size(), 1u);
    EXPECT_TRUE(Events(TypedPast(TapLine(0.5, kDoorX, kDoorY), "2020"), "quit").empty());
}

TEST(Leaving, F11LeavesFullScreenForAGrownUpOnlyAndTheWindowThenQuitsPlainly) {
    const std::string f11 = Line(0.5, "key-down f11") + Line(0.6, "key-up f11");
    const std::string escapeLater = Line(4.0, "key-down escape") + Line(4.1, "key-up escape");
    auto passed = Events(TypedPast(f11, "1980", escapeLater));
    const std::vector<std::string> expected = {"fullscreen off", "quit"};
    std::vector<std::string> leaving;
    for (const std::string& e : passed)
        if (e == "fullscreen off" || e == "quit") leaving.push_back(e);
    EXPECT_EQ(leaving, expected);

    auto refused = TypedPast(f11, "2020", escapeLater);
    EXPECT_TRUE(Events(refused, "fullscreen").empty());
    EXPECT_TRUE(Events(refused, "quit").empty());
}

TEST(Leaving, F11InAWindowGoesFullScreenAtOnceAndTheDoorThenAsks) {
    auto run = RunProgram({"--window", "--seconds", "3", "--dump-scene"},
                          Line(0.5, "key-down f11") + Line(0.6, "key-up f11") + TapLine(1.0, kDoorX, kDoorY));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "fullscreen"), std::vector<std::string>{"fullscreen on"});
    EXPECT_TRUE(Events(run.trace, "quit").empty());
    EXPECT_TRUE(GateOpen(ParseDump(run.out)));
}

TEST(Leaving, TheWindowsCloseInAGameBringsTheChildHomeToTheGate) {
    auto run = RunProgram({"--scene", "Game3", "--seconds", "4", "--dump-scene"}, Line(1.0, "close-window"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Events(run.trace, "quit").empty());
    const std::vector<std::string> scenes = {"scene Game3", "scene Loading", "scene World"};
    EXPECT_EQ(Events(run.trace, "scene "), scenes);
    EXPECT_TRUE(GateOpen(ParseDump(run.out)));
}

// Seeds whose random play on the farm opened the store or privacy page within a minute or two while
// the gate took every year at once and the door quit at a tap.
TEST(Leaving, RandomPlayThatOnceGotPastTheGateOpensNothingAndNeverQuits) {
    int rests = 0;
    for (const char* seed : {"207", "385", "520", "530"}) {
        auto run = RunProgram({"--monkey", "--seconds", "600", "--seed", seed, "--mute"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Events(run.trace, "open-url").empty()) << "seed " << seed;
        EXPECT_TRUE(Events(run.trace, "quit").empty()) << "seed " << seed;
        rests += static_cast<int>(Events(run.trace, "gate-rest").size());
    }
    EXPECT_GT(rests, 0) << "the monkey never gave the gate a year";
}

TEST(Leaving, AnHourOfRandomPlayPassesNoGate) {
    auto run = RunProgram({"--monkey", "--seconds", "3600", "--seed", "41", "--mute"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Events(run.trace, "open-url").empty());
    EXPECT_TRUE(Events(run.trace, "quit").empty());
    EXPECT_GE(Events(run.trace, "gate-rest").size(), 3u);
}

// The monkey's report gives the game time played: a pause takes none of it.
double GameSecondsPlayed(const ProgramRun& run) {
    const auto at = run.err.find("monkey: ");
    if (at == std::string::npos) return -1;
    const auto in = run.err.find(" in ", at);
    return in == std::string::npos ? -1 : std::stod(run.err.substr(in + 4));
}

TEST(Pause, FocusLostOrMinimisedPausesTheGameUntilItComesBack) {
    const std::pair<const char*, const char*> cases[] = {{"focus-lost", "focus-gained"}, {"minimised", "restored"}};
    for (auto [away, back] : cases) {
        auto run = RunProgram({"--monkey", "--seconds", "6", "--seed", "3"}, Line(1.0, away) + Line(3.0, back));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NEAR(GameSecondsPlayed(run), 4.0, 0.02) << away;
        const auto events = Events(run.trace);
        const std::size_t pause = IndexOf(events, "pause");
        ASSERT_LT(pause, events.size()) << away;
        EXPECT_LT(IndexOf(events, "resume", pause), events.size()) << away;
        for (const std::string& line : run.trace) {
            if (EventOf(line) != "pause" && EventOf(line) != "resume") continue;
            EXPECT_NEAR(TimeOf(line), 1.0, 0.02) << away << ": game time moved while paused: " << line;
        }
    }
}

} // namespace
} // namespace barnlark::test
