// The drifting clouds: the pool, the first clouds, the stream, the drift by size and the retiring edge.
#include "TestApp.h"

#include "world/Cloud.h"
#include "world/CloudSpawner.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

constexpr float kCloudWidth = 3; // the fixture cloud's picture
// With the width above, the retiring limit for a cloud's x is -9.6 - 3 = -12.6.
constexpr float kScreenLeft = -9.6f;

struct CloudsFixture : ::testing::Test {
    TestApp app{TestApp::fixtures() + "/world"};
    CloudSpawner* spawner = nullptr;

    // Each call loads a new empty scene, so the cases of a loop don't share clouds, and pointers
    // from an earlier Build must not be used. The default interval of 100 s keeps the stream to
    // its first cloud in a short test; equal scales and no deviation make sizes and heights exact.
    CloudSpawner* Build(int pool, int initial, float interval = 100, float speed = 1, float minScale = 1,
                        float maxScale = 1, float deviation = 0, bool active = true) {
        engine::Scene& scene = app.EmptyScene();
        engine::SceneObject* o = scene.CreateObject("CloudSpawner");
        // The object stays inactive while the fields are set, because the pool is made on
        // activation and takes its size from poolSize.
        o->SetActive(false);
        o->localPosition = {11, 2, 0};
        spawner = o->AddComponent<CloudSpawner>();
        spawner->cloud1 = &app.content->GetTemplate("world/TestCloud");
        spawner->poolSize = pool;
        spawner->initialNumberOfClouds = initial;
        spawner->spawnIntervalInSeconds = interval;
        spawner->maxCloudSpeed = speed;
        spawner->minScale = minScale;
        spawner->maxScale = maxScale;
        spawner->maxYDeviation = deviation;
        // This is the spawner's own flag, apart from the object's active state: when false, the
        // pool is still made but no clouds are sent until Activate.
        spawner->active = active;
        o->SetActive(true);
        return spawner;
    }
    // Counts by the objects' own active flags, as a check on the pool that doesn't rely on the
    // activeClouds list.
    int ActiveInPool() const {
        int n = 0;
        for (auto* c : spawner->cloudPool)
            n += c->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(CloudsFixture, PoolIsMadeInactiveWhenCreated) {
    // No Step follows, so the pool has to be complete as soon as the object is activated.
    Build(4, 0);
    ASSERT_EQ(spawner->cloudPool.size(), 4u);
    EXPECT_EQ(ActiveInPool(), 0);
    EXPECT_TRUE(spawner->activeClouds.empty());
}

TEST_F(CloudsFixture, FirstCloudsAreSpreadBetweenTheScreenEdgeAndTheSpawner) {
    Build(20, 12, 100, 1, 0.5f, 1.5f, 2);
    app.Step();
    ASSERT_EQ(spawner->activeClouds.size(), 13u) << "twelve first clouds and the first of the stream";
    for (std::size_t i = 0; i < spawner->activeClouds.size(); ++i) {
        engine::SceneObject* c = spawner->activeClouds[i];
        engine::Vec3 p = c->WorldPosition();
        // They have drifted for one frame already, at most maxCloudSpeed × maxScale × dt.
        EXPECT_GE(p.x, kScreenLeft - 0.03f);
        EXPECT_LE(p.x, 11.f);
        // The deviation only raises a cloud: from the spawner's y of 2 up to 2 + 2 = 4.
        EXPECT_GE(p.y, 2.f);
        EXPECT_LE(p.y, 4.f);
        EXPECT_GE(c->localScale.x, 0.5f);
        EXPECT_LE(c->localScale.x, 1.5f);
        EXPECT_EQ(c->localScale.y, c->localScale.x);
        EXPECT_EQ(c->localScale.z, 0);
    }
    // The stream's cloud is added after the first ones, so it is the last in the list. It has
    // drifted one frame by its own scale: at 1.5 it stands at 11 - 1.5/60 = 10.975.
    EXPECT_NEAR(spawner->activeClouds.back()->WorldPosition().x,
                11 - app.dt() * spawner->activeClouds.back()->localScale.x, 1e-4f)
        << "the stream's cloud starts at the spawner";
}

TEST_F(CloudsFixture, PoolLimitsTheCloudsInTheSky) {
    struct Case {
        int pool, initial;
        std::size_t expected;
    };
    // Three first clouds and one of the stream make four, cut to the pool's size: a pool of 2
    // gives 2, of 5 gives 4, and an empty one gives none.
    for (Case c : {Case{2, 3, 2}, Case{5, 3, 4}, Case{0, 3, 0}}) {
        Build(c.pool, c.initial);
        app.Step();
        EXPECT_EQ(spawner->activeClouds.size(), c.expected) << "pool " << c.pool << ", initial " << c.initial;
        EXPECT_EQ(ActiveInPool(), static_cast<int>(c.expected));
    }
}

TEST_F(CloudsFixture, StreamAddsACloudEveryInterval) {
    // The low speed keeps every cloud far from the left edge, so the count can only grow.
    Build(10, 0, 1.0f, 0.1f);
    app.Step();
    EXPECT_EQ(spawner->activeClouds.size(), 1u);
    // Counted from the first cloud, the checks fall at 0.9, 1.1 and 2.1 s, clear of the spawns due
    // at 1 and 2 s, so rounding of the frame time can't change the counts.
    app.StepSeconds(0.9f);
    EXPECT_EQ(spawner->activeClouds.size(), 1u);
    app.StepSeconds(0.2f);
    EXPECT_EQ(spawner->activeClouds.size(), 2u);
    app.StepSeconds(1.0f);
    EXPECT_EQ(spawner->activeClouds.size(), 3u);
}

TEST_F(CloudsFixture, InactiveSpawnerWaitsForActivate) {
    Build(10, 2, 100, 1, 1, 1, 0, false);
    app.Step(10);
    EXPECT_TRUE(spawner->activeClouds.empty());
    spawner->Activate();
    EXPECT_TRUE(spawner->active);
    // Two first clouds and one of the stream appear within the call itself, without a Step.
    EXPECT_EQ(spawner->activeClouds.size(), 3u);
    spawner->Activate(); // a second stream and a second set of first clouds
    EXPECT_EQ(spawner->activeClouds.size(), 6u);
}

TEST_F(CloudsFixture, LargerCloudsDriftFaster) {
    for (float scale : {1.f, 2.f}) {
        Build(1, 0, 100, 0.6f, scale, scale);
        app.Step();
        engine::SceneObject* c = spawner->activeClouds.at(0);
        float x0 = c->WorldPosition().x;
        // Sixty frames are one second, so the distance equals the speed: 0.6 at scale 1 and 1.2 at
        // scale 2. x0 is read after the spawning frame to leave that frame's drift out.
        app.Step(60);
        EXPECT_NEAR(x0 - c->WorldPosition().x, 0.6f * scale, 1e-3f) << "scale " << scale;
        EXPECT_NEAR(c->WorldPosition().y, 2, 1e-6f) << "an unrotated spawner sends clouds straight left";
    }
}

TEST_F(CloudsFixture, CloudRetiresOnlyOnceItsUnscaledWidthIsPastTheLeftEdge) {
    struct Case {
        float scale, offset;
        bool retired;
    };
    // Either side of -12.6: a cloud at -12.59 stays and one at -12.61 goes. At scale 3 the picture
    // is 9 wide, yet the limit is the same.
    const Case cases[] = {{1, 0.01f, false}, {1, -0.01f, true}, {3, 0.01f, false}, {3, -0.01f, true}};
    for (const Case& c : cases) {
        Build(1, 0, 100, 0, c.scale, c.scale); // clouds stand still
        app.Step();
        engine::SceneObject* cloud = spawner->activeClouds.at(0);
        cloud->SetWorldPosition({kScreenLeft - kCloudWidth + c.offset, 2, 0});
        app.Step();
        EXPECT_EQ(spawner->activeClouds.empty(), c.retired) << "scale " << c.scale << " offset " << c.offset;
        EXPECT_EQ(cloud->activeSelf(), !c.retired);
    }
}

TEST_F(CloudsFixture, RetiredCloudIsFreeInThePoolAgain) {
    // With a single cloud in the pool, the next spawn has to reuse the retired one; at speed 0 it
    // is then found exactly where it was put.
    Build(1, 0, 1.0f, 0);
    app.Step();
    engine::SceneObject* cloud = spawner->activeClouds.at(0);
    cloud->SetWorldPosition({-20, 2, 0});
    app.Step();
    ASSERT_TRUE(spawner->activeClouds.empty());
    app.StepSeconds(1.0f);
    ASSERT_EQ(spawner->activeClouds.size(), 1u);
    EXPECT_EQ(spawner->activeClouds[0], cloud);
    EXPECT_NEAR(cloud->WorldPosition().x, 11, 1e-4f);
}

TEST_F(CloudsFixture, RetiringACloudDoesNotSkipTheNextOnesMove) {
    // The pool holds just the two first clouds and the stream's one.
    Build(3, 2, 100, 1);
    app.Step();
    ASSERT_EQ(spawner->activeClouds.size(), 3u);
    engine::SceneObject* first = spawner->activeClouds[0];
    engine::SceneObject* second = spawner->activeClouds[1];
    first->SetWorldPosition({kScreenLeft - kCloudWidth - 0.001f, 2, 0}); // leaves in the next drift
    second->SetWorldPosition({0, 2, 0});
    app.Step();
    ASSERT_EQ(spawner->activeClouds.size(), 2u);
    EXPECT_EQ(spawner->activeClouds[0], second);
    // The second cloud moves into the first one's place in the list during the drift. If the loop
    // then stepped past it, it would still be at 0 instead of -1/60.
    EXPECT_NEAR(second->WorldPosition().x, -app.dt(), 1e-6f);
}

TEST_F(CloudsFixture, SingleCloudGlidesAwayAndStartsTheStreamAtOnce) {
    ASSERT_TRUE(app.Load("Sky"));
    engine::Scene& scene = app.scene();
    auto* first = scene.Find("FirstCloud");
    auto* stream = scene.Find("CloudSpawner")->GetComponent<CloudSpawner>();
    ASSERT_TRUE(first && stream);
    EXPECT_FALSE(stream->active);
    app.Step();
    EXPECT_TRUE(stream->active) << "started with the scene, not when the cloud arrives";
    EXPECT_EQ(stream->activeClouds.size(), 3u);
    // From x 2 to beyond the widest view by its own half-width, in 30 seconds.
    const float gone = first->GetComponent<Cloud>()->GoneX();
    const float half = first->GetComponent<engine::Sprite>()->DrawSize().x / 2;
    // gone is the cloud's centre, so adding half its width gives its right edge, which must be out
    // of view too.
    EXPECT_LT(gone + half, -13.2f);
    // Half of the 30 seconds brings it half way between 2 and gone; the slack covers the one frame
    // already stepped.
    app.StepSeconds(15);
    EXPECT_NEAR(first->WorldPosition().x, (2 + gone) / 2, 0.05f);
    EXPECT_FLOAT_EQ(first->WorldPosition().y, 3);
    EXPECT_TRUE(first->activeSelf());
    // This brings the total to just over 30 s, so the glide has ended whatever the rounding, and
    // the cloud must rest at gone rather than beyond it.
    app.StepSeconds(15.1f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_NEAR(first->WorldPosition().x, gone, 1e-3f);
}

} // namespace
} // namespace barnlark::test
