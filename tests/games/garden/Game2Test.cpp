// Game 2 in its real scene: the colours asked for, the pool of beans, the spots of the garden, the two
// hops of a bean, the growth of a flower, and what touches and the back key do in the middle of it.
#include "GameScene.h"
#include "ParamNames.h"

#include "framework/Balloon.h"
#include "framework/BalloonSpawner.h"
#include "games/garden/Game2Manager.h"

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

constexpr std::size_t kSpots = 30; // the garden of the scene: three ridges of 9, 10 and 11 holes

struct Game2 : GameScene<Game2Manager> {
    BalloonSpawner* spawner = nullptr;

    void Open(unsigned seed = 5) {
        ASSERT_NO_FATAL_FAILURE(OpenScene("Game2", seed));
        spawner = manager->balloonSpawner;
        ASSERT_NE(spawner, nullptr);
    }
    // Steps to the frame in which the next colour is asked for.
    void NextRequest() {
        const std::size_t before = trace->Lines("play scene bell").size();
        ASSERT_TRUE(StepUntil([&] { return trace->Lines("play scene bell").size() > before; }, 20));
    }
    // What the spawner reports when a balloon bursts.
    void Pop(int color, engine::Vec3 at) { spawner->OnBalloonPopped.Raise(color, at); }
    int FlyingBeans() const {
        return static_cast<int>(std::count_if(manager->beans().begin(), manager->beans().end(),
                                              [](engine::SceneObject* b) { return b->activeSelf(); }));
    }
    std::size_t Count(const std::string& event) const { return trace->Lines(event).size(); }
};

// --- The colour asked for ---------------------------------------------------------------------------

TEST(Game2Colors, NeverThePreviousNeverBrownAndEveryOtherColourComes) {
    engine::Random random(11);
    for (int previous = 0; previous <= 9; ++previous) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int c = Game2Manager::ChooseColorAfter(previous, random);
            ASSERT_NE(c, previous);
            ASSERT_GE(c, 0);
            ASSERT_LE(c, 8) << "brown is never asked for";
            seen.insert(c);
        }
        // After brown (which never comes) all nine balloon colours remain.
        EXPECT_EQ(seen.size(), previous == 9 ? 9u : 8u) << "after colour " << previous;
    }
}

TEST_F(Game2, EachRequestRingsTheBellSpeaksTheColourAndShowsItsBalloonNeverRedFirst) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Open(seed);
        EXPECT_FALSE(manager->notification->activeSelf()) << "hidden until the first request";
        std::vector<int> colours;
        for (int turn = 0; turn < 6; ++turn) {
            NextRequest();
            colours.push_back(manager->colorIndex());
            const auto* balloon = manager->notification->Child(0)->GetComponent<engine::Sprite>();
            EXPECT_TRUE(manager->notification->activeSelf());
            EXPECT_EQ(balloon->picture,
                      manager->balloonNotifierSprites[static_cast<std::size_t>(colours.back())]);
            EXPECT_EQ(balloon->tint.a, 1.f);
        }
        EXPECT_NE(colours.front(), 0) << "seed " << seed << ": the first colour is never red";
        for (std::size_t i = 1; i < colours.size(); ++i)
            EXPECT_NE(colours[i], colours[i - 1]) << "seed " << seed;
        // One bell and one spoken colour per request, in the same frame, the colour asked for.
        EXPECT_EQ(FramesOf("play scene bell"), FramesOf("play color "));
        std::vector<int> spoken;
        for (const auto& e : trace->Events("play color "))
            spoken.push_back(std::stoi(e.substr(11)));
        EXPECT_EQ(spoken, colours) << "seed " << seed;
    }
}

TEST_F(Game2, TheSignStaysShownThenFadesInTwentyStepsAndTheNextRequestFollowsAfterThePause) {
    Open();
    NextRequest();
    const std::uint64_t first = frame();
    EXPECT_EQ(first, static_cast<std::uint64_t>(manager->colorNotifierDelay * 60) + 1);
    auto* frameSprite = manager->notification->GetComponent<engine::Sprite>();
    auto* balloonSprite = manager->notification->Child(0)->GetComponent<engine::Sprite>();
    ASSERT_TRUE(StepUntil([&] { return frameSprite->tint.a < 1; }, 10));
    // The fade's first step, still opaque, comes when colorNotifierTime is over; this is its second.
    EXPECT_EQ(frame() - first, static_cast<std::uint64_t>(manager->colorNotifierTime * 60) + 1);
    EXPECT_FLOAT_EQ(frameSprite->tint.a, 0.95f);
    EXPECT_EQ(balloonSprite->tint.a, frameSprite->tint.a) << "both pictures fade together";
    app.Step(18);
    EXPECT_NEAR(frameSprite->tint.a, 0.05f, 1e-4f) << "the twentieth step";
    app.Step();
    EXPECT_EQ(frameSprite->tint.a, 0.f);
    EXPECT_EQ(balloonSprite->tint.a, 0.f);
    EXPECT_TRUE(manager->notification->activeSelf()) << "it stays, fully clear";
    NextRequest();
    EXPECT_NEAR(static_cast<double>(frame() - first),
                (manager->colorNotifierTime + manager->colorTime) * 60 + 21, 1.0);
}

// --- Beans and spots ----------------------------------------------------------------------------------

TEST_F(Game2, ABalloonOfTheAskedColourPlantsOthersJustBurst) {
    Open();
    NextRequest();
    const int asked = manager->colorIndex();
    Pop((asked + 1) % 9, {0, 2, 0});
    app.Step();
    EXPECT_EQ(manager->flowerIndex(), 0);
    EXPECT_EQ(FlyingBeans(), 0);
    EXPECT_EQ(Count("play scene springy"), 0u);

    const engine::Vec3 at{3, 2.5f, 0};
    Pop(asked, at);
    EXPECT_EQ(manager->flowerIndex(), 1);
    ASSERT_EQ(FlyingBeans(), 1);
    // It leaves from the burst balloon: the first step of its hop is made at once.
    EXPECT_NEAR(manager->beans()[0]->WorldPosition().x, at.x, 0.25f);
    EXPECT_NEAR(manager->beans()[0]->WorldPosition().y, at.y, 0.25f);
    EXPECT_EQ(Count("play scene springy"), 1u);
}

TEST_F(Game2, NothingPlantsBeforeTheFirstRequest) {
    Open();
    // The first balloons are in view a second before the first colour is asked for; red, the colour
    // the game starts from, has not been asked for either.
    app.Step(90);
    ASSERT_EQ(Count("play scene bell"), 0u);
    for (int color = 0; color < 9; ++color)
        Pop(color, {0, -3, 0});
    EXPECT_EQ(manager->flowerIndex(), 0);
    EXPECT_EQ(FlyingBeans(), 0);
    EXPECT_EQ(Count("play scene springy"), 0u);
    NextRequest();
    Pop(manager->colorIndex(), {0, 1, 0});
    EXPECT_EQ(manager->flowerIndex(), 1) << "the asked colour plants from its request on";
}

TEST_F(Game2, APopDuringTheFadeOrThePauseStillPlants) {
    Open();
    NextRequest();
    const int asked = manager->colorIndex();
    auto* frameSprite = manager->notification->GetComponent<engine::Sprite>();
    ASSERT_TRUE(StepUntil([&] { return frameSprite->tint.a < 1 && frameSprite->tint.a > 0; }, 10));
    Pop(asked, {0, 1, 0});
    EXPECT_EQ(manager->flowerIndex(), 1) << "during the fade";
    ASSERT_TRUE(StepUntil([&] { return frameSprite->tint.a == 0; }, 2));
    app.Step(60);
    Pop(asked, {0, 1, 0});
    EXPECT_EQ(manager->flowerIndex(), 2) << "during the pause";
}

TEST_F(Game2, TwentyBeansAtMostFlyAPopWithAllInTheAirIsLostAndClaimsNoSpot) {
    Open();
    EXPECT_EQ(manager->beans().size(), 20u);
    EXPECT_EQ(FlyingBeans(), 0);
    EXPECT_EQ(manager->flowers().size(), kSpots);
    NextRequest();
    const int asked = manager->colorIndex();
    for (int i = 0; i < 21; ++i)
        Pop(asked, {static_cast<float>(i % 7) - 3, 2, 0});
    EXPECT_EQ(FlyingBeans(), 20);
    EXPECT_EQ(manager->flowerIndex(), 20) << "the twenty-first pop found no bean";
    EXPECT_EQ(Count("play scene springy"), 20u);
    // The hops take one and a half seconds; then the beans are back in the pool.
    app.Step(92);
    EXPECT_EQ(FlyingBeans(), 0);
    Pop(asked, {0, 2, 0});
    EXPECT_EQ(manager->flowerIndex(), 21);
}

TEST_F(Game2, EverySpotTakesExactlyOneBeanAndTheGardenEndsTheGame) {
    Open();
    // Every spot of the three ridges, each once, in a shuffled order.
    std::set<engine::SceneObject*> distinct(manager->flowers().begin(), manager->flowers().end());
    EXPECT_EQ(distinct.size(), kSpots);
    for (auto* spot : manager->flowers())
        EXPECT_FALSE(spot->activeSelf()) << "hidden until its flower grows";
    NextRequest();
    const int asked = manager->colorIndex();
    for (int i = 0; i < 20; ++i)
        Pop(asked, {0, 2, 0});
    app.Step(95);
    for (int i = 0; i < 11; ++i)
        Pop(asked, {0, 2, 0});
    EXPECT_EQ(manager->flowerIndex(), static_cast<int>(kSpots)) << "the thirty-first pop is ignored";
    EXPECT_EQ(Count("play scene springy"), kSpots);
    app.Step(200);
    EXPECT_EQ(Count("play scene grow"), kSpots);
    EXPECT_EQ(Count("play scene plop"), 2 * kSpots);
    for (auto* spot : manager->flowers()) {
        EXPECT_TRUE(spot->activeSelf());
        EXPECT_EQ(spot->GetComponent<engine::Sprite>()->picture,
                  manager->flowerSprites[static_cast<std::size_t>(asked)]);
    }
    // The next turn finds the garden full: no more requests, applause half-way through the pause,
    // then the fade and home.
    const std::size_t requests = Count("play scene bell");
    ASSERT_TRUE(StepUntil([&] { return Count("play scene applause") > 0; }, 20));
    EXPECT_EQ(Count("play scene bell"), requests);
    ASSERT_TRUE(StepUntil([&] { return app.scene().name() == "World"; }, 10));
    EXPECT_EQ(trace->Events("scene "), (std::vector<std::string>{"scene Loading", "scene World"}));
}

TEST(Game2Beans, TheFirstHopEndsBesideTheSpotOnTheBalloonsSide) {
    struct Case {
        float spotX, balloonX, offset;
    };
    for (const Case& c :
         {Case{-2, 1, 0.5f}, Case{2, -1, -0.5f}, Case{1.5f, 1.5f, -0.5f}, Case{0, 0.01f, 0.5f}}) {
        const engine::Vec3 o = Game2Manager::BeanSideOffset({c.spotX, -2, 0}, {c.balloonX, 3, 0});
        EXPECT_EQ(o, (engine::Vec3{c.offset, 0, 0})) << c.spotX << " " << c.balloonX;
    }
}

TEST_F(Game2, ABeanHopsBesideItsSpotWithAPlopThenOntoItWithAPlopAndAFlowerGrows) {
    Open();
    NextRequest();
    engine::SceneObject* spot = manager->flowers()[0];
    const engine::Vec3 target = spot->WorldPosition();
    // Authored size and depth do not matter for the end of the growth.
    spot->localScale = {2, 2, 1};
    spot->localPosition.z = 3;
    const std::uint64_t popped = frame();
    Pop(manager->colorIndex(), {target.x + 4, 2, 0});
    engine::SceneObject* bean = manager->beans()[0];
    ASSERT_TRUE(StepUntil([&] { return Count("play scene plop") == 1; }, 2));
    EXPECT_EQ(frame() - popped, 61u) << "one second of the first hop, then the plop";
    // Beside the spot, on the balloon's side; the second hop has made its first of thirty steps.
    EXPECT_NEAR(bean->WorldPosition().x, target.x + 0.5f * 29 / 30, 1e-3f);
    EXPECT_NEAR(bean->WorldPosition().y, target.y, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return Count("play scene plop") == 2; }, 2));
    EXPECT_EQ(frame() - popped, 91u);
    EXPECT_NEAR(bean->WorldPosition().x, target.x, 1e-4f);
    EXPECT_FALSE(bean->activeSelf()) << "back in the pool as it lands";
    EXPECT_EQ(FramesOf("play scene grow"), std::vector<std::uint64_t>{frame()});

    // The flower starts a third of its height below the spot, at no size, and comes up in 31 steps.
    const float h = spot->GetComponent<engine::Sprite>()->picture->size.y * 2; // at the authored scale 2
    const float startY = target.y - 0.33f * h;
    EXPECT_TRUE(spot->activeSelf());
    EXPECT_FLOAT_EQ(spot->localScale.x, 0.05f) << "the first step comes in the frame of the landing";
    EXPECT_EQ(spot->localPosition.z, 0.f);
    app.Step(29);
    EXPECT_LT(spot->localScale.x, 1.55f - 0.01f);
    app.Step();
    EXPECT_NEAR(spot->localScale.x, 1.55f, 1e-4f);
    app.Step(10);
    EXPECT_NEAR(spot->localScale.x, 1.55f, 1e-4f) << "the thirty-first step is the last";
    EXPECT_NEAR(spot->localScale.y, 1.55f, 1e-4f);
    EXPECT_EQ(spot->localScale.z, 0.f);
    EXPECT_EQ(spot->localPosition.z, 0.f);
    EXPECT_NEAR(spot->localPosition.y, startY + 1.55f * 0.33f * h, 1e-3f);
    EXPECT_EQ(spot->localPosition.x, target.x);
}

TEST_F(Game2, ABeanFromStraightAboveComesDownLeftOfItsSpot) {
    Open();
    NextRequest();
    const engine::Vec3 target = manager->flowers()[0]->WorldPosition();
    Pop(manager->colorIndex(), {target.x, 4, 0});
    ASSERT_TRUE(StepUntil([&] { return Count("play scene plop") == 1; }, 2));
    EXPECT_NEAR(manager->beans()[0]->WorldPosition().x, target.x - 0.5f * 29 / 30, 1e-3f);
}

// --- Answerable requests ----------------------------------------------------------------------------

// Whether each request could be answered: for each colour asked, the first moment after the request at
// which a balloon of that colour is touchable in the view (its collider's centre inside the 16:9 view),
// if that comes before the next request, less a pop's time. Nothing is popped, so the requests go on.
struct Answers {
    int requests = 0;
    int answerable = 0;   // before the next request
    int answeredSoon = 0; // within kSoon seconds of the request
};

constexpr float kSoon = 3.5f;

Answers Watch(TestApp& app, Game2Manager& manager, float seconds) {
    Answers out;
    const float popTime = 0.35f;
    double askedAt = -1, firstSeen = -1;
    int asked = -1;
    auto close = [&](double nextAt) {
        if (asked < 0) return;
        ++out.requests;
        if (firstSeen >= 0 && firstSeen + popTime < nextAt) ++out.answerable;
        if (firstSeen >= 0 && firstSeen - askedAt <= kSoon) ++out.answeredSoon;
    };
    std::size_t bells = 0;
    TraceCapture trace(*app.engine);
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
        app.Step();
        const double now = app.engine->time().now;
        const std::size_t rung = trace.Lines("play scene bell").size();
        if (rung > bells) {
            bells = rung;
            close(now);
            asked = manager.colorIndex();
            askedAt = now;
            firstSeen = -1;
        }
        if (asked < 0 || firstSeen >= 0) continue;
        for (engine::SceneObject* o : manager.balloonSpawner->balloonPool()) {
            const auto* b = o->GetComponent<Balloon>();
            if (!o->activeSelf() || !b || b->colorIndex() != asked) continue;
            const engine::Vec3 p = o->WorldPosition() + engine::Vec3{0, 0.2f, 0};
            if (std::abs(p.x) < 9.6f && std::abs(p.y) < 5.4f) firstSeen = now;
        }
    }
    return out;
}

TEST(Game2Answers, EveryRequestHasABalloonOfItsColourInViewWithinAboutThreeSeconds) {
    Answers all;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        TestApp app;
        app.engine->random().Seed(seed);
        ASSERT_TRUE(app.Load("Game2"));
        auto* manager = app.scene().FindFirst<Game2Manager>();
        ASSERT_TRUE(manager && manager->balloonSpawner);
        const Answers a = Watch(app, *manager, 120);
        all.requests += a.requests;
        all.answerable += a.answerable;
        all.answeredSoon += a.answeredSoon;
    }
    ASSERT_GT(all.requests, 12 * 12);
    EXPECT_EQ(all.answerable, all.requests) << "answerable before the next request";
    EXPECT_EQ(all.answeredSoon, all.requests) << "a balloon of the colour in view within " << kSoon << " s";
}

// --- Touches and the back key -------------------------------------------------------------------------

struct Game2Touch : Game2 {
    // Two balloons in the air, both of the asked colour, well apart.
    std::vector<Balloon*> TwoRisingBalloons() {
        std::vector<Balloon*> out;
        StepUntil(
            [&] {
                out.clear();
                for (auto* o : spawner->balloonPool()) {
                    const engine::Vec3 p = o->WorldPosition();
                    if (o->activeSelf() && p.y > -4 && p.y < 3) out.push_back(o->GetComponent<Balloon>());
                }
                return out.size() >= 2 && std::abs(out[0]->gameObject().WorldPosition().x -
                                                   out[1]->gameObject().WorldPosition().x) > 2;
            },
            20);
        for (auto* b : out)
            b->SetColor(manager->colorIndex());
        return out;
    }
    engine::Vec3 Body(Balloon* b) { return b->gameObject().WorldPosition() + engine::Vec3{0, 0.2f, 0}; }
    // Where balloons burst; a burst balloon may soon be released again from below.
    std::vector<engine::Vec3> pops;
    void RecordPops() {
        spawner->OnBalloonPopped.Subscribe([this](int, engine::Vec3 at) { pops.push_back(at); });
    }
};

TEST_F(Game2Touch, FingersOnTwoBalloonsInOneFramePopEachOnce) {
    Open();
    NextRequest();
    auto balloons = TwoRisingBalloons();
    ASSERT_GE(balloons.size(), 2u);
    RecordPops();
    const engine::Vec3 a = Body(balloons[0]), b = Body(balloons[1]);
    // The first finger lands on one balloon, a second on another, and the mouse on the first too.
    app.TouchBegan(a.x, a.y, 0);
    app.TouchBegan(b.x, b.y, 1);
    app.Press(a.x, a.y);
    app.Step();
    app.TouchEnded(a.x, a.y, 0);
    app.TouchEnded(b.x, b.y, 1);
    app.Release(a.x, a.y);
    app.Step(40);
    ASSERT_EQ(pops.size(), 2u) << "every finger counts, and a touch with a press is one tap";
    EXPECT_NEAR(std::min(pops[0].x, pops[1].x), std::min(a.x, b.x), 1e-4f);
    EXPECT_NEAR(std::max(pops[0].x, pops[1].x), std::max(a.x, b.x), 1e-4f);
    EXPECT_EQ(Count("play global balloon"), 2u);
    EXPECT_EQ(manager->flowerIndex(), 2) << "two bursts, two beans";
}

TEST_F(Game2Touch, AFingerThatSlidesOffOrOntoABalloonPopsItOnlyWhereItBegan) {
    Open();
    NextRequest();
    auto balloons = TwoRisingBalloons();
    ASSERT_GE(balloons.size(), 2u);
    RecordPops();
    const engine::Vec3 a = Body(balloons[0]), b = Body(balloons[1]);
    // Lands on the first balloon and slides over to the second before lifting.
    app.TouchBegan(a.x, a.y);
    app.Step();
    for (int s = 1; s <= 10; ++s) {
        app.TouchMoved(a.x + (b.x - a.x) * s / 10.f, a.y + (b.y - a.y) * s / 10.f);
        app.Step();
    }
    app.TouchEnded(b.x, b.y);
    app.Step(30);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_NEAR(pops[0].x, a.x, 1e-4f) << "the balloon where the finger landed";
    EXPECT_EQ(manager->flowerIndex(), 1);
    EXPECT_EQ(Count("play global balloon"), 1u);
}

class Game2BackKey : public Game2, public ::testing::WithParamInterface<const char*> {};

// The back key leaves at once whatever is under way, and the game's sounds end with its scene.
TEST_P(Game2BackKey, LeavesAtOnceAndNothingOfTheGamePlaysAfterwards) {
    const std::string moment = GetParam();
    Open();
    NextRequest();
    const int asked = manager->colorIndex();
    engine::SceneObject* spot = manager->flowers()[0];
    if (moment == "bean in flight") {
        Pop(asked, {2, 3, 0});
        app.Step(30);
        ASSERT_TRUE(manager->beans()[0]->activeSelf());
    } else if (moment == "flower growing") {
        Pop(asked, {2, 3, 0});
        ASSERT_TRUE(StepUntil([&] { return Count("play scene grow") == 1; }, 3));
        app.Step(10);
        ASSERT_LT(spot->localScale.x, 1.5f);
    } else if (moment == "final fade") {
        for (int i = 0; i < 20; ++i)
            Pop(asked, {0, 2, 0});
        app.Step(95);
        for (int i = 0; i < 10; ++i)
            Pop(asked, {0, 2, 0});
        ASSERT_TRUE(StepUntil([&] { return manager->screenFade->activeSelf(); }, 30));
        app.Step(30);
    }
    const std::uint64_t pressed = frame() + 1;
    app.Key(true);
    ASSERT_TRUE(StepUntil([&] { return app.scene().name() == "World"; }, 1));
    app.Key(false);
    app.Step(120);
    auto loading = trace->Lines("scene Loading");
    ASSERT_EQ(loading.size(), 1u) << moment;
    EXPECT_LE(loading[0].frame, pressed + 1) << moment;
    EXPECT_EQ(trace->Events("scene "), (std::vector<std::string>{"scene Loading", "scene World"}));
    for (const auto& line : trace->Lines("play ")) {
        if (line.frame < loading[0].frame) continue;
        for (const char* name : {"play scene bell", "play scene springy", "play scene plop",
                                 "play scene grow", "play scene applause", "play color"})
            EXPECT_NE(line.event.rfind(name, 0), 0u) << moment << ": " << line.event;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, Game2BackKey,
                         ::testing::Values("bean in flight", "flower growing", "final fade"),
                         [](const auto& info) { return CaseName(info.param); });

} // namespace
} // namespace barnlark::test
