// The corner's way of moving pieces: the hand button opens the gate, and only a grown-up's year opens the
// two pictured choices, the one in force ringed (after a wrong year the button rests with the gate, and
// shows its clock); a choice is stored and holds at once and after a restart. The back key closes the
// panel without a choice.
#include "CornerFixture.h"

#include "framework/TapToMove.h"

#include <gtest/gtest.h>

#include <cmath>

namespace barnlark::test {
namespace {

struct TapToMoveCorner : CornerFixture {
    TapToMove& tapToMove() { return TapToMove::Of(*app->engine); }
    void OpenWith(const std::string& year) {
        Tap("Canvas/TapToMoveButton");
        app->Step(3);
        Type(year);
        app->StepSeconds(0.5f);
    }
    bool RingOn(const std::string& choice) {
        const engine::Vec3 ring = Find("TapToMoveOverlay/Ring").WorldPosition();
        const engine::Vec3 at = Find("TapToMoveOverlay/" + choice).WorldPosition();
        return Active("TapToMoveOverlay/Ring") && std::abs(ring.x - at.x) < 1e-4f && std::abs(ring.y - at.y) < 1e-4f;
    }
};

TEST_F(TapToMoveCorner, OnlyAGrownUpsYearOpensTheChoicesAndAChoiceIsStoredAndKept) {
    OpenWith("2020");
    EXPECT_FALSE(Active("TapToMoveOverlay")) << "a child's year opens nothing";
    Tap("Canvas/TapToMoveButton");
    app->Step(3);
    EXPECT_FALSE(Active("AgeGate")) << "the gate rests after a wrong year";
    EXPECT_TRUE(Active("Canvas/TapToMoveButton/RestClock")) << "and the button shows its clock";
    WaitOutTheRest();
    OpenWith("1980");
    ASSERT_TRUE(Active("TapToMoveOverlay"));
    EXPECT_TRUE(RingOn("Choice0")) << "a drag, as a new farm starts";
    Tap("TapToMoveOverlay/Choice1");
    app->Step(3);
    EXPECT_FALSE(Active("TapToMoveOverlay"));
    EXPECT_TRUE(tapToMove().on());
    EXPECT_EQ(trace->Events("settings-write tapToMove"), (std::vector<std::string>{"settings-write tapToMove 1"}));
    OpenWith("1980");
    EXPECT_TRUE(RingOn("Choice1"));
    BackKey();
    EXPECT_FALSE(Active("TapToMoveOverlay"));
    EXPECT_FALSE(app->platform.quit) << "the key that closes the panel does not quit";
    EXPECT_TRUE(tapToMove().on()) << "closed without a choice";

    app->appWide = std::make_unique<AppWide>(*app->engine);
    EXPECT_TRUE(tapToMove().on()) << "a restart keeps it";
    OpenWith("1980");
    Tap("TapToMoveOverlay/Choice0");
    app->Step(3);
    EXPECT_FALSE(tapToMove().on()) << "and a drag again";
}

} // namespace
} // namespace barnlark::test
