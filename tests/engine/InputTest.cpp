// Input: touch phases change once per frame, presses go to the topmost collider, keys.
#include "EngineTestSupport.h"

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace barnlark::test {
namespace {

using Lines = std::vector<std::string>;

const char* PhaseName(engine::TouchPhase p) {
    switch (p) {
    case engine::TouchPhase::Began: return "Began";
    case engine::TouchPhase::Moved: return "Moved";
    case engine::TouchPhase::Stationary: return "Stationary";
    case engine::TouchPhase::Ended: return "Ended";
    case engine::TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// "0:Began 1:Stationary": finger and phase of every touch, by index.
std::string Touches(const engine::Input& in) {
    std::string s;
    for (int i = 0; i < in.touchCount(); ++i) {
        if (!s.empty()) s += ' ';
        s += std::to_string(in.GetTouch(i).fingerId) + ":" + PhaseName(in.GetTouch(i).phase);
    }
    return s;
}

struct TouchCase {
    const char* name;
    // An empty batch stands for a frame that gets no new events.
    std::vector<Lines>
        batches; // events queued before each frame: b(egan) m(oved) s(tationary) e(nded) c(ancelled) + finger
    // One entry per batch, because the test steps one frame after each; an empty string is a frame
    // without touches.
    Lines expected; // the touch list seen in each frame
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of as raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchPhases : public ::testing::TestWithParam<TouchCase> {};

// Queues a batch, steps one frame, notes the touch list, and compares the whole history at the
// end. With {"b0", "e0"} before frame 1, that frame shows only "0:Began"; the end waits for frame
// 2, and in frame 3 the touch is gone.
TEST_P(TouchPhases, ChangeAtMostOncePerFrameAndInTheOrderTheyHappened) {
    const TouchCase& c = GetParam();
    EngineApp app;
    app.EmptyScene();
    Lines seen;
    for (const Lines& batch : c.batches) {
        for (const std::string& e : batch) {
            // An event is exactly two characters, so finger numbers are limited to one digit, 0 to
            // 9.
            int finger = e[1] - '0';
            switch (e[0]) {
            // The coordinates are arbitrary: only fingers and phases are compared.
            case 'b': app.TouchBegan(1, 1, finger); break;
            case 'm': app.TouchMoved(2, 1, finger); break;
            case 'e': app.TouchEnded(2, 1, finger); break;
            case 'c':
            case 's': {
                // These two kinds are queued on the input directly, with nothing but kind and
                // finger filled in.
                engine::InputEvent ev{e[0] == 'c' ? engine::InputEvent::Kind::TouchCanceled
                                                  : engine::InputEvent::Kind::TouchStationary};
                ev.finger = finger;
                app.engine->input().Queue(ev);
                break;
            }
            }
        }
        app.Step();
        seen.push_back(Touches(app.engine->input()));
    }
    EXPECT_EQ(seen, c.expected);
}

// Two cases pin down less obvious rules. When finger 0 is lifted and put down again in one batch,
// the end shows in frame 2 and the new touch in frame 3, so the two never merge. When finger 0
// ends while finger 1 is down, it keeps index 0 in the frame of its end, and finger 1 moves up
// only in the next.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchPhases,
    ::testing::Values(
        TouchCase{"BeganAndEndedBetweenTwoFrames", {{"b0", "e0"}, {}, {}}, {"0:Began", "0:Ended", ""}},
        TouchCase{"HeldStillIsStationary", {{"b0"}, {}, {}}, {"0:Began", "0:Stationary", "0:Stationary"}},
        TouchCase{"MovesQueuedTogetherSpreadOverFrames",
                  {{"b0", "m0", "m0"}, {}, {}, {}},
                  {"0:Began", "0:Moved", "0:Moved", "0:Stationary"}},
        TouchCase{"TheFirstTouchIsIndexZeroUntilItEnds",
                  {{"b0"}, {"b1"}, {"e0"}, {}},
                  {"0:Began", "0:Stationary 1:Began", "0:Ended 1:Stationary", "1:Stationary"}},
        TouchCase{"Cancelled", {{"b0"}, {"c0"}, {}}, {"0:Began", "0:Canceled", ""}},
        TouchCase{
            "AFingerLiftedAndPutDownAgain", {{"b0"}, {"e0", "b0"}, {}}, {"0:Began", "0:Ended", "0:Began"}},
        TouchCase{"StationaryReportedByThePlatform",
                  {{"b0"}, {"m0"}, {"s0"}},
                  {"0:Began", "0:Moved", "0:Stationary"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, TouchPositionsAreScreenPixelsOfTheWorldPointTouched) {
    EngineApp app;
    app.EmptyScene();
    // The camera is moved off the origin so that a conversion that left out its position would
    // miss the expected point.
    app.scene().camera.position = {3, -1, -10};
    app.TouchBegan(4.5f, 0.5f);
    app.Step();
    // Stops the test here if the list is empty, before GetTouch(0) is asked for.
    ASSERT_EQ(app.engine->input().touchCount(), 1);
    // The touch is given as a world point and stored in pixels; converting it back must return the
    // same point, up to float rounding.
    engine::Vec3 w = app.engine->mainCamera().ScreenToWorldPoint(app.engine->input().GetTouch(0).position);
    EXPECT_NEAR(w.x, 4.5f, 1e-4f);
    EXPECT_NEAR(w.y, 0.5f, 1e-4f);
}

// An object at the origin with a 2 × 2 box and, when `layer` is not empty, a sprite.
engine::SceneObject* Target(EngineApp& app, const std::string& name, const std::string& layer, int order) {
    engine::SceneObject* o = app.scene().CreateObject(name);
    // Without a layer there is no sprite, and `order` is then ignored.
    if (!layer.empty()) {
        auto* s = o->AddComponent<engine::Sprite>();
        s->layer = layer;
        s->order = order;
    }
    o->AddComponent<engine::BoxCollider>()->size = {2, 2};
    // The recorder carries the object's name, so a press line tells which target got the press.
    o->AddComponent<Recorder>(name);
    return o;
}

// Keeps the lines that start with "press" and drops those of creation, start and update. The frame
// suffix stays, so tests check the target and the frame together.
Lines Presses(const LifecycleLog& log) {
    Lines out;
    for (const auto& l : log.lines)
        if (l.rfind("press", 0) == 0) out.push_back(l);
    return out;
}

struct PressCase {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB; // b is made after a
    int orderB;
    // The name of the target that must get the press, "a" or "b".
    const char* expected;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class PressRouting : public ::testing::TestWithParam<PressCase> {};

// Both boxes lie at the origin and contain (0.5, 0.5), so only layer, order and creation decide.
// Comparing the full list also proves that the other target gets nothing.
TEST_P(PressRouting, APressGoesToTheTopmostColliderUnderThePointer) {
    const PressCase& c = GetParam();
    EngineApp app;
    app.EmptyScene();
    Target(app, "a", c.layerA, c.orderA);
    Target(app, "b", c.layerB, c.orderB);
    // Both objects start in frame 1, so the press queued next is routed in frame 2, the "@2"
    // expected below.
    app.Step();
    app.Press(0.5f, 0.5f);
    app.Step();
    EXPECT_EQ(Presses(app.log), (Lines{std::string("press-began ") + c.expected + " @2"}));
}

// The cases rank the rules. Layer comes first: "UI" with order 0 beats "Default" with order 10.
// Within a layer the higher order wins, whichever object was made first; on a full tie the later
// one wins. A collider without a sprite loses even to "Background" with order -3.
INSTANTIATE_TEST_SUITE_P(
    Input, PressRouting,
    ::testing::Values(PressCase{"HigherOrderWins", "Default", 1, "Default", 2, "b"},
                      PressCase{"HigherOrderWinsAlsoWhenMadeFirst", "Default", 3, "Default", 2, "a"},
                      PressCase{"HigherLayerBeatsOrder", "UI", 0, "Default", 10, "a"},
                      PressCase{"ForegroundOverDefault", "Default", 5, "Foreground", -5, "b"},
                      PressCase{"SameLayerAndOrderTheOneMadeLast", "Default", 0, "Default", 0, "b"},
                      PressCase{"AColliderWithoutSpriteIsUnderAnySprite", "", 0, "Background", -3, "b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, AReleaseGoesToThePressedObjectWhereverThePointerIsThen) {
    EngineApp app;
    app.EmptyScene();
    Target(app, "a", "Default", 0);
    engine::SceneObject* b = Target(app, "b", "Default", 0);
    // The box of b now spans x from 4 to 6, clear of a's, which spans -1 to 1; each point used
    // below hits one box at most.
    b->localPosition = {5, 0, 0};
    app.Step();
    app.Press(0, 0);
    app.Step();
    app.Release(5, 0); // over b
    app.Step();
    // This press finds no object, so the release that follows, although over a, has no receiver
    // and adds no line.
    app.Press(9, 4); // over nothing
    app.Step();
    app.Release(0, 0);
    app.Step();
    EXPECT_EQ(Presses(app.log), (Lines{"press-began a @2", "press-ended a @3"}));
}

// The three upper targets are on "UI" and would each win over "under" on "Background", so the
// press reaches "under" only if all three are passed over.
TEST(Input, DisabledInactiveAndRemovedCollidersAreNotPressed) {
    EngineApp app;
    app.EmptyScene();
    engine::SceneObject* under = Target(app, "under", "Background", 0);
    engine::SceneObject* disabled = Target(app, "disabled", "UI", 0);
    engine::SceneObject* hidden = Target(app, "hidden", "UI", 1);
    engine::SceneObject* removed = Target(app, "removed", "UI", 2);
    disabled->GetComponent<engine::BoxCollider>()->enabled = false;
    hidden->SetActive(false);
    removed->Destroy();
    app.Step();
    app.Press(0, 0);
    app.Step();
    EXPECT_EQ(Presses(app.log), (Lines{"press-began under @2"}));
    // The direct query must agree with press routing. Asking for the base class Collider finds the
    // BoxCollider.
    EXPECT_EQ(app.engine->OverlapPoint({0, 0}), under->GetComponent<engine::Collider>());
}

// Both events are queued before frame 2, yet that frame shows only the press, with the button
// held; the release is kept for frame 3. A quick click is therefore not lost.
TEST(Input, APressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    EngineApp app;
    app.EmptyScene();
    Target(app, "a", "Default", 0);
    app.Step();
    app.Press(0, 0);
    app.Release(0, 0);
    app.Step();
    EXPECT_TRUE(app.engine->input().pressBeganThisFrame());
    EXPECT_TRUE(app.engine->input().mouseHeld());
    app.Step();
    EXPECT_TRUE(app.engine->input().pressEndedThisFrame());
    EXPECT_FALSE(app.engine->input().mouseHeld());
    EXPECT_EQ(Presses(app.log), (Lines{"press-began a @2", "press-ended a @3"}));
}

TEST(Input, AKeyIsDownOnceForEachPressAndHeldUntilReleased) {
    EngineApp app;
    app.EmptyScene();
    const engine::Input& in = app.engine->input();
    // Per frame: the key events queued before it, and GetKey / GetKeyDown seen in it.
    struct Frame {
        std::vector<bool> events; // true: down, false: up
        bool held, down;
    };
    // Each entry is {events, held, down}. In frame 4 an up and a down are queued together: the up
    // takes effect there, giving {false, false}, and the down waits for frame 5, which has no
    // events of its own but reads {true, true}. The repeat in frame 3 keeps the key held without
    // counting as a new press.
    const std::vector<Frame> frames = {
        {{true}, true, true},          {{}, true, false}, {{true}, true, false}, // a repeat while held
        {{false, true}, false, false}, {{}, true, true},  {{false}, false, false}, {{}, false, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (bool down : frames[i].events)
            app.Key(down);
        app.Step();
        EXPECT_EQ(in.GetKey(engine::Key::Escape), frames[i].held) << "frame " << i + 1;
        EXPECT_EQ(in.GetKeyDown(engine::Key::Escape), frames[i].down) << "frame " << i + 1;
    }
}

TEST(Input, ASteadyDragDoesNotTouchTheHeap) {
    EngineApp app;
    app.EmptyScene();
    app.TouchBegan(0, 0);
    app.Step();
    // Queues one move per frame and steps at once, so no backlog builds up between frames.
    auto drag = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            app.TouchMoved(0.01f * static_cast<float>(i), 0);
            app.Step();
        }
    };
    // A warm-up, so that storage which grows during the first frames is not counted as a cost of
    // the steady drag.
    drag(10);
    // The counter is a running total for the whole program, so only the difference across the 300
    // frames means anything.
    const std::size_t before = AllocationCount();
    drag(300);
    EXPECT_EQ(AllocationCount() - before, 0u);
}

} // namespace
} // namespace barnlark::test
