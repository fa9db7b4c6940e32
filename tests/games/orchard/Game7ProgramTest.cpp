// Game 7 through the real program: the autoplayer feeds the walking hen every colour's apples by
// touch, she lays nine eggs that hatch into nine chicks, and the app comes back to "World"; the back
// key leaves while she walks and while she lays.
#include "Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

constexpr std::size_t kColours = 9;
// The sounds of the scene that may still be playing when it ends.
const char* const kLasting[] = {"chicken-clucking", "chick1", "chick2", "chick3"};

std::size_t IndexOf(const std::vector<std::string>& events, const std::string& event, std::size_t from = 0) {
    return static_cast<std::size_t>(std::find(events.begin() + static_cast<long>(from), events.end(), event) -
                                    events.begin());
}

std::size_t LastIndexOf(const std::vector<std::string>& events, const std::string& event) {
    for (std::size_t i = events.size(); i-- > 0;)
        if (events[i] == event) return i;
    return events.size();
}

// The apples of one colour the hen eats before she lays, as the scene authors it.
int ApplesPerColour() {
    auto run = RunProgram({"--scene", "Game7", "--frames", "1", "--dump-scene"}, "", false);
    std::smatch m;
    static const std::regex field("\"maxOfEachColor\":\\s*([0-9]+)");
    return std::regex_search(run.out, m, field) ? std::stoi(m[1]) : 0;
}

TEST(Game7Program, AutoplayerFeedsEveryColourAndTheGameEndsInWorld) {
    const int perColour = ApplesPerColour();
    ASSERT_GE(perColour, 1);
    for (const char* seed : {"3", "8"}) {
        auto run = RunProgram({"--scene", "Game7", "--autoplay", "--seconds", "900", "--seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto events = Events(run.trace);
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game7", "scene Loading", "scene World"}))
            << "seed " << seed;
        const double end = TimeOf(run.trace.back());
        EXPECT_GT(end, 150) << "a game of a few minutes";
        EXPECT_LT(end, 480) << "the autoplayer should not dawdle";

        EXPECT_EQ(Events(run.trace, "play scene apple ").size(),
                  kColours * static_cast<std::size_t>(perColour))
            << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene chicken-egg").size(), kColours) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene shake").size(), kColours) << "seed " << seed;
        EXPECT_EQ(Events(run.trace, "play scene applause").size(), kColours) << "seed " << seed;
        EXPECT_TRUE(Events(run.trace, "play scene uhah").empty()) << "only the called colour is touched";
        std::set<std::string> spoken;
        for (const auto& c : Events(run.trace, "play color "))
            spoken.insert(c);
        EXPECT_EQ(spoken.size(), kColours) << "seed " << seed << ": every colour is called";
        // Every call above the music.
        std::size_t words = 0;
        EXPECT_EQ(MusicDownUnderEveryWord(run.trace, {}, words), "") << "seed " << seed;
        EXPECT_EQ(words, Events(run.trace, "play color ").size());
        for (const char* voice : {"chick1", "chick2", "chick3"})
            EXPECT_EQ(Events(run.trace, std::string("play scene ") + voice).size(), 1u) << voice;

        // At the end: the clucking and the chicks' voices stop together, after the last applause and
        // before the balloons and the fade; nothing of the game sounds after that.
        const std::size_t lastApplause = LastIndexOf(events, "play scene applause -");
        const std::size_t stopClucking = LastIndexOf(events, "stop scene chicken-clucking");
        const std::size_t fade = IndexOf(events, "stop scene Main");
        const std::size_t loading = IndexOf(events, "scene Loading");
        ASSERT_LT(loading, events.size());
        EXPECT_LT(lastApplause, stopClucking);
        EXPECT_LT(stopClucking, fade);
        EXPECT_EQ(fade + 1, loading) << "the music is faded out last";
        for (const char* name : kLasting) {
            const std::size_t stop = IndexOf(events, std::string("stop scene ") + name, stopClucking);
            EXPECT_LT(stop, stopClucking + 4) << name << " is stopped with the clucking";
            for (std::size_t i = stopClucking; i < events.size(); ++i)
                EXPECT_NE(events[i], std::string("play scene ") + name + " -")
                    << "after the game: " << events[i];
        }
        for (std::size_t i = stopClucking; i < events.size(); ++i)
            EXPECT_NE(events[i], "play scene applause -") << "no applause at the end";
    }
}

TEST(Game7Program, BackKeyAndExitButtonLeaveAtOnceWhileTheHenWalksAndWhileSheLays) {
    auto full = RunProgram({"--scene", "Game7", "--autoplay", "--seconds", "150", "--seed", "3"});
    ASSERT_EQ(full.exitCode, 0) << full.err;
    double laying = -1;
    for (const auto& line : full.trace)
        if (EventOf(line) == "play scene chicken-egg -") {
            laying = TimeOf(line);
            break;
        }
    ASSERT_GT(laying, 3) << "the first egg should come within two and a half minutes";

    // One second into the laying (the orchard stands still, the egg is about to show) by the back key
    // and by a tap on the exit button in the corner, and two seconds before it, while she walks and
    // clucks.
    struct Leave {
        double at;
        bool tap;
    };
    for (Leave leave : {Leave{laying + 1.0, false}, Leave{laying + 1.0, true}, Leave{laying - 2.0, false}}) {
        const double at = leave.at;
        const std::string t0 = std::to_string(at), t1 = std::to_string(at + 0.1);
        const std::string input = leave.tap ? t0 + " touch-began -8.7 4.5\n" + t1 + " touch-ended\n"
                                            : t0 + " key-down escape\n" + t1 + " key-up escape\n";
        auto run = RunProgram(
            {"--scene", "Game7", "--autoplay", "--seconds", std::to_string(at + 5), "--seed", "3"}, input);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Events(run.trace, "scene "),
                  (std::vector<std::string>{"scene Game7", "scene Loading", "scene World"}))
            << "at " << at;
        double loadingAt = -1;
        bool after = false;
        for (const auto& line : run.trace) {
            const std::string e = EventOf(line);
            if (e == "scene Loading") {
                loadingAt = TimeOf(line);
                after = true;
            }
            if (!after) continue;
            for (const char* name : kLasting)
                EXPECT_NE(e, std::string("play scene ") + name + " -") << "after leaving: " << e;
            EXPECT_NE(e.rfind("play color", 0), 0u) << "after leaving: " << e;
        }
        EXPECT_NEAR(loadingAt, at, 0.05) << "it leaves in the frame the key goes down or the finger touches";
    }
}

} // namespace
} // namespace barnlark::test
