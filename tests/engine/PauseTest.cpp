// A window that loses the focus or is minimised pauses the game: time, frame numbers, updates,
// sequences and sound clocks stand still, the backend holds its voices, and everything goes on where
// it stood once the window is back; the focus regained is told once, when the game runs again.
#include "EngineTestSupport.h"

#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace barnlark::test {
namespace {

// Drives a whole engine through loss of focus and minimising by queueing window events as input
// and stepping frames, then compares clocks, counters and drawn items before and after. Counter is
// the probe: its update count, the steps of its endless sequence and its calls of OnFocusRegained
// show which parts of a frame ran. An event has to be queued before the Step that is to take it
// up. The first test runs once for each pair of events; the others look at overlapping causes, a
// short loss, and what the backend draws while paused.
class Counter : public engine::Component {
public:
    int updates = 0, sequenceSteps = 0, focusRegained = 0;

protected:
    void OnStart() override { StartSequence(Steps(this)); }
    void Update() override { ++updates; }
    void OnFocusRegained() override { ++focusRegained; }

private:
    // Counts before it waits, so the first count falls in the step run at the start and one more
    // follows in each frame in which it is resumed. It has no end of its own and holds a bare
    // pointer to its component, so it relies on sequences stopping with their owner.
    static engine::Sequence Steps(Counter* self) {
        for (;;) {
            ++self->sequenceSteps;
            co_await engine::NextFrame();
        }
    }
};

// One way to leave and the matching way back. The name becomes the end of the test's name, so it
// may hold only letters, digits and underscores.
struct PauseCase {
    const char* name;
    engine::InputEvent::Kind away, back;
};

class Pause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(Pause, StopsTheGameWhereItStandsAndGoesOnFromThere) {
    EngineApp app;
    app.EmptyScene();
    engine::SceneObject* o = app.scene().CreateObject("O");
    auto* counter = o->AddComponent<Counter>();
    auto* source = o->AddComponent<engine::SoundSource>();
    source->clip = &app.content->GetClip("beep");
    // Looped, so that the clip cannot run out during the test and isPlaying tells of the pause
    // alone.
    source->loop = true;
    source->Play();
    app.Step(10);

    const double now = app.engine->time().now;
    const auto frame = app.engine->time().frame;
    const float played = source->time();
    const int updates = counter->updates, steps = counter->sequenceSteps;
    // Taken up by the next Step before it counts a frame: if the frame in which the window goes
    // away still ran, the frame number below would already be one higher.
    app.engine->input().Queue(engine::InputEvent{GetParam().away});
    app.Step(30);
    EXPECT_TRUE(app.engine->paused());
    EXPECT_TRUE(app.backend.soundPaused());
    // Compared exactly, though it is a floating point number: while paused nothing may be added to
    // it, not even a tiny step.
    EXPECT_EQ(app.engine->time().now, now);
    EXPECT_EQ(app.engine->time().frame, frame);
    EXPECT_EQ(source->time(), played);
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(counter->sequenceSteps, steps);
    // Held, not stopped: the source still counts as playing although its time stands still.
    EXPECT_TRUE(source->isPlaying());

    app.engine->input().Queue(engine::InputEvent{GetParam().back});
    app.Step(1);
    EXPECT_FALSE(app.engine->paused());
    EXPECT_FALSE(app.backend.soundPaused());
    // The frame that brings the window back is a full one, and the 30 paused frames are not caught
    // up: one frame number, one dt, one update and one sequence step.
    EXPECT_EQ(app.engine->time().frame, frame + 1);
    EXPECT_NEAR(app.engine->time().now, now + app.dt(), 1e-9);
    EXPECT_NEAR(source->time(), played + app.dt(), 1e-4);
    EXPECT_EQ(counter->updates, updates + 1);
    EXPECT_EQ(counter->sequenceSteps, steps + 1);
    // Coming back from minimised alone is no regained focus, so that case expects no call at all.
    const bool focus = GetParam().away == engine::InputEvent::Kind::FocusLost;
    EXPECT_EQ(counter->focusRegained, focus ? 1 : 0);
}

// The prefix registers these as the suite Engine/Pause, so the plain tests named Pause below are a
// suite of their own without a parameter.
INSTANTIATE_TEST_SUITE_P(
    Engine, Pause,
    ::testing::Values(PauseCase{"FocusLost", engine::InputEvent::Kind::FocusLost, engine::InputEvent::Kind::FocusGained},
                      PauseCase{"Minimised", engine::InputEvent::Kind::Minimised, engine::InputEvent::Kind::Restored}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pause, MinimisedAndUnfocusedStaysPausedUntilBothAreBack) {
    EngineApp app;
    app.EmptyScene();
    auto* counter = app.scene().CreateObject("O")->AddComponent<Counter>();
    app.Step(2);
    using K = engine::InputEvent::Kind;
    app.engine->input().Queue(engine::InputEvent{K::FocusLost});
    // Two causes at once, and lifting one must not lift the other. A single paused flag cleared by
    // either event would let the game run after Restored.
    app.engine->input().Queue(engine::InputEvent{K::Minimised});
    app.Step(3);
    app.engine->input().Queue(engine::InputEvent{K::Restored});
    app.Step(3);
    EXPECT_TRUE(app.engine->paused()) << "shown again, but another window has the focus";
    const int updates = counter->updates;
    app.engine->input().Queue(engine::InputEvent{K::FocusGained});
    app.Step(2);
    EXPECT_FALSE(app.engine->paused());
    // Both frames run, the one that takes up the event included, yet the call comes once and not
    // once a frame.
    EXPECT_EQ(counter->updates, updates + 2);
    EXPECT_EQ(counter->focusRegained, 1);
}

TEST(Pause, AFocusLostAndRegainedBetweenTwoFramesPausesNothing) {
    EngineApp app;
    app.EmptyScene();
    auto* counter = app.scene().CreateObject("O")->AddComponent<Counter>();
    app.Step(2);
    app.backend.RegainFocus();
    app.Step(1);
    EXPECT_FALSE(app.engine->paused());
    // The component is told although no frame was missed: 2 updates before and 1 after make the 3
    // below.
    EXPECT_EQ(counter->focusRegained, 1);
    EXPECT_EQ(counter->updates, 3);
}

// A paused frame shows the last picture again: the same things in the same order, farther ones first.
TEST(Pause, APausedFrameShowsTheLastFrameAgainInItsOrder) {
    EngineApp app;
    engine::Scene& scene = app.EmptyScene();
    engine::Picture near, far;
    near.size = far.size = {1, 1};
    engine::SceneObject* first = scene.CreateObject("near");
    first->AddComponent<engine::Sprite>()->picture = &near;
    // The nearer object is made first, so drawing in order of creation would give near, far. Only
    // sorting by depth, 5 before 1, gives the expected far, near.
    first->localPosition.z = 1;
    engine::SceneObject* second = scene.CreateObject("far");
    second->AddComponent<engine::Sprite>()->picture = &far;
    second->localPosition.z = 5;
    app.Step(2);
    // Reads the backend's latest items anew at each call, so the same lambda serves before and
    // during the pause.
    auto pictures = [&] {
        std::vector<const engine::Picture*> out;
        for (const engine::DrawItem& item : app.backend.lastItems())
            out.push_back(item.picture);
        return out;
    };
    const std::vector<const engine::Picture*> shown{&far, &near};
    ASSERT_EQ(pictures(), shown);
    const auto draws = app.backend.drawCount();
    app.engine->input().Queue(engine::InputEvent{engine::InputEvent::Kind::FocusLost});
    app.Step(3);
    ASSERT_TRUE(app.engine->paused());
    // Paused frames still draw, one picture for each of the three steps; the order is checked
    // again after them.
    EXPECT_EQ(app.backend.drawCount(), draws + 3);
    EXPECT_EQ(pictures(), shown);
}

// A scene that came while nobody watched has drawn nothing yet; the old scene's things are gone.
TEST(Pause, APausedFrameAfterASceneChangeShowsNothingOfTheOldScene) {
    EngineApp app;
    engine::Scene& scene = app.EmptyScene();
    engine::Picture picture;
    picture.size = {1, 1};
    scene.CreateObject("old")->AddComponent<engine::Sprite>()->picture = &picture;
    app.Step(2);
    // Makes sure the old scene was really on show, as otherwise the empty list at the end would
    // prove nothing.
    ASSERT_FALSE(app.backend.lastItems().empty());
    app.engine->LoadEmptyScene("Next");
    // Queued before the first Step after the load, so the new scene gets no running frame in which
    // it could draw.
    app.engine->input().Queue(engine::InputEvent{engine::InputEvent::Kind::FocusLost});
    app.Step();
    ASSERT_TRUE(app.engine->paused());
    EXPECT_TRUE(app.backend.lastItems().empty());
}

} // namespace
} // namespace barnlark::test
