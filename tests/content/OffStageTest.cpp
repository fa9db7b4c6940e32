// Whatever waits off stage, enters or leaves does so beyond the widest view the game fits (22:9, where
// the view at a height of 10.8 is 26.4 units across), or a child on a wide phone sees a hen stand at the
// edge, a bunny pop up or a cloud vanish. Each parked, entering and end point of each scene's walkers,
// less the walker's drawn half-width (at the scale it walks with), lies outside that view; so does the
// place where each waits when the scene opens. As the balloon test does for heights.
#include "TestApp.h"

#include "Games.h"
#include "framework/autoplay/Autoplayer.h"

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
#include <memory>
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

// Played to its end by its own player on the widest screen, each walker stands still only on the stage
// (wholly inside the narrowest view, 19.2 units across) or off it (wholly beyond the view), and leaps only
// off stage: a hen waiting half in view at the edge of a wide phone, or a bunny jumping back across the
// screen for its next hop, is caught here wherever the code parks it.
struct Played {
    const char* scene;
    std::vector<const char*> walkers;
};

void PrintTo(const Played& c, std::ostream* os) {
    *os << c.scene;
}

class PlayedOnTheWidestScreen : public ::testing::TestWithParam<Played> {};

TEST_P(PlayedOnTheWidestScreen, WalkersRestOnStageOrBeyondTheViewAndLeapOnlyOutOfIt) {
    const Played& c = GetParam();
    TestApp app;
    app.backend.SetScreenSize({2640, 1080});
    app.engine->random().Seed(1);
    ASSERT_TRUE(app.Load(c.scene));
    const engine::Camera& camera = app.engine->mainCamera();
    ASSERT_NEAR(camera.orthographicSize * camera.Aspect(), kWidestHalfWidth, 1e-3f);
    constexpr float kStageHalfWidth = 9.6f;
    // Still for half a second is standing; a step of more than a unit in a frame is a leap.
    constexpr int kStill = 30;
    constexpr float kLeap = 1;
    struct Watch {
        engine::SceneObject* o;
        engine::Vec3 last;
        int still = 0;
        int seen = 0; // frames in play
    };
    std::vector<Watch> watched;
    for (const char* path : c.walkers) {
        engine::SceneObject* o = app.scene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        watched.push_back({o, o->WorldPosition()});
    }
    auto offStage = [&](const engine::SceneObject& o, float x) {
        return std::abs(x) - HalfWidth(o) > kWidestHalfWidth;
    };
    std::unique_ptr<Autoplayer> player = MakeAutoplayer(c.scene);
    ASSERT_TRUE(player);
    TouchDriver finger;
    for (int frame = 0; frame < 3600 * 60 && app.scene().name() == c.scene; ++frame) {
        if (!finger.busy()) player->Plan(*app.engine, finger);
        finger.Feed(*app.engine, app.dt());
        app.Step();
        if (app.scene().name() != c.scene) break;
        for (Watch& w : watched) {
            if (!w.o->ActiveInHierarchy()) continue;
            ++w.seen;
            const engine::Vec3 at = w.o->WorldPosition();
            if (engine::Distance(at, w.last) > kLeap) {
                EXPECT_TRUE(offStage(*w.o, w.last.x) && offStage(*w.o, at.x))
                    << w.o->Path() << " leaps from x " << w.last.x << " to " << at.x << " at frame " << frame;
            }
            w.still = engine::Distance(at, w.last) < 1e-5f ? w.still + 1 : 0;
            w.last = at;
            if (w.still != kStill) continue;
            const bool onStage = std::abs(at.x) + HalfWidth(*w.o) <= kStageHalfWidth;
            EXPECT_TRUE(onStage || offStage(*w.o, at.x))
                << w.o->Path() << " stands at x " << at.x << ", half-width " << HalfWidth(*w.o)
                << ", at frame " << frame;
        }
    }
    EXPECT_EQ(app.scene().name(), "Loading") << "the game was left unfinished";
    for (const Watch& w : watched)
        EXPECT_GT(w.seen, 0) << w.o->Path() << " never came";
}

const Played kPlayed[] = {
    {"Game5", {"Chicken"}},
    {"Game6", {"Objects/Place_chicken/chicken"}},
    {"Game7", {"Chicken"}},
    {"Game9", {"GameManager/Bunny", "GameManager/SmallBunny", "GameManager/Hen"}},
};

INSTANTIATE_TEST_SUITE_P(Games, PlayedOnTheWidestScreen, ::testing::ValuesIn(kPlayed),
                         [](const auto& info) { return std::string(info.param.scene); });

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
