// The laying hen of the farm.
#include "TestApp.h"

#include "engine/Animator.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

TEST(WorldChicken, LaysFromItsCreationOnAndKeepsLaying) {
    TestApp app(TestApp::fixtures() + "/world");
    ASSERT_TRUE(app.Load("Sky"));
    auto* hen = app.scene().Find("Hen");
    auto* animator = hen->GetComponent<engine::Animator>();
    // Checked before any step, so the flag and the state must be in place once the scene has
    // loaded.
    EXPECT_TRUE(animator->GetBool("layingLoop"));
    EXPECT_EQ(animator->CurrentStateName(), "laying") << "before the first frame";
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 2.0f);
    engine::SceneObject* egg = hen->FindDescendant("Egg");
    app.StepSeconds(1.6f);
    EXPECT_TRUE(egg->activeSelf());
    // 2.2 seconds in all, so 0.2 into the second two-second loop.
    app.StepSeconds(0.6f); // the loop starts over: no egg yet
    EXPECT_FALSE(egg->activeSelf());
    // At 9.2 seconds the hen is in her fifth loop, which shows that laying doesn't stop after one
    // round.
    app.StepSeconds(7.0f);
    EXPECT_EQ(animator->CurrentStateName(), "laying");
}

} // namespace
} // namespace barnlark::test
