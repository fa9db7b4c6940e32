// Game 1 through the real program: the autoplayer plays all three levels as a child would and the app
// comes back to "World"; the back key leaves in the middle of play at once.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// The sounds of the scene that loop; every one of them must be silent when the scene ends.
const char* const kLooping[] = {"MainTheme", "chicken-clucking", "chick1", "chick2", "chick3"};

TEST(Game1Program, AutoplayerPlaysThreeLevelsAndReturnsToWorld) {
    for (const char* seed : {"3", "8"}) {
        auto run = RunProgram({"--scene", "Game1", "--autoplay", "--seconds", "900", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto events = Events(run.trace);
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game1", "scene Loading", "scene World"}))
            << "seed " << seed;
        EXPECT_LT(TimeOf(run.trace.back()), 600) << "the autoplayer should not dawdle";

        // Every egg into its nest at the first try: 27 plops, 27 spoken colours, never an "uhah".
        EXPECT_EQ(Events(run.trace, "play scene plop").size(), 27u) << "seed " << seed;
        EXPECT_TRUE(Events(run.trace, "play scene uhah").empty()) << "seed " << seed;
        const auto colours = Events(run.trace, "play color ");
        EXPECT_EQ(colours.size(), 27u) << "seed " << seed;
        std::map<std::string, int> perColour;
        for (const auto& c : colours)
            ++perColour[c];
        EXPECT_EQ(perColour.size(), 9u) << "seed " << seed << ": nine colours in a game";
        for (const auto& [colour, count] : perColour)
            EXPECT_EQ(count, 3) << colour;
        // Every spoken colour above the music.
        std::size_t words = 0;
        EXPECT_EQ(MusicDownUnderEveryWord(run.trace, {}, words), "") << "seed " << seed;
        EXPECT_EQ(words, 27u);

        // Applause after each level's eggs, bursts after each flight, and the last applause before the
        // balloons.
        std::vector<std::string> rhythm;
        for (const auto& e : events)
            if (e == "play scene applause -" || e == "play scene burst -") rhythm.push_back(e.substr(11));
        EXPECT_EQ(rhythm, (std::vector<std::string>{"applause -", "burst -", "applause -", "burst -",
                                                    "applause -", "burst -", "applause -"}))
            << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene springy").size(), 9u) << "three nests land in each level";
        EXPECT_EQ(Events(run.trace, "stop scene chick1").size(), 3u) << "the peeping stops with every flight";

        // The music fades out before the scene ends, and no looping sound outlives the scene.
        const std::size_t loading = IndexOf(events, "scene Loading");
        ASSERT_LT(loading, events.size());
        EXPECT_EQ(events[loading - 1], "stop scene MainTheme");
        for (const char* name : kLooping) {
            const std::string last = LastPlayOrStop(events, loading, name);
            EXPECT_TRUE(last.empty() || last.rfind("stop", 0) == 0)
                << name << " still plays when the game ends";
        }
        for (std::size_t i = loading; i < events.size(); ++i)
            for (const char* name : kLooping)
                EXPECT_NE(events[i], std::string("play scene ") + name + " -")
                    << "after the game: " << events[i];
    }
}

TEST(Game1Program, BackKeyInTheMiddleOfPlayLeavesAtOnce) {
    // At 12.9 seconds a hen is on her way and a chick has just begun to peep.
    auto run = RunProgram({"--scene", "Game1", "--autoplay", "--seconds", "20", "--seed", "3"},
                          "12.9 key-down escape\n13.0 key-up escape\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "scene "),
              (std::vector<std::string>{"scene Game1", "scene Loading", "scene World"}));
    double loadingAt = -1;
    bool peeping = false, clucking = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") {
            loadingAt = TimeOf(line);
            break;
        }
        if (e.rfind("play scene chick1", 0) == 0) peeping = true;
        if (e.rfind("play scene chicken-clucking", 0) == 0) clucking = true;
        if (e == "stop scene chicken-clucking") clucking = false;
    }
    ASSERT_TRUE(peeping && clucking) << "the key should come while the yard is busy";
    EXPECT_NEAR(loadingAt, 12.9, 0.05) << "the back key leaves in the frame it goes down";
    // Nothing of the game sounds again once it has been left: its sources end with its scene.
    bool after = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") after = true;
        if (!after) continue;
        for (const char* name : kLooping)
            EXPECT_NE(e, std::string("play scene ") + name + " -") << "after leaving: " << e;
        EXPECT_NE(e.rfind("play color", 0), 0u) << "after leaving: " << e;
    }
}

} // namespace
} // namespace barnlark::test
