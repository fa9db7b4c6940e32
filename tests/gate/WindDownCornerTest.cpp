// The corner's play time: the moon button opens the gate, and only a grown-up's year opens the clock
// faces, the one in force ringed; a choice is stored, ringed and closes the panel; the close key and the
// back key close it without a choice and without leaving the farm. Passing the gate, by this button or
// by another of the corner, wakes the sleeping farm with a new play time.
#include "CornerFixture.h"

#include "framework/EnterSceneButton.h"
#include "framework/QuitButtonGuard.h"
#include "framework/WindDown.h"

#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace barnlark::test {
namespace {

struct WindDownCorner : CornerFixture {
    WindDown& windDown() { return WindDown::Of(*app->engine); }
    // The moon button, then the year on the gate's keys; the gate takes it 0.3 s after the fourth.
    void OpenWith(const std::string& year) {
        Tap("Canvas/WindDownButton");
        app->Step(3);
        Type(year);
        app->StepSeconds(0.5f);
    }
    bool RingOn(const std::string& choice) {
        const engine::Vec3 ring = Find("WindDownOverlay/Ring").WorldPosition();
        const engine::Vec3 at = Find("WindDownOverlay/" + choice).WorldPosition();
        return Active("WindDownOverlay/Ring") && std::abs(ring.x - at.x) < 1e-4f &&
               std::abs(ring.y - at.y) < 1e-4f;
    }
    bool QuitButtonTouchable() {
        return Find("Canvas/QuitButton").GetComponent<engine::BoxCollider>()->enabled;
    }
};

TEST_F(WindDownCorner, OnlyAGrownUpsYearOpensTheClockFacesWithTheChoiceInForceRinged) {
    OpenWith("2020");
    EXPECT_FALSE(Active("AgeGate"));
    EXPECT_FALSE(Active("WindDownOverlay")) << "a child's year opens nothing";
    WaitOutTheRest();
    OpenWith("1980");
    ASSERT_TRUE(Active("WindDownOverlay"));
    EXPECT_TRUE(RingOn("Choice0")) << "off, as a new farm starts";
    EXPECT_FALSE(QuitButtonTouchable()) << "the quit button sleeps while the panel is open";
    EXPECT_EQ(Count("settings-write"), 0u) << "with the wind-down off, the gate stores nothing";
}

TEST_F(WindDownCorner, AChoiceIsStoredRingedAndClosesThePanel) {
    OpenWith("1980");
    Tap("WindDownOverlay/Choice20");
    app->Step(3);
    EXPECT_FALSE(Active("WindDownOverlay"));
    EXPECT_DOUBLE_EQ(windDown().minutes(), 20);
    EXPECT_EQ(trace->Events("settings-write windDown"),
              (std::vector<std::string>{"settings-write windDown 20"}));
    OpenWith("1980");
    EXPECT_TRUE(RingOn("Choice20"));
    Tap("WindDownOverlay/Choice0");
    app->Step(3);
    EXPECT_DOUBLE_EQ(windDown().minutes(), 0) << "and off again";
}

TEST_F(WindDownCorner, ThePlayTimeOfTheCommandLineIsNoneOfTheClocksAndWearsNoRing) {
    windDown().SetForRun(7);
    OpenWith("1980");
    ASSERT_TRUE(Active("WindDownOverlay"));
    EXPECT_FALSE(Active("WindDownOverlay/Ring"));
}

TEST_F(WindDownCorner, TheCloseKeyAndTheBackKeyCloseThePanelWithoutAChoiceAndStayOnTheFarm) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close key");
        OpenWith("1980");
        ASSERT_TRUE(Active("WindDownOverlay"));
        if (backKey)
            BackKey();
        else
            Tap("WindDownOverlay/Close");
        app->Step(2);
        EXPECT_FALSE(Active("WindDownOverlay"));
        EXPECT_DOUBLE_EQ(windDown().minutes(), 0);
        EXPECT_FALSE(app->platform.quit) << "the key that closes the panel does not quit";
        app->StepSeconds(1.2f);
        EXPECT_TRUE(QuitButtonTouchable()) << "the quit button wakes a second later";
    }
}

TEST_F(WindDownCorner, PassingTheGateWakesTheSleepingFarmWithANewPlayTime) {
    for (const char* button : {"Canvas/WindDownButton", "Canvas/StoreButton"}) {
        SCOPED_TRACE(button);
        Start();
        windDown().SetForRun(1.0 / 60);
        app->StepSeconds(3);
        ASSERT_TRUE(windDown().asleep());
        ASSERT_TRUE(Find("Landscape/EntryButtons/Game1Button").GetComponent<EnterSceneButton>()->closed());
        Tap(button);
        app->Step(3);
        Type("1980");
        app->StepSeconds(0.5f);
        EXPECT_FALSE(windDown().asleep());
        EXPECT_LT(windDown().played(), 1) << "a new play time";
        app->Step();
        EXPECT_FALSE(Find("Landscape/EntryButtons/Game1Button").GetComponent<EnterSceneButton>()->closed());
    }
}

TEST_F(WindDownCorner, AChildsYearLeavesTheFarmAsleep) {
    windDown().SetForRun(1.0 / 60);
    app->StepSeconds(3);
    OpenWith("2020");
    app->StepSeconds(1);
    EXPECT_TRUE(windDown().asleep());
    EXPECT_EQ(Count("wind-down"), 1u);
}

} // namespace
} // namespace barnlark::test
