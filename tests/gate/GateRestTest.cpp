// The gate against guessing: a wrong year rests it, each further wrong year in a row four times longer;
// meanwhile the buttons that lead to it show their clock and open nothing; a right year at the first
// try opens at once and ends the count; a touch beside the keys once a digit is shown gives the year
// as it stands.
#include "CornerFixture.h"

#include "gate/RestClock.h"

#include <vector>

namespace barnlark::test {
namespace {

const std::string kStore = "https://play.google.com/store/apps/details?id=com.Quillmoor.Barnlark";

struct RestTest : CornerFixture {
    GateRest& rest() { return GateRest::Of(*app->engine); }
    bool ClockShown(const std::string& button) { return Find(button).GetComponent<RestClock>()->shown(); }
    // The store button, a year, and the hand-over's wait.
    void TryStore(const std::string& year) {
        Tap("Canvas/StoreButton");
        Type(year);
        app->StepSeconds(0.5f);
    }
};

TEST(GateRestLength, GrowsFourfoldForEachWrongYearInARowUpToAnHourAndFourMinutes) {
    const std::pair<int, double> cases[] = {{0, 0}, {1, 15}, {2, 60}, {3, 240}, {4, 960}, {5, 3840}, {6, 3840}, {500, 3840}};
    for (auto [wrong, seconds] : cases)
        EXPECT_DOUBLE_EQ(GateRest::RestAfter(wrong), seconds) << wrong;
}

TEST_F(RestTest, ARightYearAtTheFirstTryOpensAtOnce) {
    TryStore("1980");
    EXPECT_EQ(app->platform.lastUrl, kStore);
    EXPECT_FALSE(rest().resting());
}

TEST_F(RestTest, AWrongYearRestsTheGateWithTheClocksShownAndNothingOpensUntilTheRestIsOver) {
    TryStore("2020");
    ASSERT_TRUE(rest().resting());
    EXPECT_EQ(Count("gate-rest 15"), 1u);
    for (const char* button : {"Canvas/StoreButton", "Canvas/PrivacyButton"}) {
        EXPECT_TRUE(ClockShown(button)) << button;
        Tap(button);
        EXPECT_FALSE(Active("AgeGate")) << button << " opened the gate while it rests";
    }
    EXPECT_FALSE(ClockShown("Canvas/QuitButton")) << "in a window the door asks nobody";
    app->backend.SetFullScreen(true);
    app->Step();
    EXPECT_TRUE(ClockShown("Canvas/QuitButton"));
    Tap("Canvas/QuitButton");
    EXPECT_FALSE(Active("AgeGate"));
    EXPECT_FALSE(app->platform.quit);

    app->StepSeconds(14);
    EXPECT_TRUE(rest().resting());
    app->StepSeconds(1);
    EXPECT_FALSE(rest().resting());
    EXPECT_FALSE(ClockShown("Canvas/StoreButton"));
    TryStore("1980");
    EXPECT_EQ(app->platform.lastUrl, kStore);
    EXPECT_EQ(rest().wrongInARow(), 0) << "a right year ends the count";
}

TEST_F(RestTest, WrongYearsInARowRestLongerAndARightOneStartsTheCountAgain) {
    for (int i = 0; i < 3; ++i) {
        TryStore("2020");
        WaitOutTheRest();
    }
    EXPECT_EQ(trace->Events("gate-rest"), (std::vector<std::string>{"gate-rest 15", "gate-rest 60", "gate-rest 240"}));
    TryStore("1950");
    EXPECT_EQ(app->platform.lastUrl, kStore);
    TryStore("3000");
    EXPECT_EQ(trace->Events("gate-rest").back(), "gate-rest 15");
}

TEST_F(RestTest, TheHandGoesRoundOnceInTheRest) {
    TryStore("2020");
    engine::SceneObject& hand = Find("Canvas/StoreButton/RestClock/Hand");
    const float atStart = hand.localRotation;
    app->StepSeconds(7.5f);
    EXPECT_NEAR(hand.localRotation, atStart - 180, 12);
    app->StepSeconds(7.4f);
    EXPECT_LT(hand.localRotation, -330);
}

struct StrayCase {
    const char* name;
    const char* typed; // before the touch
    bool beside;       // the touch lands beside the keys (else between two of them)
    bool rests;
};

TEST_F(RestTest, ATouchBesideTheKeysGivesTheYearBegunAndOneBetweenKeysDoesNot) {
    const StrayCase cases[] = {
        {"beside, a digit shown", "1", true, true},
        {"beside, three digits shown", "198", true, true},
        {"beside, nothing shown", "", true, false},
        {"between two keys", "19", false, false},
    };
    for (const StrayCase& c : cases) {
        WaitOutTheRest();
        Tap("Canvas/StoreButton");
        ASSERT_TRUE(Active("AgeGate")) << c.name;
        Type(c.typed);
        const std::size_t before = Count("gate-rest");
        if (c.beside) {
            TapAt(-7, -3.5f); // on the dimmed farm, far from the panel
        } else {
            // In the gap between the pictures of the first two keys of the top row: the left key's.
            TapAt(-2.2f, -0.55f);
        }
        app->Step(2);
        EXPECT_EQ(Count("gate-rest") - before, c.rests ? 1u : 0u) << c.name;
        EXPECT_EQ(Active("AgeGate"), !c.rests) << c.name;
        EXPECT_TRUE(app->platform.lastUrl.empty()) << c.name;
        if (Active("AgeGate")) BackKey();
    }
}

TEST_F(RestTest, FourDigitsClosedAtOnceWithTheCloseKeyStillCount) {
    TryStore("2020x");
    EXPECT_TRUE(rest().resting());
}

TEST_F(RestTest, TheCloseKeyOrTheBackKeyOnAPartYearCostNothing) {
    TryStore("19x");
    EXPECT_FALSE(rest().resting());
    Tap("Canvas/StoreButton");
    Type("198");
    BackKey();
    EXPECT_FALSE(rest().resting());
}

TEST_F(RestTest, TheRestStandsStillWhileTheGameIsPaused) {
    TryStore("2020");
    app->engine->input().Queue(engine::InputEvent{engine::InputEvent::Kind::FocusLost});
    app->StepSeconds(30);
    app->engine->input().Queue(engine::InputEvent{engine::InputEvent::Kind::FocusGained});
    app->Step();
    EXPECT_TRUE(rest().resting());
    app->StepSeconds(15);
    EXPECT_FALSE(rest().resting());
}

} // namespace
} // namespace barnlark::test
