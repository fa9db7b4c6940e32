// The one-shot puff: hidden until exploded, shown for the length of its burst, hidden again, one event.
#include "TestApp.h"

#include "framework/Explosion.h"

#include "engine/Animator.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

// Runs explosion objects through whole bursts and checks what is seen and heard of them:
// visibility, first picture, end frame and a single event. SetUp places the shared template in an
// empty scene and notes the sender and frame of each OnExploded. The tests then start Explode() as
// a sequence, mostly on a component of a separate object that stays active while the puff hides
// itself, and step frames until the burst is over.
struct ExplosionFixture : ::testing::Test {
    TestApp app;
    engine::SceneObject* puff = nullptr;
    Explosion* explosion = nullptr;
    engine::Component* owner = nullptr; // what a game manager would start the burst on
    std::vector<std::pair<Explosion*, std::uint64_t>> exploded;

    void SetUp() override {
        engine::Scene& scene = app.EmptyScene();
        owner = scene.CreateObject("Manager")->AddComponent<engine::Sprite>();
        puff = scene.Instantiate(app.content->GetTemplate("shared/Explosion"));
        ASSERT_NE(puff, nullptr);
        explosion = puff->GetComponent<Explosion>();
        ASSERT_NE(explosion, nullptr);
        explosion->OnExploded.Subscribe([this](Explosion& e) {
            exploded.push_back({&e, app.engine->time().frame});
        });
        app.Step();
    }
    const engine::Picture* picture() const { return puff->GetComponent<engine::Sprite>()->picture; }
    std::uint64_t frame() const { return app.engine->time().frame; }
};

TEST_F(ExplosionFixture, HiddenFromItsCreation) {
    EXPECT_FALSE(puff->activeSelf());
    app.Step(30);
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_TRUE(exploded.empty());
}

TEST_F(ExplosionFixture, BurstShowsForTheLengthOfItsStateThenHidesAndReportsOnce) {
    const std::uint64_t start = frame();
    auto h = owner->StartSequence(explosion->Explode());
    EXPECT_TRUE(puff->activeSelf());
    auto* animator = puff->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->CurrentStateName(), "burst");
    // Read while "burst" is the current state, since the end frame is worked out from it below. A
    // length of 0.5 s at 1/60 s a frame gives ceil(30 - 0.001) = 30; without the small
    // subtraction, a quotient a hair above 30 would round up to 31.
    const float length = animator->GetCurrentStateLength();
    ASSERT_GT(length, 0.f);
    app.Step();
    EXPECT_EQ(picture(), &app.content->GetPicture("shared/puff_0"))
        << "the burst is drawn from its first frame";
    // The limit of 600 frames turns a burst that never ends into a failed check instead of a hang.
    while (owner->IsRunning(h) && frame() < start + 600) {
        EXPECT_TRUE(exploded.empty());
        EXPECT_TRUE(puff->activeSelf());
        app.Step();
    }
    ASSERT_EQ(exploded.size(), 1u);
    EXPECT_EQ(exploded[0].first, explosion);
    // The burst lasts its state's length: it ends in the first frame at least that long after the start.
    EXPECT_EQ(exploded[0].second, start + static_cast<std::uint64_t>(std::ceil(length / app.dt() - 1e-3f)));
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_FALSE(animator->GetBool("explode"));
    app.Step(60);
    EXPECT_EQ(exploded.size(), 1u);
}

TEST_F(ExplosionFixture, CanExplodeAgainAfterItEnded) {
    for (int round = 1; round <= 2; ++round) {
        auto h = owner->StartSequence(explosion->Explode());
        // At most 2 s a round. The subscription from SetUp stays in place, so the count adds up
        // over the rounds: 1, then 2.
        for (int i = 0; i < 120 && owner->IsRunning(h); ++i)
            app.Step();
        EXPECT_EQ(exploded.size(), static_cast<std::size_t>(round));
        EXPECT_FALSE(puff->activeSelf());
    }
}

TEST_F(ExplosionFixture, BurstStartedOnTheExplosionItselfStillReports) {
    // Hiding its own object stops the sequences of its components; the last step must still finish.
    explosion->StartSequence(explosion->Explode());
    app.Step(120);
    EXPECT_EQ(exploded.size(), 1u);
    EXPECT_FALSE(puff->activeSelf());
}

TEST_F(ExplosionFixture, WithoutAnimatorTheBurstLastsOneFrame) {
    engine::SceneObject* bare = app.scene().CreateObject("Bare");
    // With no animator on the object there is no state length to wait for; adding the component is
    // already enough to hide it.
    auto* e = bare->AddComponent<Explosion>();
    EXPECT_FALSE(bare->activeSelf());
    int count = 0;
    e->OnExploded.Subscribe([&](Explosion&) { ++count; });
    owner->StartSequence(e->Explode());
    EXPECT_TRUE(bare->activeSelf());
    app.Step();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(bare->activeSelf());
}

} // namespace
} // namespace barnlark::test
