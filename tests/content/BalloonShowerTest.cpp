// The balloons of every scene that releases them: they must come in from below the view and stop
// above it on the tallest screen the game fits (4:3, where the view is 14.4 units high), or a child
// sees them pop up at the bottom and a row of them hang at the top edge; and the pool must hold every
// balloon that is still rising when the next is released, or the shower leaves gaps.
#include "TestApp.h"

#include "framework/BalloonSpawner.h"

#include "engine/Assets.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace barnlark::test {
namespace {

constexpr float kTallestHalfHeight = 7.2f;

TEST(BalloonShower, RisesFromBelowToAboveTheTallestViewWithAPoolForEveryBalloonInTheAir) {
    const char* scenes[] = {"Game1", "Game2", "Game3", "Game4", "Game5",   "Game6",
                            "Game7", "Game8", "Game9", "Game10", "Balloons"};
    for (const char* name : scenes) {
        SCOPED_TRACE(name);
        TestApp app;
        ASSERT_TRUE(app.Load(name));
        const auto* spawner = app.scene().FindFirst<BalloonSpawner>();
        ASSERT_TRUE(spawner);
        const float half = app.content->GetPicture("shared/balloon_red").size.y / 2;
        EXPECT_LT(spawner->gameObject().WorldPosition().y + half, -kTallestHalfHeight) << "released in view";
        EXPECT_GT(spawner->endY - half, kTallestHalfHeight) << "parked in view";
        ASSERT_GT(spawner->spawnIntervalInSeconds, 0.f);
        // A balloon is free again once it has risen for the whole float; the one released now and
        // those released less than a float ago are all in the air.
        int inTheAir =
            static_cast<int>(std::floor(spawner->balloonFloatDuration / spawner->spawnIntervalInSeconds)) + 1;
        if (spawner->totalBalloons > 0) inTheAir = std::min(inTheAir, spawner->totalBalloons);
        EXPECT_GE(spawner->poolSize, inTheAir);
    }
}

} // namespace
} // namespace barnlark::test
