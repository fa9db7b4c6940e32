// Game 5 through the real program: the autoplayer presses forty-five fruits over three levels as a
// child would and the app comes back to "World"; the back key leaves in the middle of a pour.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// The sounds of the scene that loop; every one of them must be silent when the scene ends.
const char* const kLooping[] = {"Main", "chicken-clucking", "rumble", "machine"};

TEST(Game5Program, AutoplayerPressesFortyFiveFruitsAndReturnsToWorld) {
    for (const char* seed : {"1", "6"}) {
        auto run = RunProgram({"--scene", "Game5", "--autoplay", "--seconds", "900", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto events = Events(run.trace);
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game5", "scene Loading", "scene World"}))
            << "seed " << seed;
        EXPECT_LT(TimeOf(run.trace.back()), 480) << "a few minutes of play";

        // Every accepted fruit is one pressing: the hum starts once per fruit, 45 in all.
        EXPECT_EQ(Events(run.trace, "play scene machine").size(), 45u) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene waterpour").size(), 45u) << "seed " << seed;
        // 15 pop up, 15 fall and 15 go in, in each of three levels.
        EXPECT_EQ(Events(run.trace, "play scene plop").size(), 135u) << "seed " << seed;
        EXPECT_TRUE(Events(run.trace, "play scene uhah").empty()) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene gulp").size(), 3u) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene applause").size(), 4u) << "seed " << seed;
        // The juicer and the glass come once and go once.
        EXPECT_EQ(Events(run.trace, "play scene bombwhistle").size(), 1u);
        EXPECT_EQ(Events(run.trace, "play scene springy").size(), 1u);
        EXPECT_EQ(Events(run.trace, "play scene air").size(), 1u);
        EXPECT_EQ(Events(run.trace, "play scene thud").size(), 2u) << "the landing and the puff";

        // The rhythm of the game: three visits, each drink followed by its applause, then the puffs
        // of the juicer and the glass and the last applause.
        std::vector<std::string> rhythm;
        for (const auto& e : events)
            for (const char* name : {"gulp", "applause", "air"})
                if (e == std::string("play scene ") + name + " -") rhythm.push_back(name);
        EXPECT_EQ(rhythm, (std::vector<std::string>{"gulp", "applause", "gulp", "applause", "gulp",
                                                    "applause", "air", "applause"}))
            << "seed " << seed;

        const std::size_t loading = IndexOf(events, "scene Loading");
        ASSERT_LT(loading, events.size());
        EXPECT_EQ(events[loading - 1], "stop scene Main");
        for (const char* name : kLooping) {
            const std::string last = LastPlayOrStop(events, loading, name);
            EXPECT_TRUE(last.empty() || last.rfind("stop", 0) == 0)
                << name << " still plays when the game ends";
        }
    }
}

TEST(Game5Program, BackKeyInTheMiddleOfAPourLeavesAtOnceAndSilently) {
    // With seed 1 the first fruit goes in at 8.65 seconds: at 11 the juicer rumbles and pours.
    auto run = RunProgram({"--scene", "Game5", "--autoplay", "--seconds", "20", "--seed", "1"},
                          "11.0 key-down escape\n11.1 key-up escape\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "scene "),
              (std::vector<std::string>{"scene Game5", "scene Loading", "scene World"}));
    double loadingAt = -1;
    bool pouring = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") {
            loadingAt = TimeOf(line);
            break;
        }
        if (e.rfind("play scene waterpour", 0) == 0) pouring = true;
    }
    ASSERT_TRUE(pouring) << "the key should come while the juice pours";
    EXPECT_NEAR(loadingAt, 11.0, 0.05) << "the back key leaves in the frame it goes down";
    EXPECT_EQ(Events(run.trace, "scene World").size(), 1u);
    bool after = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") after = true;
        // Only the farm's own music starts after the game has been left.
        if (after && e.rfind("play scene", 0) == 0) {
            EXPECT_EQ(e, "play scene Main -") << "after leaving";
        }
    }
}

} // namespace
} // namespace barnlark::test
