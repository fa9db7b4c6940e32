// Game 9 through the real program: the autoplayer continues every pattern of the seventeen levels by
// touch as a child would and the app comes back to "World"; the back key leaves while the bunny hops.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// The sounds of the scene that loop; none may sound on once the scene has ended.
const char* const kLooping[] = {"Main", "bite", "springy-loop"};

TEST(Game9Program, AutoplayerContinuesSeventeenPatternsAndReturnsToWorld) {
    for (const char* seed : {"1", "6"}) {
        auto run = RunProgram({"--scene", "Game9", "--autoplay", "--seconds", "900", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto events = Events(run.trace);
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game9", "scene Loading", "scene World"}))
            << "seed " << seed;
        EXPECT_LT(TimeOf(run.trace.back()), 600) << "the autoplayer should not dawdle";

        // 10 + 10 + 10 + 9 + 9 + 9 + 7 × 8 + 4 × 7 places filled, 2 × 3 + 3 × 3 + 4 × 7 + 5 × 4 shown,
        // never a wrong fruit; an applause for every row and one before the balloons.
        EXPECT_EQ(Events(run.trace, "play scene jump").size(), 141u) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene springy -").size(), 63u) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene applause").size(), 18u) << "seed " << seed;
        EXPECT_TRUE(Events(run.trace, "play scene uhah").empty()) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene plop").size(), 17u * 15) << "the whole tree in every level";

        // Each level: applause, the crossing with its two sounds, their end and the burst at once.
        std::vector<std::string> rhythm;
        for (const auto& e : events)
            if (e == "play scene applause -" || e == "play scene bite -" || e == "stop scene bite" ||
                e == "play scene air -")
                rhythm.push_back(e);
        std::vector<std::string> expected;
        for (int level = 0; level < 17; ++level)
            expected.insert(expected.end(), {"play scene applause -", "play scene bite -", "stop scene bite",
                                             "play scene air -"});
        expected.push_back("play scene applause -");
        EXPECT_EQ(rhythm, expected) << "seed " << seed;

        // The music fades out before the scene ends, and no looping sound outlives the scene.
        const std::size_t loading = IndexOf(events, "scene Loading");
        ASSERT_LT(loading, events.size());
        EXPECT_EQ(events[loading - 1], "stop scene Main");
        for (const char* name : kLooping)
            EXPECT_TRUE(LastPlayOrStop(events, loading, name).rfind("stop", 0) == 0)
                << name << " still plays when the game ends";
    }
}

TEST(Game9Program, BackKeyWhileTheBunnyHopsLeavesAtOnce) {
    // With seed 1 the first row is full at 17.5 s; the bunny hops from 19.5 s to 23.5 s.
    auto run = RunProgram({"--scene", "Game9", "--autoplay", "--seconds", "30", "--seed", "1"},
                          "21.0 key-down escape\n21.1 key-up escape\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "scene "),
              (std::vector<std::string>{"scene Game9", "scene Loading", "scene World"}));
    double loadingAt = -1;
    bool hopping = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") {
            loadingAt = TimeOf(line);
            break;
        }
        if (e == "play scene springy-loop -") hopping = true;
        if (e == "stop scene springy-loop") hopping = false;
    }
    ASSERT_TRUE(hopping) << "the key should come while the bunny hops";
    EXPECT_NEAR(loadingAt, 21.0, 0.05) << "the back key leaves in the frame it goes down";
    bool after = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") after = true;
        if (!after) continue;
        for (const char* name :
             {"bite", "springy-loop", "air", "plop", "springy", "jump", "uhah", "applause"})
            EXPECT_NE(e, std::string("play scene ") + name + " -") << "after leaving: " << e;
    }
}

} // namespace
} // namespace barnlark::test
