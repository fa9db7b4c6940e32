// Game 10 through the real program: the autoplayer gives all thirty-three copies to their chicks by
// dragging them, and the app comes back to "World"; the back key leaves in the middle of a level.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

TEST(Game10Program, AutoplayerGivesEveryCopyToItsChickAndReturnsToWorld) {
    for (const char* seed : {"1", "6"}) {
        auto run = RunProgram({"--scene", "Game10", "--autoplay", "--seconds", "900", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game10", "scene Loading", "scene World"}))
            << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene springy").size(), 33u) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene applause").size(), 1u) << "seed " << seed;
        EXPECT_TRUE(Events(run.trace, "play scene uhah").empty()) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene falling").size(), 1u + 33u) << "the chicks, then every copy";
        const auto events = Events(run.trace);
        const auto loading = std::find(events.begin(), events.end(), "scene Loading");
        ASSERT_NE(loading, events.end());
        EXPECT_EQ(*(loading - 1), "stop scene Main") << "the music fades out before the scene ends";
        EXPECT_GT(TimeOf(run.trace.back()), 120) << "a few minutes of play, not a rush";
    }
}

TEST(Game10Program, BackKeyInTheMiddleOfALevelLeavesAtOnce) {
    // At 9 seconds the second copy of the first level is on its way down.
    auto run = RunProgram({"--scene", "Game10", "--autoplay", "--seconds", "20", "--seed", "1"},
                          "9.0 key-down escape\n9.1 key-up escape\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "scene "),
              (std::vector<std::string>{"scene Game10", "scene Loading", "scene World"}));
    bool after = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") {
            EXPECT_NEAR(TimeOf(line), 9.0, 0.05);
            after = true;
        }
        if (after) {
            EXPECT_EQ(e.rfind("play scene falling", 0), std::string::npos) << "after leaving: " << e;
        }
    }
}

} // namespace
} // namespace barnlark::test
