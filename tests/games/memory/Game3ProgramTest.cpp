// The memory game through the real program: the autoplayer, which has to open a chick to learn its
// picture, plays all twenty levels by touch and the app comes back to "World"; the back key and the
// exit button leave at any moment, also while a pair flies off and during the last fade.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

const int kChicksPerLevel[20] = {4, 4, 4, 4, 6, 6, 6, 6, 8, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12, 12};
// The scene's sounds that loop, and every effect of the game.
const char* const kLooping[] = {"Main", "squeek1", "squeek2", "squeek3"};
const char* const kEffects[] = {"drop",    "springy", "squeek1",  "squeek2",
                                "squeek3", "plop",    "applause", "uhah"};

std::size_t Count(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
}

double TimeOfFirst(const std::vector<std::string>& trace, const std::string& event, std::size_t nth = 0) {
    for (const auto& line : trace)
        if (EventOf(line) == event && nth-- == 0) return TimeOf(line);
    return -1;
}

// Nothing of the game plays once "Loading" has opened: the scene's sources end with it. At the end
// of a whole game the loops have been stopped before, the music faded out.
void ExpectSilentAfterLeaving(const std::vector<std::string>& events, bool finished) {
    const auto loading = std::find(events.begin(), events.end(), "scene Loading");
    ASSERT_NE(loading, events.end());
    if (finished) {
        for (const char* name : kLooping)
            EXPECT_EQ(LastPlayOrStop(events, static_cast<std::size_t>(loading - events.begin()), name),
                      std::string("stop scene ") + name)
                << name << " still plays at the end";
    }
    for (auto e = loading; e != events.end(); ++e)
        for (const char* name : kEffects)
            EXPECT_NE(*e, std::string("play scene ") + name + " -") << "after the game";
}

TEST(Game3Program, AutoplayerFindsEveryPairOfTwentyLevelsByTouchAndReturnsToWorld) {
    for (const char* seed : {"1", "6"}) {
        auto run = RunProgram({"--scene", "Game3", "--autoplay", "--seconds", "1200", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto events = Events(run.trace);
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game3", "scene Loading", "scene World"}))
            << "seed " << seed;
        const double end = TimeOf(run.trace.back());
        EXPECT_GT(end, 180) << "a few minutes of play for a child";
        EXPECT_LT(end, 600) << "the autoplayer should not dawdle";

        EXPECT_EQ(Count(events, "play scene drop -"), 160u) << "seed " << seed;
        EXPECT_EQ(Count(events, "play scene springy -"), 160u) << "seed " << seed;
        EXPECT_EQ(Count(events, "play scene applause -"), 80u) << "one for every pair, none at the end";
        // It learns a picture only by opening its chick, so some tries go wrong: about 38 in a game
        // for a player that never forgets.
        const std::size_t uhahs = Count(events, "play scene uhah -");
        EXPECT_GE(uhahs, 20u) << "seed " << seed;
        EXPECT_LE(uhahs, 60u) << "seed " << seed;
        // Every chick opens once for its pair and twice more per wrong try; each wrong try closes once.
        EXPECT_EQ(Count(events, "play scene plop -"), 160 + 3 * uhahs) << "seed " << seed;

        // Level by level: no chick opens before the last one of the level has landed, and the level's
        // pairs are all found before the next one drops.
        std::size_t e = 0;
        for (int level = 0; level < 20; ++level) {
            int drops = 0, landings = 0, pairs = 0;
            for (; e < events.size(); ++e) {
                if (events[e] == "play scene drop -") {
                    if (pairs == kChicksPerLevel[level] / 2) break;
                    ++drops;
                }
                if (events[e] == "play scene springy -") ++landings;
                if (events[e] == "play scene plop -" || events[e] == "play scene uhah -") {
                    EXPECT_EQ(landings, kChicksPerLevel[level]) << "level " << level + 1 << " seed " << seed;
                }
                if (events[e] == "play scene applause -") ++pairs;
            }
            EXPECT_EQ(drops, kChicksPerLevel[level]) << "level " << level + 1;
            EXPECT_EQ(pairs, kChicksPerLevel[level] / 2) << "level " << level + 1;
        }
        ExpectSilentAfterLeaving(events, true);
        const auto loading = std::find(events.begin(), events.end(), "scene Loading");
        EXPECT_EQ(*(loading - 1), "stop scene Main") << "the music fades out before the scene ends";
    }
}

TEST(Game3Program, BackKeyAndExitButtonLeaveAtAnyMomentWithoutASoundLeftPlaying) {
    const auto whole = RunProgram({"--scene", "Game3", "--autoplay", "--seconds", "1200", "--seed", "1"});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    // The same seed and input give the same game, so moments of the whole run can be picked.
    const double pairFlies = TimeOfFirst(whole.trace, "play scene applause -", 5) + 1.3;
    const double fading = TimeOfFirst(whole.trace, "scene Loading") - 0.6;
    ASSERT_GT(pairFlies, 1);
    ASSERT_GT(fading, pairFlies);
    struct Case {
        const char* what;
        double at;
        std::string input;
    };
    auto key = [](double t) {
        return std::to_string(t) + " key-down escape\n" + std::to_string(t + 0.3) + " key-up escape\n";
    };
    // The exit button sits in the top left corner; a phone reports the tap as touch and press.
    auto button = [](double t) {
        return std::to_string(t) + " touch-began -8.7 4.5\n" + std::to_string(t) + " press -8.7 4.5\n" +
               std::to_string(t + 0.05) + " touch-ended\n" + std::to_string(t + 0.05) + " release\n";
    };
    const Case cases[] = {
        {"back key while chicks drop", 1.0, key(1.0)},
        {"back key while a pair flies off", pairFlies, key(pairFlies)},
        {"exit button while a pair flies off", pairFlies, button(pairFlies)},
        {"back key during the last fade", fading, key(fading)},
    };
    for (const Case& c : cases) {
        auto run =
            RunProgram({"--scene", "Game3", "--autoplay", "--seconds", "1200", "--seed", "1"}, c.input);
        ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game3", "scene Loading", "scene World"}))
            << c.what;
        EXPECT_NEAR(TimeOfFirst(run.trace, "scene Loading"), c.at, 0.05) << c.what << ": leaves at once";
        EXPECT_TRUE(Events(run.trace, "quit").empty()) << c.what;
        ExpectSilentAfterLeaving(Events(run.trace), false);
    }
}

} // namespace
} // namespace barnlark::test
