// Tap-then-tap: with it on, a tap on a piece lifts it (grown and rocking, no drop), and the next tap
// drops it on a place as a drag let go there would: its own target, a wrong one, nothing, or the piece
// itself, by finger, by pointer and by both at once as on a phone. One piece is lifted at a time; a
// piece frozen by the game is put down. Off, a tap is the drop it always was; on, a drag still drags.
// The choice is kept in the store, and what the store holds that is no choice reads as off.
#include "TestApp.h"

#include "framework/Droppable.h"
#include "framework/TapToMove.h"
#include "framework/autoplay/TouchDriver.h"

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

using engine::Vec3;
using Lines = std::vector<std::string>;

enum class Hand { Finger, Pointer, Both };

struct TapFixture : ::testing::Test {
    TestApp app;
    Lines log;
    DropTarget* right = nullptr;
    DropTarget* wrong = nullptr;

    void SetUp() override {
        app.EmptyScene();
        TapToMove::Of(*app.engine).SetForRun(true);
        right = Target("Right", {5, 0, 0});
        wrong = Target("Wrong", {-5, 0, 0});
    }
    DropTarget* Target(const std::string& name, Vec3 position) {
        engine::SceneObject* o = app.scene().CreateObject(name);
        o->localPosition = position;
        auto* t = o->AddComponent<DropTarget>();
        t->dropTargetRadius = 1;
        return t;
    }
    // A 2 x 2 piece whose reports go to `log` under its name.
    Droppable* Piece(const std::string& name, Vec3 position) {
        engine::SceneObject* o = app.scene().CreateObject(name);
        o->SetActive(false);
        o->localPosition = position;
        o->AddComponent<engine::BoxCollider>()->size = {2, 2};
        auto* d = o->AddComponent<Droppable>();
        d->dropTarget = right;
        d->invalidTargets = {wrong};
        o->SetActive(true);
        d->OnDrop.Subscribe(
            [this, name](Droppable&, int status) { log.push_back(name + " " + std::to_string(status)); });
        d->OnDragStart.Subscribe([this, name](Droppable&) { log.push_back(name + " start"); });
        return d;
    }
    void Tap(float x, float y, Hand hand = Hand::Both) {
        if (hand != Hand::Pointer) app.TouchBegan(x, y);
        if (hand != Hand::Finger) app.Press(x, y);
        app.Step();
        app.Step();
        if (hand != Hand::Pointer) app.TouchEnded(x, y);
        if (hand != Hand::Finger) app.Release(x, y);
        app.Step();
    }
    Vec3 At(const Droppable* d) const { return d->gameObject().WorldPosition(); }
    // Drop reports only, without the drag starts.
    Lines Drops() const {
        Lines out;
        for (const std::string& l : log)
            if (l.find(" start") == std::string::npos) out.push_back(l);
        return out;
    }
};

void ExpectAt(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(TapFixture, ATapLiftsAPieceAndTheNextTapDropsItAsADragLetGoThereWould) {
    struct Case {
        const char* name;
        Vec3 second;
        const char* report;
        Vec3 after;
    };
    const Case cases[] = {
        {"on its own target", {5.4f, 0.3f, 0}, "Egg 1", {5.4f, 0.3f, 0}},
        {"on a wrong target", {-5.2f, 0.5f, 0}, "Egg 0", {0, 0, 0}},
        {"on nothing", {0, -4, 0}, "Egg -1", {0, 0, 0}},
        {"on the piece itself", {0.5f, 0.5f, 0}, "Egg -1", {0, 0, 0}},
    };
    for (Hand hand : {Hand::Finger, Hand::Pointer, Hand::Both})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (hand == Hand::Finger    ? ", by finger"
                                                : hand == Hand::Pointer ? ", by pointer"
                                                                        : ", by both"));
            SetUp(); // a new scene
            log.clear();
            Droppable* egg = Piece("Egg", {0, 0, 0});
            app.Step();
            Tap(0.3f, -0.2f, hand);
            EXPECT_TRUE(egg->tapLifted());
            EXPECT_EQ(Drops(), Lines{}) << "a tap that lifts drops nothing";
            ExpectAt(At(egg), {0, 0, 0});
            app.StepSeconds(0.3f);
            const engine::SceneObject& o = egg->gameObject();
            EXPECT_NEAR(o.localScale.x, 1 + Droppable::kLiftGrowth, 1e-4f) << "grown a little";
            float rocked = 0;
            for (int f = 0; f < 40; ++f, app.Step())
                rocked = std::max(rocked, std::abs(o.localRotation));
            EXPECT_GT(rocked, Droppable::kWobbleDegrees * 0.8f) << "and rocking";

            Tap(c.second.x, c.second.y, hand);
            EXPECT_EQ(Drops(), Lines{c.report});
            EXPECT_FALSE(egg->tapLifted());
            ExpectAt(At(egg), c.after);
            EXPECT_FLOAT_EQ(o.localScale.x, 1) << "its own size again";
            EXPECT_FLOAT_EQ(o.localRotation, 0);
        }
}

TEST_F(TapFixture, TapsOnTwoPiecesInARowLiftTheSecondAndPutTheFirstBack) {
    Droppable* a = Piece("A", {0, 0, 0});
    Droppable* b = Piece("B", {0, 4, 0});
    app.Step();
    Tap(0, 0);
    ASSERT_TRUE(a->tapLifted());
    Tap(0, 4);
    EXPECT_FALSE(a->tapLifted());
    EXPECT_TRUE(b->tapLifted());
    ExpectAt(At(a), {0, 0, 0});
    EXPECT_FLOAT_EQ(a->gameObject().localScale.x, 1);
    // B rests and drops as the first tap's finger lifts, as every resting piece does; A is put back as
    // a drop where it rests, and dropped again as the second finger lifts.
    EXPECT_EQ(Drops(), (Lines{"B -1", "A -1", "A -1"}));
    Tap(0, 4);
    EXPECT_FALSE(b->tapLifted()) << "a second tap on it puts it back";
    log.clear();
    Tap(0, 0);
    Tap(5, 0);
    EXPECT_EQ(Drops(), (Lines{"B -1", "A 1", "B -1"}));
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(a->tapLifted() || b->tapLifted());
}

TEST_F(TapFixture, APieceTheGameFreezesOrHidesWhileLiftedIsPutDownAndWaitsForANewTap) {
    Droppable* egg = Piece("Egg", {0, 0, 0});
    app.Step();
    Tap(0, 0);
    app.StepSeconds(0.2f);
    egg->active = false;
    app.Step();
    EXPECT_FALSE(egg->tapLifted());
    EXPECT_FLOAT_EQ(egg->gameObject().localScale.x, 1);
    egg->active = true;
    Tap(5, 0);
    EXPECT_EQ(Drops(), Lines{"Egg -1"}) << "the tap on the target was no second tap";
    ExpectAt(At(egg), {0, 0, 0});

    // Hidden while lifted (a level ends), and shown again later: put down, waiting for a new tap.
    log.clear();
    Tap(0, 0);
    ASSERT_TRUE(egg->tapLifted());
    app.StepSeconds(0.2f);
    egg->gameObject().SetActive(false);
    app.Step(5);
    egg->gameObject().SetActive(true);
    app.Step();
    EXPECT_FALSE(egg->tapLifted());
    EXPECT_FLOAT_EQ(egg->gameObject().localScale.x, 1);
    EXPECT_FLOAT_EQ(egg->gameObject().localRotation, 0);
}

TEST_F(TapFixture, ADragStillDragsAndOffATapIsADropAtOnce) {
    Droppable* egg = Piece("Egg", {0, 0, 0});
    app.Step();
    app.TouchBegan(0, 0);
    app.Step();
    for (int i = 1; i <= 10; ++i) {
        app.TouchMoved(0.5f * static_cast<float>(i), 0);
        app.Step();
    }
    app.TouchEnded(5, 0);
    app.Step();
    EXPECT_EQ(Drops(), Lines{"Egg 1"});
    EXPECT_FALSE(egg->tapLifted());

    TapToMove::Of(*app.engine).SetForRun(false);
    Droppable* other = Piece("Other", {0, 3, 0});
    app.Step();
    log.clear();
    Tap(0, 3);
    EXPECT_FALSE(other->tapLifted());
    EXPECT_EQ(Drops(), (Lines{"Other -1", "Other -1"})) << "the release and the touch's end, as before";
}

TEST_F(TapFixture, ThePlayersFingersMakeTwoTapsOfADragAndNeverSlide) {
    Droppable* egg = Piece("Egg", {0, 0, 0});
    app.Step();
    TouchDriver fingers;
    fingers.SetTapsForDrags(true);
    fingers.Drag({0, 0}, {0, 3}, {5, 0}, 0.4f);
    int downs = 0;
    for (int f = 0; f < 120 && (fingers.busy() || f < 2); ++f) {
        fingers.Feed(*app.engine, app.dt());
        app.Step();
        const engine::Input& input = app.engine->input();
        for (int i = 0; i < input.touchCount(); ++i) {
            EXPECT_NE(input.GetTouch(i).phase, engine::TouchPhase::Moved) << "frame " << f;
            downs += input.GetTouch(i).phase == engine::TouchPhase::Began;
        }
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(Drops(), Lines{"Egg 1"});
    ExpectAt(At(egg), {5, 0, 0});
}

TEST(TapToMoveStore, TheChoiceIsKeptAndWhatIsNoChoiceReadsAsOff) {
    struct Case {
        const char* stored;
        bool on;
    };
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"yes", false},
                          Case{"2", false}, Case{" 1", false}, Case{"1 ", false}, Case{"true", false},
                          Case{"-1", false}, Case{"nan", false}}) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        TestApp app;
        app.settings.Set("tapToMove", c.stored);
        app.appWide = std::make_unique<AppWide>(*app.engine);
        EXPECT_EQ(TapToMove::Of(*app.engine).on(), c.on);
    }
    TestApp app;
    TapToMove::Of(*app.engine).Choose(true);
    EXPECT_EQ(app.settings.Get("tapToMove"), "1");
    app.appWide = std::make_unique<AppWide>(*app.engine);
    EXPECT_TRUE(TapToMove::Of(*app.engine).on()) << "a restart keeps it";
    TapToMove::Of(*app.engine).SetForRun(false);
    EXPECT_EQ(app.settings.Get("tapToMove"), "1") << "a run's own setting is not stored";
}

} // namespace
} // namespace barnlark::test
