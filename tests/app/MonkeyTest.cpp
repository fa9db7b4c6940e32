// The monkey's run is fixed by its seed alone: the random draws are taken in a written order, so the
// same seed gives the same touches whichever compiler built the program.
#include "Monkey.h"
#include "TestApp.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <random>

namespace barnlark::app {
namespace {

TEST(Monkey, DrawsADragsPointsInTheirWrittenOrder) {
    // Find a seed whose first action is a drag, drawing as the monkey does: kind, then from x, from y.
    unsigned seed = 1;
    std::uniform_int_distribution<int> what(0, 99);
    for (;; ++seed) {
        std::mt19937 probe(seed);
        const int w = what(probe);
        if (w >= 55 && w < 90) break;
    }
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> x(-9.6f, 9.6f), y(-5.4f, 5.4f);
    what(gen);
    const float fromX = x(gen);
    const float fromY = y(gen);

    test::TestApp app;
    app.EmptyScene();
    Monkey monkey(seed, false);
    const float dt = 1.f / 60.f;
    monkey.Feed(*app.engine, dt);
    app.engine->Step(dt);
    auto& input = app.engine->input();
    ASSERT_EQ(input.touchCount(), 1);
    const auto at = app.engine->mainCamera().ScreenToWorldPoint(input.GetTouch(0).position);
    EXPECT_NEAR(at.x, fromX, 1e-3);
    EXPECT_NEAR(at.y, fromY, 1e-3);
}

// The soak's coverage by scene: each action and each fed second counts for the scene it began in.
TEST(Monkey, CountsWhatItDidInEachScene) {
    test::TestApp app;
    Monkey monkey(7, true);
    const float dt = 1.f / 60.f;
    for (const char* scene : {"First", "Second", "First"}) {
        app.engine->LoadEmptyScene(scene);
        for (int i = 0; i < 600; ++i) {
            monkey.Feed(*app.engine, dt);
            app.engine->Step(dt);
        }
    }
    const auto& byScene = monkey.byScene();
    ASSERT_EQ(byScene.size(), 2u);
    EXPECT_EQ(byScene[0].first, "First");
    EXPECT_EQ(byScene[1].first, "Second");
    EXPECT_NEAR(byScene[0].second.seconds, 20, 1e-3);
    EXPECT_NEAR(byScene[1].second.seconds, 10, 1e-3);
    const Monkey::Counts& all = monkey.counts();
    EXPECT_GT(byScene[1].second.taps + byScene[1].second.drags, 0);
    EXPECT_EQ(byScene[0].second.taps + byScene[1].second.taps, all.taps);
    EXPECT_EQ(byScene[0].second.drags + byScene[1].second.drags, all.drags);
    EXPECT_EQ(byScene[0].second.backKeys + byScene[1].second.backKeys, all.backKeys);
}

} // namespace
} // namespace barnlark::app
