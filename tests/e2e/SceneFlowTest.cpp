// The program end to end, headless: touches and keys in, trace lines out.
#include "Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace barnlark::test {
namespace {

// The events come back without their times, so the tests can compare the whole list in order: a
// scene that is missing, repeated or out of turn fails them.
std::vector<std::string> Scenes(const ProgramRun& run) {
    return Events(run.trace, "scene ");
}

// Where the first active object carrying a component of `type` (with `field` == `value`, when given)
// is at the end of a run.
std::optional<DumpedObject> FindInDump(const std::string& out, const std::string& type,
                                       const std::string& field = "", const std::string& value = "") {
    // Dump order decides between several matches, and an inactive object is passed over even when
    // its component fits.
    for (auto& o : ParseDump(out)) {
        if (!o.active) continue;
        auto j = nlohmann::json::parse(o.json);
        // The json is not const, so an object without "components" gets a null there, which loops
        // zero times instead of throwing.
        for (auto& c : j["components"]) {
            if (c.value("type", "") != type) continue;
            // The field must be present and equal as a whole string: asking for "Game1" does not
            // find a button whose sceneName is "Game10". With no field given, the type alone
            // decides.
            if (!field.empty() && (!c.contains(field) || c[field] != value)) continue;
            return o;
        }
    }
    return std::nullopt;
}

// Script lines for one tap, sent both as a touch and as the pointer. At 0.5 s it begins on
// "0.5000" and lifts on "0.6000", with the two ends carrying no position.
std::string Tap(double at, float x, float y) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "%.4f touch-began %g %g\n%.4f press %g %g\n%.4f touch-ended\n%.4f release\n", at, x, y, at,
                  x, y, at + 0.1, at + 0.1);
    return line;
}

TEST(SceneFlow, EntryButtonOpensTheGameThroughLoadingAndTheGameComesBack) {
    // A short first run shows where the buttons are. Their positions are tapped at 0.5 s of the
    // later runs, so a button must stay where it stood at frame 3.
    auto world = RunProgram({"--frames", "3", "--dump-scene"}, "", false);
    ASSERT_EQ(world.exitCode, 0) << world.err;
    for (int n : {2, 10}) {
        const std::string game = "Game" + std::to_string(n);
        auto button = FindInDump(world.out, "EnterSceneButton", "sceneName", game);
        ASSERT_TRUE(button) << "no entry button for " << game;
        // In the game, the back key brings the child home.
        auto run = RunProgram({"--seconds", "30"},
                              Tap(0.5, button->x, button->y) + "8 key-down escape\n8.2 key-up escape\n");
        // The key comes 7.5 s after the tap. The game has to be up by then, or the key would be
        // pressed in an earlier scene and the list of scenes would differ.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> expected = {"scene World", "scene Loading", "scene " + game,
                                                   "scene Loading", "scene World"};
        EXPECT_EQ(Scenes(run), expected) << game;
        // The tap arrives as touch and pointer alike, so the count also shows that it is answered
        // once, not twice.
        EXPECT_EQ(Events(run.trace, "play global click").size(), 2u) << game << ": the entry, then the exit";
    }
}

// Every game, played to its end by the built-in player as a child would, goes home and never quits.
TEST(SceneFlow, EveryGameComesBackToWorldUnderTheAutoplayer) {
    for (int n = 1; n <= 10; ++n) {
        const std::string game = "Game" + std::to_string(n);
        // The 3600 s are a ceiling for the slowest game; one still unfinished by then lacks the
        // last two scenes.
        auto run = RunProgram({"--scene", game, "--autoplay", "--seconds", "3600"});
        ASSERT_EQ(run.exitCode, 0) << game << ": " << run.err;
        const std::vector<std::string> expected = {"scene " + game, "scene Loading", "scene World"};
        EXPECT_EQ(Scenes(run), expected) << game;
        EXPECT_TRUE(Events(run.trace, "quit").empty()) << game;
    }
}

TEST(SceneFlow, BackKeyInAGameReturnsToWorldAndDoesNotQuit) {
    auto run = RunProgram({"--scene", "Game4", "--seconds", "8"}, "1.0 key-down escape\n1.5 key-up escape\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {"scene Game4", "scene Loading", "scene World"};
    EXPECT_EQ(Scenes(run), expected);
    EXPECT_TRUE(Events(run.trace, "quit").empty());
}

TEST(SceneFlow, BackKeyInWorldQuitsInAWindow) {
    // The window matters: in full screen the same key on the farm opens the gate instead. No
    // key-up is sent, so the press alone must quit.
    auto run = RunProgram({"--window", "--seconds", "5"}, "1.0 key-down escape\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "quit").size(), 1u);
    // The last trace line stands for the end of the run, which would otherwise have gone on to 5
    // s.
    EXPECT_LT(TimeOf(run.trace.back()), 2.0) << "the program should stop once it quits";
}

TEST(SceneFlow, StartingAtLoadingLoadsWorld) {
    auto run = RunProgram({"--scene", "Loading", "--seconds", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {"scene Loading", "scene World"};
    EXPECT_EQ(Scenes(run), expected);
}

TEST(SceneFlow, TouchedBalloonPopsOnTheGlobalCatalogue) {
    // Find a balloon at some frame, then touch that spot one frame later in a run with the same seed.
    const int frame = 240;
    // The same seed makes the balloons fly alike in both runs, so a place seen in this one holds
    // in the next.
    auto look = RunProgram(
        {"--scene", "Balloons", "--seed", "7", "--frames", std::to_string(frame), "--dump-scene"}, "", false);
    ASSERT_EQ(look.exitCode, 0) << look.err;
    auto balloon = FindInDump(look.out, "Balloon");
    ASSERT_TRUE(balloon) << "no balloon on screen after " << frame << " frames";
    // Frame 240 at 60 frames a second is 4.0 s, and the 60 frames added leave the pop a second to
    // reach the trace.
    auto run = RunProgram({"--scene", "Balloons", "--seed", "7", "--frames", std::to_string(frame + 60)},
                          Tap(frame / 60.0, balloon->x, balloon->y));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Events(run.trace, "play global balloon").empty());
}

TEST(SceneFlow, SameSeedAndInputGiveTheSameTraceByteForByte) {
    const std::string input = Tap(0.5, 0, 0) + Tap(2.0, -5, -2) + "3.0 key-down escape\n";
    auto a = RunProgram({"--scene", "Balloons", "--seed", "3", "--seconds", "6"}, input);
    auto b = RunProgram({"--scene", "Balloons", "--seed", "3", "--seconds", "6"}, input);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // Two empty traces would be equal too, so the comparison counts only once something was
    // written.
    EXPECT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);
}

TEST(Program, RejectsUnknownSceneAndBadScript) {
    EXPECT_EQ(RunProgram({"--scene", "Nowhere", "--frames", "1"}, "", false).exitCode, 2);
    auto bad = RunProgram({"--frames", "1"}, "1 wiggle 1 2\n", false);
    EXPECT_EQ(bad.exitCode, 2);
    // The error must name the script line at fault, here the first and only one.
    EXPECT_NE(bad.err.find(":1:"), std::string::npos) << bad.err;
}

} // namespace
} // namespace barnlark::test

namespace barnlark::test {
namespace {

// The dump shows the objects that survive scene changes too, each marked as app-wide, and only those.
TEST(SceneDump, ListsTheAppWideObjectsMarkedAsSuch) {
    auto run = RunProgram({"--frames", "3", "--dump-scene"}, "", false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int appWide = 0, sceneObjects = 0;
    bool globalAudio = false;
    for (auto& o : ParseDump(run.out)) {
        const auto j = nlohmann::json::parse(o.json);
        // An object without the mark counts as the scene's own.
        if (j.value("appWide", false)) {
            ++appWide;
            globalAudio |= o.path == "GlobalAudio";
        } else {
            ++sceneObjects;
            EXPECT_NE(o.path, "GlobalAudio") << "the global catalogue is not World's own";
        }
    }
    EXPECT_TRUE(globalAudio);
    // Marking everything as app-wide would satisfy the check on GlobalAudio, but not this one.
    EXPECT_GT(sceneObjects, appWide);
}

} // namespace
} // namespace barnlark::test
