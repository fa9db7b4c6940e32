// Game 8 through the real program: the autoplayer gives every chick its toys by dragging them, ten
// levels long, and the app comes back to "World"; the back key leaves in the middle of a level at once.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

bool IsNumber(const std::string& e, const std::string& lang) {
    return e == "play scene one " + lang || e == "play scene two " + lang || e == "play scene three " + lang;
}

TEST(Game8Program, AutoplayerCountsTenLevelsOfToysAndReturnsToWorld) {
    for (const auto& [seed, lang] : {std::pair<const char*, const char*>{"1", "en"}, {"6", "de"}}) {
        auto run = RunProgram(
            {"--scene", "Game8", "--autoplay", "--seconds", "900", "--seed", seed, "--lang", lang});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto events = Events(run.trace);
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game8", "scene Loading", "scene World"}))
            << "seed " << seed;
        EXPECT_LT(TimeOf(run.trace.back()), 420) << "the autoplayer should not dawdle";

        // Each level: the three numbers spoken in the device's language, one of each, and six toys
        // accepted before its applause. Nothing is ever refused.
        std::vector<std::vector<std::string>> levels;
        std::vector<int> plopsPerLevel;
        int plops = 0;
        for (const auto& e : events) {
            if (IsNumber(e, lang)) {
                if (levels.empty() || levels.back().size() == 3) levels.emplace_back();
                levels.back().push_back(e);
            }
            if (e == "play scene plop -") ++plops;
            if (e == "play scene applause -") {
                plopsPerLevel.push_back(plops);
                plops = 0;
            }
        }
        ASSERT_EQ(levels.size(), 10u) << "seed " << seed;
        // Every number spoken above the music.
        std::size_t words = 0;
        EXPECT_EQ(MusicDownUnderEveryWord(run.trace, {"one", "two", "three"}, words), "") << "seed " << seed;
        EXPECT_EQ(words, 30u);
        for (const auto& level : levels)
            EXPECT_EQ(std::set<std::string>(level.begin(), level.end()).size(), 3u)
                << "1, 2 and 3 in every level";
        EXPECT_EQ(plopsPerLevel, (std::vector<int>{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0})) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene plop").size(), 60u);
        EXPECT_TRUE(Events(run.trace, "play scene uhah").empty()) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene applause").size(), 11u);
        EXPECT_EQ(Events(run.trace, "play scene air").size(), 10u) << "the toys burst after every level";

        // The door opens and closes twice: before the first level for the chicks' way out, and after
        // the last burst for their way back, before the closing applause.
        std::vector<std::size_t> opens, closes;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i] == "play scene door-open -") opens.push_back(i);
            if (events[i] == "play scene door-closed -") closes.push_back(i);
        }
        ASSERT_EQ(opens.size(), 2u);
        ASSERT_EQ(closes.size(), 2u);
        std::size_t firstNumber = events.size(), lastBurst = 0, lastApplause = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (IsNumber(events[i], lang)) firstNumber = std::min(firstNumber, i);
            if (events[i] == "play scene air -") lastBurst = i;
            if (events[i] == "play scene applause -") lastApplause = i;
        }
        EXPECT_LT(opens[0], closes[0]);
        EXPECT_LT(closes[0], firstNumber);
        EXPECT_LT(lastBurst, opens[1]);
        EXPECT_LT(opens[1], closes[1]);
        EXPECT_LT(closes[1], lastApplause);
        EXPECT_EQ(Events(run.trace, "play scene chest-open").size(), 10u);
        EXPECT_EQ(Events(run.trace, "play scene chest -").size(), 10u);

        // The music fades out before the scene ends.
        const std::size_t loading = IndexOf(events, "scene Loading");
        ASSERT_LT(loading, events.size());
        EXPECT_EQ(events[loading - 1], "stop scene Main");
    }
}

TEST(Game8Program, BackKeyInTheMiddleOfALevelLeavesAtOnceAndSilently) {
    // At 30 seconds the first level's toys are out and the autoplayer is carrying them.
    auto run = RunProgram({"--scene", "Game8", "--autoplay", "--seconds", "40", "--seed", "1"},
                          "30.0 key-down escape\n30.1 key-up escape\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Events(run.trace, "scene "),
              (std::vector<std::string>{"scene Game8", "scene Loading", "scene World"}));
    double loadingAt = -1;
    int plops = 0;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") {
            loadingAt = TimeOf(line);
            break;
        }
        if (e == "play scene plop -") ++plops;
    }
    EXPECT_GT(plops, 0) << "the key should come while the child is giving toys";
    EXPECT_NEAR(loadingAt, 30.0, 0.05) << "the back key leaves in the frame it goes down";
    // None of the game's sounds is heard once it has been left: its sources end with its scene.
    const char* const kGameSounds[] = {"plop",      "uhah",        "springy",    "jump", "bell",
                                       "air",       "applause",    "one",        "two",  "three",
                                       "door-open", "door-closed", "chest-open", "chest"};
    bool after = false;
    for (const auto& line : run.trace) {
        const std::string e = EventOf(line);
        if (e == "scene Loading") after = true;
        if (!after) continue;
        for (const char* name : kGameSounds)
            EXPECT_NE(e.rfind(std::string("play scene ") + name + " ", 0), 0u) << "after leaving: " << e;
    }
}

} // namespace
} // namespace barnlark::test
