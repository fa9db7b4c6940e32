// The play time and the day's count: read from the store, counted from the frame time of every scene,
// kept across a restart the same day, started again on another date and by the gate; stored values
// that make no sense read as off or as nothing played. With the wind-down off nothing is counted,
// stored or traced.
#include "TestApp.h"
#include "TraceCapture.h"

#include "framework/WindDown.h"

#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace barnlark::test {
namespace {

// The store of a run's AppWide as a fresh start would read it.
WindDown& Restarted(TestApp& app) {
    // The new AppWide is built before the assignment destroys the old one, so for a moment both
    // exist on the same engine. Callers fill the store first and go on with the returned WindDown.
    app.appWide = std::make_unique<AppWide>(*app.engine);
    return WindDown::Of(*app.engine);
}

TEST(WindDownStore, AChoiceThatIsNotOneOfTheCornersReadsAsOff) {
    struct Case {
        const char* stored;
        double minutes;
    };
    // Only the exact texts 10, 20 and 30 switch it on. "10.0", "+10" and " 10" are ten to a
    // lenient number parser but must still read as off, and so must 15, a sound number that is no
    // choice.
    const Case cases[] = {
        {"10", 10},  {"20", 20},
        {"30", 30},  {"0", 0},
        {"-10", 0},  {"1e308", 0},
        {"nan", 0},  {"abc", 0},
        {"15", 0},   {"", 0},
        {" 10", 0},  {"10 ", 0},
        {"10.0", 0}, {"99999999999999999999", 0},
        {"+10", 0},  {"0x1e", 0},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        TestApp app;
        // The TestApp has already built a run state from the store as it was, so this value counts
        // only after the restart below.
        app.settings.Set("windDown", c.stored);
        WindDown& windDown = Restarted(app);
        EXPECT_DOUBLE_EQ(windDown.minutes(), c.minutes);
        app.EmptyScene();
        app.StepSeconds(2);
        EXPECT_NEAR(windDown.played(), c.minutes > 0 ? 2 : 0, 1e-4) << "counted only when on";
    }
}

TEST(WindDownStore, ADaysTotalThatIsNotOfTodayOrNotASensibleTotalReadsAsNothingPlayed) {
    struct Case {
        const char* stored;
        double played;
    };
    // The platform's date is 2026-03-14 here. A total is whole seconds after exactly one space,
    // from 0 up to and including the 86400 of a full day. "2026-03-141 120" begins with today's
    // date, so comparing only a prefix would wrongly accept it.
    const Case cases[] = {
        {"2026-03-14 120", 120},
        {"2026-03-14 0", 0},
        {"2026-03-14 86400", 86400},
        {"2026-03-14 -5", 0},
        {"2026-03-14 1e99", 0},
        {"2026-03-14 nan", 0},
        {"2026-03-14 inf", 0},
        {"2026-03-14 86401", 0},
        {"2026-03-14", 0},
        {"2026-03-14 ", 0},
        {"2026-03-13 120", 0},
        {"2026-03-15 120", 0},
        {"garbage", 0},
        {"", 0},
        {" 2026-03-14 120", 0},
        {"2026-03-14 120 7", 0},   {"2026-03-14 12.5", 0},
        {"2026-03-14  120", 0},
        {"2026-03-141 120", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        TestApp app;
        app.settings.Set("windDown", "10");
        app.settings.Set("playedToday", c.stored);
        WindDown& windDown = Restarted(app);
        EXPECT_DOUBLE_EQ(windDown.played(), c.played);
        // Ten minutes are 600 seconds, so of these cases only 86400 has the time up; 120 is taken
        // over but leaves time to play.
        EXPECT_EQ(windDown.timeUp(), c.played >= 600);
    }
}

TEST(WindDownStore, NumbersInThePlaceOfTextAreNoSetting) {
    TempFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the TestApp below reads it. Ten would be a valid choice as text; as a JSON number it
    // must not count.
    std::ofstream(folder.File("settings.json")) << R"({"windDown": 10, "playedToday": -5, "language": "de"})";
    TestApp app(TestApp::gameAssets(), folder.path());
    EXPECT_DOUBLE_EQ(WindDown::Of(*app.engine).minutes(), 0);
    EXPECT_DOUBLE_EQ(WindDown::Of(*app.engine).played(), 0);
}

TEST(WindDown, TheTimeIsUpAfterThePlayTimeOfPlayInAnyScene) {
    TestApp app;
    app.EmptyScene();
    WindDown& windDown = WindDown::Of(*app.engine);
    // Half a minute is 30 seconds: 29.5 stay below it, and 0.6 more in the next scene make 30.1. A
    // clock that began again with the scene would stand at 0.6.
    windDown.SetForRun(0.5);
    app.StepSeconds(29.5f);
    EXPECT_FALSE(windDown.timeUp());
    app.engine->LoadEmptyScene("Other"); // another scene: the clock goes on
    app.StepSeconds(0.6f);
    EXPECT_TRUE(windDown.timeUp());
    EXPECT_NEAR(windDown.played(), 30.1, 0.02);
}

TEST(WindDown, ANewRunStateOnTheSameEngineCountsWithTheClockThatIsThere) {
    TestApp app;
    app.settings.Set("windDown", "10");
    // With the wind-down on in the store, the first restart leaves a clock on the engine for the
    // second to find. Were another added, one second of play would count as two.
    Restarted(app);
    WindDown& windDown = Restarted(app);
    app.EmptyScene();
    app.StepSeconds(1);
    EXPECT_NEAR(windDown.played(), 1, 1e-4) << "one clock, not two";
}

TEST(WindDown, OffCountsNothingAndStoresNothing) {
    TestApp app;
    TraceCapture trace(*app.engine);
    app.EmptyScene();
    WindDown& windDown = WindDown::Of(*app.engine);
    // Longer than the minute between two stores, so a periodic write would show up in the trace.
    app.StepSeconds(90);
    windDown.GatePassed();
    windDown.Keep();
    EXPECT_FALSE(windDown.timeUp());
    EXPECT_DOUBLE_EQ(windDown.played(), 0);
    EXPECT_TRUE(trace.Events("settings-write").empty());
    EXPECT_EQ(app.engine->persistentScene().FindFirst<PlayClock>(), nullptr) << "no clock is made";
    // Ending the run state is what stores the total when the wind-down is on; the engine and its
    // trace live on to show that nothing came.
    app.appWide.reset();
    EXPECT_TRUE(trace.Events("settings-write").empty()) << "nor at the end of the run";
}

TEST(WindDown, TheDaysTotalIsStoredEveryMinuteAtEveryChangeOfSceneAndAtTheEnd) {
    TestApp app;
    TraceCapture trace(*app.engine);
    app.EmptyScene();
    WindDown::Of(*app.engine).Choose(10);
    EXPECT_EQ(trace.Events("settings-write"), (std::vector<std::string>{
                                                  "settings-write windDown 10",
                                                  "settings-write playedToday 2026-03-14 0",
                                              }));
    // The write at 60 comes from the minute, the one at 61 from the change of scene. The 10
    // seconds after it reach no further minute, so 71 can only come from the end of the run state.
    app.StepSeconds(61);
    app.engine->LoadEmptyScene("Other");
    app.StepSeconds(10);
    app.appWide.reset();
    const auto writes = trace.Events("settings-write playedToday");
    EXPECT_EQ(writes, (std::vector<std::string>{
                          "settings-write playedToday 2026-03-14 0",
                          "settings-write playedToday 2026-03-14 60",
                          "settings-write playedToday 2026-03-14 61",
                          "settings-write playedToday 2026-03-14 71",
                      }));
}

TEST(WindDown, ARestartTheSameDayGoesOnFromTheDaysTotalAndTheNextDayStartsAfresh) {
    TempFolder folder;
    {
        TestApp app(TestApp::gameAssets(), folder.path());
        app.EmptyScene();
        WindDown::Of(*app.engine).Choose(10);
        // These 420 seconds reach the next block only through the settings in the shared folder.
        app.StepSeconds(7 * 60);
    } // the program ends
    {
        TestApp app(TestApp::gameAssets(), folder.path());
        app.EmptyScene();
        WindDown& windDown = WindDown::Of(*app.engine);
        EXPECT_DOUBLE_EQ(windDown.minutes(), 10);
        EXPECT_DOUBLE_EQ(windDown.played(), 7 * 60);
        // 420 and 179 make 599, one second short of the limit; the next 1.1 seconds cross it.
        app.StepSeconds(3 * 60 - 1);
        EXPECT_FALSE(windDown.timeUp());
        app.StepSeconds(1.1f);
        EXPECT_TRUE(windDown.timeUp()) << "ten minutes in all";
    }
    {
        TestApp app(TestApp::gameAssets(), folder.path());
        EXPECT_TRUE(WindDown::Of(*app.engine).timeUp()) << "still up the same day";
    }
    TestApp nextDay(TestApp::gameAssets(), folder.path());
    // The constructor has already read the store under the old date, so the new date needs a
    // restart to be seen at start-up.
    nextDay.platform.date = "2026-03-15";
    WindDown& windDown = Restarted(nextDay);
    EXPECT_DOUBLE_EQ(windDown.minutes(), 10);
    EXPECT_DOUBLE_EQ(windDown.played(), 0);
    EXPECT_FALSE(windDown.timeUp());
}

TEST(WindDown, AClockThatJumpsADayStartsTheDaysCountAgainAndTheFarmSleepsOn) {
    for (const char* jump : {"2026-03-15", "2026-03-13", ""}) {
        SCOPED_TRACE(std::string("to \"") + jump + "\"");
        TestApp app;
        app.EmptyScene();
        WindDown& windDown = WindDown::Of(*app.engine);
        windDown.Choose(10);
        app.StepSeconds(5 * 60);
        app.platform.date = jump;
        // 61 seconds are sure to cross a minute. Without a new start the count would stand near
        // 361 instead of below 62.
        app.StepSeconds(61);
        EXPECT_LT(windDown.played(), 62) << "within a minute the count starts again";
        app.StepSeconds(10 * 60);
        ASSERT_TRUE(windDown.timeUp());
        windDown.FallAsleep();
        app.platform.date = "2026-03-16";
        // Two minutes under yet another date give the day's change time to be noticed, and it may
        // reset the count but not the sleep.
        app.StepSeconds(120);
        EXPECT_TRUE(windDown.asleep()) << "only the gate wakes the farm";
    }
}

TEST(WindDown, TheGateWakesTheFarmWithANewPlayTimeAndTheCornersChoiceStartsOne) {
    TestApp app;
    TraceCapture trace(*app.engine);
    app.EmptyScene();
    WindDown& windDown = WindDown::Of(*app.engine);
    windDown.Choose(10);
    app.StepSeconds(10 * 60 + 1);
    windDown.FallAsleep();
    windDown.FallAsleep();
    EXPECT_EQ(trace.Events("wind-down").size(), 1u) << "it falls asleep once";
    // The count stopped near 601; had it gone on during the sleep, it would be near 631.
    app.StepSeconds(30);
    EXPECT_GE(windDown.played(), 600) << "asleep, nothing more is counted";
    EXPECT_LT(windDown.played(), 602);
    windDown.GatePassed();
    EXPECT_FALSE(windDown.asleep());
    EXPECT_FALSE(windDown.timeUp());
    EXPECT_DOUBLE_EQ(windDown.played(), 0);
    EXPECT_EQ(trace.Events("settings-write playedToday").back(), "settings-write playedToday 2026-03-14 0");

    // Some time has to be played first, or the zero after the next choice would prove nothing.
    app.StepSeconds(5 * 60);
    windDown.Choose(20);
    EXPECT_DOUBLE_EQ(windDown.played(), 0) << "a new choice, a new play time";
    // A number that is not offered is stored as 0, not as 7, so the store itself says off.
    windDown.Choose(7);
    EXPECT_DOUBLE_EQ(windDown.minutes(), 0) << "not one of the corner's: off";
    EXPECT_EQ(trace.Events("settings-write windDown").back(), "settings-write windDown 0");
}

} // namespace
} // namespace barnlark::test
