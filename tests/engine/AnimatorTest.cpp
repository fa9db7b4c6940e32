// The animator's transitions over many frames: a controller that has come to rest still answers a
// parameter set much later, and a state that waits for its end still ends on time.
#include "EngineTestSupport.h"

#include "engine/Animator.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

using Controller = engine::AnimationController;

Controller::Transition On(int from, int to, int parameter, int value, bool atEnd = false) {
    Controller::Transition t;
    t.from = from;
    t.to = to;
    t.atEnd = atEnd;
    if (parameter >= 0) t.conditions.push_back({parameter, Controller::Op::Eq, value});
    return t;
}

// States: 0 sit, 1 open (while "open" is set), 2 blink (half a second, once, then back to sit).
Controller MakeController(bool withBlink) {
    Controller c;
    c.parameters = {{"open", Controller::ParamType::Bool, 0}, {"blink", Controller::ParamType::Bool, 0}};
    c.states = {{"sit", 1, true, {}}, {"open", 1, true, {}}, {"blink", 0.5f, false, {}}};
    c.transitions = {On(-1, 1, 0, 1), On(1, 0, 0, 0)};
    if (withBlink) {
        c.transitions.push_back(On(0, 2, 1, 1));
        c.transitions.push_back(On(2, 0, -1, 0, true));
    }
    return c;
}

TEST(Animator, ASettledControllerStillFollowsAParameterSetManyFramesLater) {
    for (bool withBlink : {false, true}) {
        EngineApp app;
        engine::Scene& scene = app.EmptyScene();
        const Controller controller = MakeController(withBlink);
        auto* animator = scene.CreateObject("Chick")->AddComponent<engine::Animator>();
        animator->controller = &controller;
        app.Step(300);
        EXPECT_EQ(animator->CurrentStateName(), "sit");
        animator->SetBool("open", true);
        EXPECT_EQ(animator->CurrentStateName(), "open") << "at once, without waiting for a frame";
        app.Step(300);
        EXPECT_EQ(animator->CurrentStateName(), "open");
        animator->SetBool("open", false);
        app.Step();
        EXPECT_EQ(animator->CurrentStateName(), "sit");
        // A new controller starts over from its default state.
        const Controller other = MakeController(withBlink);
        animator->controller = &other;
        EXPECT_EQ(animator->CurrentStateName(), "sit");
        EXPECT_FALSE(animator->GetBool("open"));
    }
}

TEST(Animator, AStateThatWaitsForItsEndEndsOnTimeAfterAQuietSpell) {
    EngineApp app;
    engine::Scene& scene = app.EmptyScene();
    const Controller controller = MakeController(true);
    auto* animator = scene.CreateObject("Chick")->AddComponent<engine::Animator>();
    animator->controller = &controller;
    app.Step(120);
    animator->SetBool("blink", true);
    animator->SetBool("blink", false);
    ASSERT_EQ(animator->CurrentStateName(), "blink");
    int frames = 0;
    while (animator->CurrentStateName() == "blink" && frames < 120) {
        app.Step();
        ++frames;
    }
    EXPECT_EQ(animator->CurrentStateName(), "sit");
    EXPECT_NEAR(frames, 30, 1) << "half a second";
}

} // namespace
} // namespace barnlark::test
