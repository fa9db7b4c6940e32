// Game 6 through the real program: the autoplayer drags all twenty-four icons onto their place holders
// and the app comes back to "World"; the back key leaves in the middle of a stage with nothing left
// sounding.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

TEST(Game6Program, AutoplayerCompletesThePictureAndReturnsToWorld) {
    for (const char* seed : {"1", "4"}) {
        auto run = RunProgram({"--scene", "Game6", "--autoplay", "--seconds", "900", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game6", "scene Loading", "scene World"}))
            << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene springy").size(), 24u) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene bell").size(), 8u) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene jump").size(), 24u) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene applause").size(), 1u) << "seed " << seed;
        EXPECT_TRUE(Events(run.trace, "play scene uhah").empty()) << "seed " << seed;
        // The animals: one peep and one cluck as they appear, splashes and croaks from their animations.
        EXPECT_EQ(Events(run.trace, "play scene chick -").size(), 1u);
        EXPECT_EQ(Events(run.trace, "play scene chicken-clucking").size(), 1u);
        EXPECT_FALSE(Events(run.trace, "play scene splash").empty());
        EXPECT_FALSE(Events(run.trace, "play scene frog").empty());
        const auto events = Events(run.trace);
        const auto loading = std::find(events.begin(), events.end(), "scene Loading");
        ASSERT_NE(loading, events.end());
        EXPECT_EQ(*(loading - 1), "stop scene Main") << "the music fades out before the scene ends";
    }
}

TEST(Game6Program, BackKeyInTheMiddleOfAStageLeavesAtOnce) {
    // At 40 seconds the fourth stage's icons wait in the notifier, the fish leaps on the pond.
    auto run = RunProgram({"--scene", "Game6", "--autoplay", "--seconds", "50", "--seed", "1"},
                          "40.0 key-down escape\n40.1 key-up escape\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "scene "),
              (std::vector<std::string>{"scene Game6", "scene Loading", "scene World"}));
    bool after = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") {
            EXPECT_NEAR(TimeOf(line), 40.0, 0.05);
            after = true;
        }
        if (after) {
            EXPECT_NE(e.rfind("play scene splash", 0), 0u) << "after leaving: " << e;
            EXPECT_NE(e.rfind("play scene frog", 0), 0u) << "after leaving: " << e;
            EXPECT_NE(e.rfind("play scene bell", 0), 0u) << "after leaving: " << e;
        }
    }
}

} // namespace
} // namespace barnlark::test
