// The wind-down through the real program: a game whose play time runs out plays on to its own end,
// exactly as it would have, and the farm falls asleep as it comes home; the day's time played survives
// a restart; a store that makes no sense leaves the wind-down off.
#include "Program.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// The events of a trace less the wind-down's own lines.
std::vector<std::string> GameEvents(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (const std::string& e : Events(trace))
        if (e.rfind("settings-write windDown", 0) != 0 && e.rfind("settings-write playedToday", 0) != 0 &&
            e != "wind-down")
            out.push_back(e);
    return out;
}

TEST(WindDownProgram, AGameWhosePlayTimeRunsOutPlaysOnToItsEndAndTheFarmSleepsAsItComesHome) {
    const std::vector<std::string> game = {"--scene", "Game6",  "--autoplay", "--seconds",
                                           "600",     "--seed", "2"};
    auto plain = RunProgram(game);
    std::vector<std::string> args = game;
    args.insert(args.end(), {"--wind-down", "0.05"}); // three seconds into the game
    auto windDown = RunProgram(args);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(windDown.exitCode, 0) << windDown.err;

    EXPECT_EQ(GameEvents(windDown.trace), GameEvents(plain.trace)) << "the game as it would have been";
    const auto events = Events(windDown.trace);
    const std::size_t world = IndexOf(events, "scene World"), asleep = IndexOf(events, "wind-down");
    ASSERT_LT(world, events.size());
    ASSERT_LT(asleep, events.size());
    EXPECT_GT(asleep, world) << "not before the farm";
    EXPECT_GT(TimeOf(windDown.trace[world]), 60) << "a whole game";
    EXPECT_EQ(TimeOf(windDown.trace[asleep]), TimeOf(windDown.trace[world])) << "asleep in the farm's first frame";
}

TEST(WindDownProgram, TheTimePlayedTodaySurvivesARestart) {
    TempFolder store;
    const std::vector<std::string> run = {"--wind-down", "0.1", "--seconds", "4", "--settings", store.path()};
    auto first = RunProgram(run);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(Events(first.trace, "wind-down").empty()) << "four of six seconds";
    auto second = RunProgram(run);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto& lines = second.trace;
    const auto asleep = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return EventOf(l) == "wind-down"; });
    ASSERT_NE(asleep, lines.end()) << "the farm sleeps after the two seconds left";
    EXPECT_NEAR(TimeOf(*asleep), 2, 0.05);
}

TEST(WindDownProgram, AStoreThatMakesNoSenseLeavesTheWindDownOffAndNothingBreaks) {
    for (const char* store : {R"({"windDown": "-10", "playedToday": "garbage"})",
                              R"({"windDown": "1e999", "playedToday": "2026-01-01 -5"})",
                              R"({"windDown": 20, "playedToday": 1e400})", R"({"windDown": "nan")"}) {
        SCOPED_TRACE(store);
        TempFolder folder;
        std::ofstream(folder.File("settings.json")) << store;
        auto run = RunProgram({"--seconds", "5", "--settings", folder.path()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Events(run.trace, "wind-down").empty());
        EXPECT_TRUE(Events(run.trace, "settings-write").empty()) << "off: nothing counted or stored";
    }
}

} // namespace
} // namespace barnlark::test
