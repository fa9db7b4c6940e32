// Game 2 through the real program: the autoplayer pops balloons of the colours asked for, by touch
// only, until every hole of the garden holds a flower, and the app comes back to "World".
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

constexpr std::size_t kSpots = 30;

TEST(Game2Program, AutoplayerFillsTheGardenAndReturnsToWorld) {
    for (const char* seed : {"1", "6"}) {
        auto run = RunProgram({"--scene", "Game2", "--autoplay", "--seconds", "900", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game2", "scene Loading", "scene World"}))
            << "seed " << seed;
        const double end = TimeOf(run.trace.back());
        EXPECT_GT(end, 90) << "a game of a minute and a half or more";
        EXPECT_LT(end, 400) << "the autoplayer should not dawdle";

        const auto events = Events(run.trace);
        const std::size_t loading = static_cast<std::size_t>(
            std::find(events.begin(), events.end(), "scene Loading") - events.begin());
        ASSERT_LT(loading, events.size());
        std::vector<std::string> game(events.begin(), events.begin() + static_cast<long>(loading));
        auto count = [&](const std::string& prefix) {
            return std::count_if(game.begin(), game.end(),
                                 [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        };

        // One bell and one spoken colour per request; never red first, never the same twice running,
        // never brown.
        const auto bells = count("play scene bell -");
        EXPECT_GT(bells, 10);
        std::vector<std::string> colours;
        for (const auto& e : game)
            if (e.rfind("play color ", 0) == 0) colours.push_back(e.substr(11, e.find(' ', 11) - 11));
        EXPECT_EQ(static_cast<long>(colours.size()), bells) << "seed " << seed;
        // Every colour called above the music.
        std::size_t words = 0;
        EXPECT_EQ(MusicDownUnderEveryWord(run.trace, {}, words), "") << "seed " << seed;
        EXPECT_EQ(static_cast<long>(words), bells);
        ASSERT_FALSE(colours.empty());
        EXPECT_NE(colours.front(), "0");
        for (std::size_t i = 0; i < colours.size(); ++i) {
            EXPECT_NE(colours[i], "9");
            if (i > 0) {
                EXPECT_NE(colours[i], colours[i - 1]) << "request " << i;
            }
        }

        // Every hole one bean in two hops and one flower; nothing counted twice.
        EXPECT_EQ(count("play scene springy -"), static_cast<long>(kSpots)) << "seed " << seed;
        EXPECT_EQ(count("play scene plop -"), static_cast<long>(2 * kSpots)) << "seed " << seed;
        EXPECT_EQ(count("play scene grow -"), static_cast<long>(kSpots)) << "seed " << seed;
        EXPECT_EQ(count("play scene applause -"), 1);
        // The applause comes after the last flower has begun to grow, then the music fades and the
        // scene ends.
        std::size_t lastGrow = 0, applause = 0;
        for (std::size_t i = 0; i < game.size(); ++i) {
            if (game[i] == "play scene grow -") lastGrow = i;
            if (game[i] == "play scene applause -") applause = i;
        }
        EXPECT_LT(lastGrow, applause);
        EXPECT_EQ(game.back(), "stop scene Main");
    }
}

TEST(Game2Program, BackKeyWhileABeanFliesLeavesAtOnceInSilence) {
    // A first run finds when the first bean leaves its balloon; the second, the same game, is left half
    // a second later, while the bean is in the air (its hops take a second and a half).
    const std::vector<std::string> args = {"--scene", "Game2",  "--autoplay", "--seconds",
                                           "60",      "--seed", "1"};
    auto first = RunProgram(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    double thrown = -1;
    for (const auto& line : first.trace)
        if (EventOf(line).rfind("play scene springy", 0) == 0) {
            thrown = TimeOf(line);
            break;
        }
    ASSERT_GT(thrown, 0) << "no bean in the first minute";
    const double key = thrown + 0.5;
    char script[100];
    std::snprintf(script, sizeof script, "%.4f key-down escape\n%.4f key-up escape\n", key, key + 0.1);
    auto run = RunProgram(args, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "scene "),
              (std::vector<std::string>{"scene Game2", "scene Loading", "scene World"}));
    double loadingAt = -1;
    bool flying = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") {
            loadingAt = TimeOf(line);
            break;
        }
        flying = e.rfind("play scene springy", 0) == 0 || (flying && e.rfind("play scene plop", 0) != 0);
    }
    EXPECT_TRUE(flying) << "the key should come while a bean is in the air";
    EXPECT_NEAR(loadingAt, key, 0.05) << "the back key leaves in the frame it goes down";
    bool after = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") after = true;
        if (!after) continue;
        for (const char* name : {"play scene plop", "play scene grow", "play scene bell", "play color"})
            EXPECT_NE(e.rfind(name, 0), 0u) << "after leaving: " << e;
    }
}

} // namespace
} // namespace barnlark::test
