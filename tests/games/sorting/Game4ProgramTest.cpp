// Game 4 through the real program: the autoplayer pops balloons and sorts every item as a child would,
// the three levels end in the hoist, and the app comes back to "World" without a shower of balloons;
// the back key and the exit button leave at any moment, with no sound of the game after leaving.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// The game's own sounds; "World" plays a "Main" of its own.
const char* const kGameSounds[] = {"bombwhistle", "thud",   "air",    "machine", "jump",    "glass-impact",
                                   "plop",        "glass1", "glass2", "uhah",    "applause"};

bool IsGameSound(const std::string& event) {
    for (const char* name : kGameSounds)
        if (event == std::string("play scene ") + name + " -") return true;
    return false;
}

std::size_t CountOf(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
}

TEST(Game4Program, AutoplayerSortsThreeLevelsAndReturnsToWorldWithoutABalloonShower) {
    for (const char* seed : {"1", "6"}) {
        auto run = RunProgram({"--scene", "Game4", "--autoplay", "--seconds", "900", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto events = Events(run.trace);
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game4", "scene Loading", "scene World"}))
            << "seed " << seed;
        // A few minutes for a child; the player does not dawdle.
        EXPECT_GT(TimeOf(run.trace.back()), 120) << "seed " << seed;
        EXPECT_LT(TimeOf(run.trace.back()), 400) << "seed " << seed;

        // Fifteen items a level, each released, landed twice and sorted at the first try.
        EXPECT_EQ(CountOf(events, "play scene jump -"), 45u) << "seed " << seed;
        EXPECT_EQ(CountOf(events, "play scene glass-impact -"), 90u) << "seed " << seed;
        EXPECT_EQ(CountOf(events, "play scene plop -"), 45u) << "seed " << seed;
        EXPECT_EQ(CountOf(events, "play scene glass1 -") + CountOf(events, "play scene glass2 -"), 45u);
        EXPECT_EQ(CountOf(events, "play scene uhah -"), 0u) << "seed " << seed;
        EXPECT_EQ(CountOf(events, "play scene bombwhistle -"), 3u);
        EXPECT_EQ(CountOf(events, "play scene thud -"), 9u);
        EXPECT_EQ(CountOf(events, "play scene air -"), 9u);
        EXPECT_EQ(CountOf(events, "play scene machine -"), 3u);

        // Each level: whistle, three thuds, three puffs, its fifteen plops, applause, the hoist.
        std::size_t at = 0;
        for (int level = 0; level < 3; ++level) {
            const std::size_t whistle = IndexOf(events, "play scene bombwhistle -", at);
            const std::size_t applause = IndexOf(events, "play scene applause -", whistle);
            const std::size_t machine = IndexOf(events, "play scene machine -", applause);
            ASSERT_LT(machine, events.size()) << "level " << level;
            std::size_t plops = 0;
            for (std::size_t i = whistle; i < applause; ++i)
                plops += events[i] == "play scene plop -";
            EXPECT_EQ(plops, 15u) << "level " << level;
            at = machine;
        }
        EXPECT_EQ(CountOf(events, "play scene applause -"), 3u)
            << "no applause of its own after the last level";

        // No balloon after the third level: nothing pops between the last hoist and the end.
        const std::size_t loading = IndexOf(events, "scene Loading");
        ASSERT_LT(loading, events.size());
        for (std::size_t i = at; i < loading; ++i)
            EXPECT_NE(events[i], "play global balloon -") << "after the last level";
        // The music fades out last, and nothing of the game sounds once it has been left.
        EXPECT_EQ(events[loading - 1], "stop scene Main");
        for (std::size_t i = loading; i < events.size(); ++i)
            EXPECT_FALSE(IsGameSound(events[i])) << "after the game: " << events[i];
    }
}

TEST(Game4Program, BackKeyAndExitButtonLeaveAtAnyMomentWithNothingLeftPlaying) {
    struct Case {
        const char* when;
        const char* input;
        bool autoplay;
        const char* heardBefore; // proves the moment: a sound of that stage came before leaving
    };
    // While the whistle swells, while items fall and lie on the grass, while the tubs are hoisted, and
    // between two landings.
    const Case cases[] = {
        {"whistle", "1.0 key-down escape\n1.1 key-up escape\n", true, "play scene bombwhistle -"},
        {"play", "24.0 key-down escape\n24.1 key-up escape\n", true, "play scene jump -"},
        {"hoist", "45.5 key-down escape\n45.6 key-up escape\n", true, "play scene machine -"},
        // Without the player, whose finger has the same number as the script's.
        {"exit button", "3.5 touch-began -8.7 4.5\n3.5 press -8.7 4.5\n3.55 touch-ended\n3.55 release\n",
         false, "play scene thud -"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--scene", "Game4", "--seconds", "50", "--seed", "1"};
        if (c.autoplay) args.push_back("--autoplay");
        auto run = RunProgram(args, c.input);
        ASSERT_EQ(run.exitCode, 0) << c.when << ": " << run.err;
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game4", "scene Loading", "scene World"}))
            << c.when;
        bool left = false, heard = false;
        double leftAt = 0;
        for (const auto& line : run.trace) {
            const std::string e = EventOf(line);
            if (e == "scene Loading") {
                left = true;
                leftAt = TimeOf(line);
            }
            if (left) {
                EXPECT_FALSE(IsGameSound(e)) << c.when << ", after leaving: " << e;
            } else {
                heard = heard || e == c.heardBefore;
            }
        }
        EXPECT_TRUE(heard) << c.when;
        EXPECT_TRUE(Events(run.trace, "quit").empty()) << c.when;
        const double expected = std::stod(c.input);
        EXPECT_NEAR(leftAt, expected, 0.05)
            << c.when << ": the game is left in the frame of the touch or key";
    }
}

} // namespace
} // namespace barnlark::test
