// Whatever waits off stage, enters or leaves does so beyond the widest view the game fits (22:9, where
// the view at a height of 10.8 is 26.4 units across), or a child on a wide phone sees a hen stand at the
// edge, a bunny pop up or a cloud vanish. Each parked, entering and end point of each scene's walkers,
// less the walker's drawn half-width (at the scale it walks with), lies outside that view; so does the
// place where each waits when the scene opens. As the balloon test does for heights.
#include "TestApp.h"

#include "framework/CameraManager.h"
#include "games/juice/Game5Manager.h"
#include "games/orchard/Game7Manager.h"
#include "games/patterns/Game9Manager.h"
#include "games/picture/Game6Chicken.h"
#include "world/Cloud.h"
#include "world/CloudSpawner.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

constexpr float kWidestHalfWidth = CameraManager::kWidestHalfWidth;

// The widest that the object and everything under it is drawn, either side of its x, at the scale it
// has now; pictures of walkers keep one canvas for every frame of their animations.
float HalfWidth(const engine::SceneObject& o) {
    const float x = o.WorldPosition().x;
    float half = 0;
    std::function<void(const engine::SceneObject&)> visit = [&](const engine::SceneObject& n) {
        if (const auto* sprite = n.GetComponent<engine::Sprite>(); sprite && sprite->picture) {
            const engine::Bounds b = sprite->WorldBounds();
            half = std::max({half, std::abs(b.min.x - x), std::abs(b.max.x - x)});
        }
        for (const engine::SceneObject* child : n.children())
            visit(*child);
    };
    visit(o);
    return half;
}

struct OffStage {
    const char* name;
    const char* scene;
    const char* walker; // the object's path in the scene
    // The walker's scale while it walks there (0: as in the scene).
    float scale;
    // The points where it waits, enters or ends its walk, in world x.
    std::vector<float> xs;
};

void PrintTo(const OffStage& c, std::ostream* os) {
    *os << c.name;
}

class OffStageTest : public ::testing::TestWithParam<OffStage> {};

TEST_P(OffStageTest, EveryPointIsBeyondTheWidestView) {
    const OffStage& c = GetParam();
    TestApp app;
    ASSERT_TRUE(app.Load(c.scene));
    engine::SceneObject* walker = app.scene().Find(c.walker);
    ASSERT_NE(walker, nullptr) << c.walker;
    if (c.scale != 0) walker->localScale = {c.scale, c.scale, 0};
    const float half = HalfWidth(*walker);
    ASSERT_GT(half, 0.f);
    for (float x : c.xs)
        EXPECT_GT(std::abs(x) - half, kWidestHalfWidth) << "at x " << x << ", half-width " << half;
}

// The places where the walkers wait when their scene opens.
TEST_P(OffStageTest, TheWalkerWaitsBeyondTheWidestViewWhenTheSceneOpens) {
    const OffStage& c = GetParam();
    TestApp app;
    ASSERT_TRUE(app.Load(c.scene));
    const engine::SceneObject* walker = app.scene().Find(c.walker);
    ASSERT_NE(walker, nullptr) << c.walker;
    if (!walker->ActiveInHierarchy()) return;
    const float x = walker->WorldPosition().x;
    // A walker that starts in view (the picture game's hen, shown by its icon) sets off from there.
    if (std::abs(x) < kWidestHalfWidth / 2) return;
    EXPECT_GT(std::abs(x) - HalfWidth(*walker), kWidestHalfWidth) << "waits at x " << x;
}

const OffStage kWalkers[] = {
    {"JuiceHenComesAndGoes",
     "Game5",
     "Chicken",
     0,
     {Game5Manager::kChickenStart.x, Game5Manager::kChickenEnd.x}},
    {"OrchardHenRunsOff", "Game7", "Chicken", 0, {Game7Manager::kRunOffX}},
    {"PictureHenPaces",
     "Game6",
     "Objects/Place_chicken/chicken",
     0,
     {Game6Chicken::kWalkX, -Game6Chicken::kWalkX}},
    {"PatternBunnyWaitsAndHops",
     "Game9",
     "GameManager/Bunny",
     0,
     {Game9Manager::kPeerManStart.x, Game9Manager::kPeerManEnd.x}},
    {"PatternSmallBunnyWalks",
     "Game9",
     "GameManager/SmallBunny",
     Game9Manager::kSmallScale,
     {Game9Manager::kSmallX, -Game9Manager::kSmallX}},
    {"PatternHenWalks",
     "Game9",
     "GameManager/Hen",
     Game9Manager::kChickenScale,
     {Game9Manager::kChickenX, -Game9Manager::kChickenX}},
};

INSTANTIATE_TEST_SUITE_P(Walkers, OffStageTest, ::testing::ValuesIn(kWalkers),
                         [](const auto& info) { return std::string(info.param.name); });

// The farm's first cloud glides off to the left and is put away there.
TEST(OffStage, TheFarmsFirstCloudIsPutAwayBeyondTheWidestView) {
    TestApp app;
    ASSERT_TRUE(app.Load("World"));
    const auto* cloud = app.scene().FindFirst<Cloud>();
    ASSERT_NE(cloud, nullptr);
    EXPECT_LT(cloud->GoneX() + HalfWidth(cloud->gameObject()), -kWidestHalfWidth);
}

// The farm's clouds come in at the spawner, at any scale of their range, and leave by the screen's own
// left edge.
TEST(OffStage, TheFarmsCloudsAppearBeyondTheWidestView) {
    TestApp app;
    ASSERT_TRUE(app.Load("World"));
    const auto* spawner = app.scene().FindFirst<CloudSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(spawner->cloud1, nullptr);
    const engine::SceneObject* cloud = app.scene().Instantiate(*spawner->cloud1);
    ASSERT_NE(cloud, nullptr);
    const float half = HalfWidth(*cloud) / std::abs(cloud->WorldScale().x) * spawner->maxScale;
    EXPECT_GT(spawner->gameObject().WorldPosition().x - half, kWidestHalfWidth);
}

} // namespace
} // namespace barnlark::test
