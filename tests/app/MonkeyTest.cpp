// The monkey's run is fixed by its seed alone: the random draws are taken in a written order, so the
// same seed gives the same touches whichever compiler built the program.
#include "TestApp.h"
#include "Monkey.h"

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

} // namespace
} // namespace barnlark::app
