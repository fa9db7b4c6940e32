// The hint hand: its cycle of wait, slide, rest and vanish, pinned to the frame; restarts and stops;
// the offset that puts the picture's fingertip on the path.
#include "TestApp.h"

#include "framework/Droppable.h"
#include "framework/HelpingHand.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

using engine::Vec3;
using Lines = std::vector<std::string>;

const Vec3 kOffset{0.25f, -0.5f, 0}; // the fixture's _offset
const Vec3 kFrom{-3, 1, 0};
const Vec3 kTo{4, -2, 0};

struct HandFixture : ::testing::Test {
    TestApp app{TestApp::fixtures() + "/framework"};
    HelpingHand* hand = nullptr;
    HelpingHand* eager = nullptr;

    void SetUp() override {
        ASSERT_TRUE(app.Load("Hint"));
        hand = app.scene().Find("Hand")->GetComponent<HelpingHand>();
        eager = app.scene().Find("EagerHand")->GetComponent<HelpingHand>();
        app.Step();
    }

    static float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    // Steps `frames` frames and writes down, by the number of frames since the call, each frame in which
    // the hand appears ("show" and where), reaches `end` while shown ("end"), and vanishes ("hide").
    Lines Timeline(HelpingHand* h, int frames, Vec3 start, Vec3 end) {
        Lines out;
        bool shown = h->IsShown();
        bool atEnd = false;
        for (int i = 1; i <= frames; ++i) {
            app.Step();
            const Vec3 p = h->gameObject().WorldPosition();
            char line[64];
            if (h->IsShown() && !shown) {
                // The slide makes its first step in the frame in which the hand appears.
                const bool atStart = Distance(p, start) <= Distance(start, end) / 60 + 1e-4f;
                std::snprintf(line, sizeof line, "%d show%s", i, atStart ? " at start" : " elsewhere");
                out.push_back(line);
                atEnd = false;
            }
            if (!h->IsShown() && shown) out.push_back(std::to_string(i) + " hide");
            if (h->IsShown() && !atEnd && p.x == end.x && p.y == end.y) {
                out.push_back(std::to_string(i) + " end");
                atEnd = true;
            }
            shown = h->IsShown();
        }
        return out;
    }
};

// 60 frames a second: 3 s is frame 180, 4 s frame 240, 4.5 s frame 270, 7.5 s frame 450.
TEST_F(HandFixture, CycleOfWaitSlideRestAndVanishToTheFrame) {
    EXPECT_FALSE(hand->IsShown()) << "hidden when created";
    hand->StartTimeOut(kFrom, kTo);
    EXPECT_EQ(Timeline(hand, 740, kFrom + kOffset, kTo + kOffset),
              (Lines{"180 show at start", "240 end", "270 hide", "450 show at start", "510 end", "540 hide",
                     "720 show at start"}));
}

TEST_F(HandFixture, StartImmediatelyShowsAtOnceOnlyTheFirstTime) {
    eager->StartTimeOut(kFrom, kTo);
    EXPECT_EQ(Timeline(eager, 500, kFrom + kOffset, kTo + kOffset),
              (Lines{"1 show at start", "61 end", "91 hide", "271 show at start", "331 end", "361 hide"}));
    // Cleared at the first showing: a restart waits.
    eager->Reset();
    EXPECT_EQ(Timeline(eager, 200, kFrom + kOffset, kTo + kOffset), (Lines{"180 show at start"}));
}

TEST_F(HandFixture, TheHandMovesAtConstantSpeedWhileSliding) {
    hand->StartTimeOut(kFrom, kTo);
    app.Step(180);
    ASSERT_TRUE(hand->IsShown());
    const Vec3 a = hand->gameObject().WorldPosition();
    app.Step(20);
    const Vec3 b = hand->gameObject().WorldPosition();
    app.Step(20);
    const Vec3 c = hand->gameObject().WorldPosition();
    // A third of the way in each 20 frames.
    EXPECT_NEAR(b.x - a.x, (kTo.x - kFrom.x) / 3, 1e-3f);
    EXPECT_NEAR(c.x - b.x, (kTo.x - kFrom.x) / 3, 1e-3f);
    EXPECT_NEAR(c.y - b.y, (kTo.y - kFrom.y) / 3, 1e-3f);
}

TEST_F(HandFixture, StartTimeOutWhileSlidingHidesAndWaitsAgainWithTheNewPath) {
    hand->StartTimeOut(kFrom, kTo);
    app.Step(200);
    ASSERT_TRUE(hand->IsShown());
    const Vec3 from{1, 1, 0}, to{-1, -4, 0};
    hand->StartTimeOut(from, to);
    EXPECT_FALSE(hand->IsShown()) << "hidden at once";
    EXPECT_EQ(Timeline(hand, 300, from + kOffset, to + kOffset),
              (Lines{"180 show at start", "240 end", "270 hide"}));
}

TEST_F(HandFixture, AbortWhileSlidingStaysHiddenUntilResetShowsTheSamePath) {
    hand->StartTimeOut(kFrom, kTo);
    app.Step(200);
    hand->Abort();
    EXPECT_FALSE(hand->IsShown());
    EXPECT_EQ(Timeline(hand, 1200, kFrom + kOffset, kTo + kOffset), Lines{}) << "20 s without a hint";
    hand->Reset();
    EXPECT_EQ(Timeline(hand, 300, kFrom + kOffset, kTo + kOffset),
              (Lines{"180 show at start", "240 end", "270 hide"}));
}

TEST_F(HandFixture, AbortOrResetBeforeAnyPath) {
    hand->Abort();
    EXPECT_FALSE(hand->IsShown());
    app.Step(400);
    EXPECT_FALSE(hand->IsShown());
    // The zero path: the hand appears at the origin and stays there.
    hand->Reset();
    EXPECT_EQ(Timeline(hand, 300, {0, 0, 0}, {0, 0, 0}), (Lines{"180 show at start", "180 end", "270 hide"}));
}

// The picture shared/hand, drawn at scale 1, has its fingertip 0.28 left of and 0.53 above its centre
// (tools/content/shared/pictures.py prints it when it draws the hand: tools/content/build.py -v --only
// shared). The demo scene's offset must cancel it, so that the fingertip, not the middle of the hand,
// lies on the object and on its target.
TEST(HandPicture, TheDemoSceneOffsetPutsTheFingertipOnThePathEnds) {
    const Vec3 fingertip{-0.28f, 0.53f, 0};
    TestApp app;
    ASSERT_TRUE(app.Load("DragDemo"));
    app.Step();
    auto* hand = app.scene().FindFirst<HelpingHand>();
    ASSERT_NE(hand, nullptr);
    engine::SceneObject* toy = app.scene().Find("Toy");
    engine::SceneObject* basket = app.scene().Find("Basket");
    ASSERT_NE(toy, nullptr);
    ASSERT_NE(basket, nullptr);
    const Vec3 start = toy->WorldPosition();
    const Vec3 end = basket->GetComponent<DropTarget>()->GetDropTargetPosition();
    hand->StartTimeOut(start, end);
    int frames = 0;
    while (!hand->IsShown() && frames < 1200) {
        app.Step();
        ++frames;
    }
    ASSERT_TRUE(hand->IsShown());
    const engine::SceneObject& h = hand->gameObject();
    ASSERT_NEAR(h.localScale.x, 1, 1e-4f) << "the fingertip above is measured at scale 1";
    // The slide has made its first step, a sixtieth of the way, in the frame the hand appears.
    const Vec3 firstStep = (end - start) * (1.f / 60);
    Vec3 tip = h.WorldPosition() + fingertip - firstStep;
    EXPECT_NEAR(tip.x, start.x, 0.05f);
    EXPECT_NEAR(tip.y, start.y, 0.05f);
    while (hand->IsShown() && frames < 2400) {
        tip = h.WorldPosition() + fingertip;
        app.Step();
        ++frames;
    }
    EXPECT_NEAR(tip.x, end.x, 0.05f) << "where the hand rests before it vanishes";
    EXPECT_NEAR(tip.y, end.y, 0.05f);
    const auto* sprite = h.GetComponent<engine::Sprite>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->picture, nullptr);
    EXPECT_EQ(sprite->picture->id, "shared/hand");
}

} // namespace
} // namespace barnlark::test
