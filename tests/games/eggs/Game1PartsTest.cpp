// Game 1's small parts on their own, built in code: the nest target's chick places, the catalogue's
// peeping voices and nest landings, the egg's drop rule, and each colour's hatching.
#include "TestApp.h"
#include "TraceCapture.h"

#include "audio/AudioManager.h"
#include "games/eggs/Egg.h"
#include "games/eggs/Game1Audio.h"
#include "games/eggs/NestTarget.h"

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

const engine::AudioClip* ClipOf(float seconds) {
    static std::vector<std::unique_ptr<engine::AudioClip>> clips;
    clips.push_back(std::make_unique<engine::AudioClip>(engine::AudioClip{"test/clip", "", seconds}));
    return clips.back().get();
}

Sound Entry(const std::string& name, float seconds = 10, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = ClipOf(seconds);
    s.loop = loop;
    return s;
}

Game1Audio* AddAudio(engine::Scene& scene, std::vector<Sound> sounds) {
    engine::SceneObject* o = scene.CreateObject("Game1Audio");
    auto audio = std::make_unique<Game1Audio>();
    audio->sounds = std::move(sounds);
    Game1Audio* raw = audio.get();
    o->Attach(std::move(audio));
    return raw;
}

NestTarget* AddTarget(engine::Scene& scene, engine::Vec3 at, float radius = 1) {
    engine::SceneObject* o = scene.CreateObject("NestTarget");
    o->localPosition = at;
    NestTarget* t = o->AddComponent<NestTarget>();
    t->dropTargetRadius = radius;
    t->chickPosition1Offset = {-0.5f, 0.4f, 0};
    t->chickPosition2Offset = {0.5f, 0.4f, 0};
    t->chickPosition3Offset = {0, 0.6f, 0};
    return t;
}

// --- Chick places ---------------------------------------------------------------------------------

TEST(NestTarget, HandsOutThePlacesInOrderAndTheThirdAgainAfterThat) {
    TestApp app;
    NestTarget* target = AddTarget(app.EmptyScene(), {2, -3, 0});
    EXPECT_EQ(target->GetChickPosition(), (engine::Vec3{1.5f, -2.6f, 0}));
    EXPECT_EQ(target->GetChickPosition(), (engine::Vec3{2.5f, -2.6f, 0}));
    EXPECT_EQ(target->GetChickPosition(), (engine::Vec3{2, -2.4f, 0}));
    EXPECT_EQ(target->GetChickPosition(), (engine::Vec3{2, -2.4f, 0}))
        << "a fourth chick shares the third place";
    // The third place follows the target: it is worked out anew on every call.
    target->gameObject().localPosition = {-4, -3, 0};
    EXPECT_EQ(target->GetChickPosition(), (engine::Vec3{-4, -2.4f, 0}));

    target->Reset();
    EXPECT_FALSE(target->chickPosition1 || target->chickPosition2 || target->chickPosition3);
    EXPECT_EQ(target->GetChickPosition(), (engine::Vec3{-4.5f, -2.6f, 0}))
        << "after a reset the first place is free";
}

// --- Peeping voices and nest landings --------------------------------------------------------------

TEST(Game1Audio, AtMostThreeChicksPeepAtOnce) {
    TestApp app;
    Game1Audio* audio = AddAudio(
        app.EmptyScene(), {Entry("chick1", 10, true), Entry("chick2", 10, true), Entry("chick3", 10, true)});
    TraceCapture trace(*app.engine);
    for (int chick = 0; chick < 4; ++chick)
        audio->PlayChickSounds();
    EXPECT_EQ(trace.Events("play"), (std::vector<std::string>{"play scene chick1 -", "play scene chick2 -",
                                                              "play scene chick3 -"}));
    audio->StopChickSounds();
    audio->PlayChickSounds();
    EXPECT_EQ(trace.Events("play").back(), "play scene chick1 -")
        << "after the flight the first voice is free again";
}

TEST(Game1Audio, AVoiceThatHasEndedIsTheNextToPeep) {
    TestApp app;
    Game1Audio* audio =
        AddAudio(app.EmptyScene(), {Entry("chick1", 0.5f), Entry("chick2", 10), Entry("chick3", 10)});
    TraceCapture trace(*app.engine);
    audio->PlayChickSounds();
    audio->PlayChickSounds();
    app.StepSeconds(1);
    audio->PlayChickSounds();
    EXPECT_EQ(trace.Events("play"), (std::vector<std::string>{"play scene chick1 -", "play scene chick2 -",
                                                              "play scene chick1 -"}));
}

engine::Sequence RunImpacts(Game1Audio* audio, engine::Engine* engine, std::uint64_t* endFrame) {
    co_await audio->PlayNestImpacts(0.5f, 0.2f);
    *endFrame = engine->time().frame;
}

TEST(Game1Audio, NestImpactsComeAtTheThreeLandings) {
    TestApp app;
    Game1Audio* audio = AddAudio(app.EmptyScene(), {Entry("springy", 0.3f)});
    app.Step();
    TraceCapture trace(*app.engine);
    std::uint64_t end = 0;
    const std::uint64_t start = app.engine->time().frame;
    audio->StartSequence(RunImpacts(audio, app.engine.get(), &end));
    app.StepSeconds(2);
    std::vector<std::uint64_t> frames;
    for (const auto& line : trace.Lines("play scene springy"))
        frames.push_back(line.frame - start);
    // 0.5, 0.7 and 0.9 seconds at 60 frames a second; the sequence ends at 1.1 seconds.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{30, 42, 54}));
    EXPECT_EQ(end - start, 66u);
}

// --- Eggs ------------------------------------------------------------------------------------------

struct EggFixture : ::testing::Test {
    TestApp app;
    engine::Scene* scene = nullptr;
    NestTarget* nest = nullptr;
    std::unique_ptr<TraceCapture> trace;
    static constexpr float kRadius = 1.2f;
    static constexpr float kDroppedYOffset = 0.3f;

    void SetUp() override {
        scene = &app.EmptyScene();
        AddAudio(*scene,
                 {Entry("plop", 0.2f), Entry("uhah", 0.7f), Entry("shake", 0.5f), Entry("jump", 0.3f)});
        nest = AddTarget(*scene, {0, -3, 0}, kRadius);
        nest->dropTargetOffset = {0, 0.3f, 0};
        trace = std::make_unique<TraceCapture>(*app.engine);
    }

    // An egg laid at `at`, whose nest is `nest`; it takes its lay point in the next frame.
    Egg* Lay(engine::Vec3 at) {
        engine::SceneObject* o = scene->CreateObject("Egg");
        o->localPosition = at;
        o->AddComponent<engine::Sprite>()->order = 6;
        o->AddComponent<engine::BoxCollider>()->size = {1.2f, 1.4f};
        auto egg = std::make_unique<Egg>();
        egg->SetNestTarget(&nest->gameObject());
        egg->droppedYOffset = kDroppedYOffset;
        egg->hatchDelay = 5;
        Egg* raw = egg.get();
        o->Attach(std::move(egg));
        app.Step();
        return raw;
    }
    // A tap on empty ground, far from every egg and nest.
    void TapElsewhere() {
        app.TouchBegan(8, 4);
        app.Step();
        app.TouchEnded(8, 4);
        app.Step();
    }
    engine::Vec3 DropPoint() const { return nest->GetDropTargetPosition(); }
};

struct DropCase {
    float dx, dy; // from the catch square's centre, in radii
    bool caught;
};

TEST_F(EggFixture, CatchSquareIsStrictOnEverySide) {
    const DropCase cases[] = {{0.9f, 0.9f, true},  {-0.9f, -0.9f, true}, {0.9f, -0.9f, true}, {0, 0, true},
                              {1, 0, false},       {-1, 0, false},       {0, 1, false},       {0, -1, false},
                              {0.5f, 1.1f, false}, {1.1f, 0.5f, false}};
    for (const DropCase& c : cases) {
        const engine::Vec3 lay{4, 0, 0};
        Egg* egg = Lay(lay);
        const engine::Vec3 at = DropPoint() + engine::Vec3{c.dx * kRadius, c.dy * kRadius, 0};
        egg->gameObject().localPosition = at;
        TapElsewhere();
        EXPECT_EQ(egg->dropped, c.caught) << "offset " << c.dx << ", " << c.dy;
        const engine::Vec3 expected =
            c.caught ? nest->gameObject().WorldPosition() + engine::Vec3{0, kDroppedYOffset, 0} : lay;
        EXPECT_EQ(egg->gameObject().WorldPosition(), expected) << "offset " << c.dx << ", " << c.dy;
        egg->gameObject().Destroy();
    }
}

TEST_F(EggFixture, CaughtEggSitsBetweenTheNestLayersAndPlops) {
    Egg* egg = Lay({4, 0, 0});
    egg->gameObject().localPosition = DropPoint();
    TapElsewhere();
    ASSERT_TRUE(egg->dropped);
    EXPECT_EQ(egg->gameObject().GetComponent<engine::Sprite>()->order, 2);
    EXPECT_EQ(trace->Events("play"), (std::vector<std::string>{"play scene plop -"}));
}

TEST_F(EggFixture, EveryTouchEndDropsEveryUndroppedEgg) {
    Egg* resting = Lay({4, 0, 0});
    Egg* overNest = Lay({-4, 0, 0});
    overNest->gameObject().localPosition = DropPoint();
    TapElsewhere();
    EXPECT_TRUE(overNest->dropped) << "an egg held over its nest drops when any touch ends";
    EXPECT_FALSE(resting->dropped);
    EXPECT_EQ(resting->gameObject().WorldPosition(), (engine::Vec3{4, 0, 0}));
    EXPECT_EQ(trace->Events("play scene plop").size(), 1u);
    EXPECT_EQ(trace->Events("play scene uhah").size(), 1u)
        << "the resting egg 'misses' and stays where it lay";

    // The next touch end finds only the egg at its lay point: another "uhah", and the dropped egg stays.
    TapElsewhere();
    EXPECT_EQ(trace->Events("play scene uhah").size(), 2u);
    EXPECT_EQ(trace->Events("play scene plop").size(), 1u);
}

TEST_F(EggFixture, DraggedByTouchWithTheGrabOffsetAndSentBackOnAMiss) {
    Egg* egg = Lay({4, 0, 0});
    // Grabbed 0.3 right of and 0.2 above its centre, then moved in small steps, as a finger does.
    app.TouchBegan(4.3f, 0.2f);
    app.Step();
    for (int step = 1; step <= 20; ++step) {
        app.TouchMoved(4.3f - 0.1f * static_cast<float>(step), 0.2f - 0.1f * static_cast<float>(step));
        app.Step();
    }
    EXPECT_NEAR(egg->gameObject().WorldPosition().x, 2, 1e-3);
    EXPECT_NEAR(egg->gameObject().WorldPosition().y, -2, 1e-3);
    // A finger that jumps away from the egg leaves it where it was.
    app.TouchMoved(-5, 3);
    app.Step();
    EXPECT_NEAR(egg->gameObject().WorldPosition().x, 2, 1e-3);
    app.TouchEnded(-5, 3);
    app.Step();
    EXPECT_FALSE(egg->dropped);
    EXPECT_EQ(egg->gameObject().WorldPosition(), (engine::Vec3{4, 0, 0}));
    EXPECT_EQ(trace->Events("play"), (std::vector<std::string>{"play scene uhah -"}));
}

// An egg follows the finger that came down on it, whichever finger that is, and no other: a palm resting
// on the grass keeps no finger from carrying an egg, two fingers carry an egg each, and a finger that
// came down elsewhere moves no egg it slides across.
struct EggHands {
    const char* name;
    // What the fingers do with the eggs laid at (4, 0) and (-4, 0), whose nest is at `drop`.
    void (*play)(TestApp& app, engine::Vec3 drop);
    int caught;
};

void PrintTo(const EggHands& c, std::ostream* os) {
    *os << c.name;
}

const EggHands kEggHands[] = {
    {"APalmRestsOnTheGrassWhileAnotherFingerCarriesAnEggHome",
     [](TestApp& app, engine::Vec3 drop) {
         app.TouchBegan(-8, -4, 0);
         app.Step(5);
         app.Drag({4, 0, 0}, drop, 20, 1);
         app.TouchEnded(-8, -4, 0);
         app.Step();
     },
     1},
    {"TwoFingersCarryAnEggEach",
     [](TestApp& app, engine::Vec3 drop) {
         app.DragTwoFingers({4, 0, 0}, drop + engine::Vec3{0.3f, 0, 0}, {-4, 0, 0},
                            drop - engine::Vec3{0.3f, 0, 0}, 20);
     },
     2},
    {"AFingerFromTheGrassSlidesAcrossAnEggAndLeavesIt",
     [](TestApp& app, engine::Vec3 drop) {
         // Down between the eggs, across the right one and on to the nest.
         app.DragAlong({0, 0, 0}, drop, 40, [&](float t) {
             return t < 0.5f ? engine::Vec3{16 * t, 0, 0}
                             : engine::Vec3{8, 0, 0} + (drop - engine::Vec3{8, 0, 0}) * (2 * t - 1);
         });
     },
     0},
    {"AFingerThatSlidOffAnEggDoesNotTakeItUpAgainOnComingBack",
     [](TestApp& app, engine::Vec3 drop) {
         app.TouchBegan(4, 0);
         app.Step();
         app.TouchMoved(8, 3);
         app.Step();
         app.TouchMoved(4, 0);
         app.Step();
         for (int s = 1; s <= 20; ++s) {
             const engine::Vec3 p =
                 engine::Vec3{4, 0, 0} + (drop - engine::Vec3{4, 0, 0}) * (static_cast<float>(s) / 20);
             app.TouchMoved(p.x, p.y);
             app.Step();
         }
         app.TouchEnded(drop.x, drop.y);
         app.Step();
     },
     0},
    {"ASecondFingerOnACarriedEggTakesNothingFromTheFirst",
     [](TestApp& app, engine::Vec3 drop) {
         app.TouchBegan(4, 0, 0);
         app.Step();
         app.TouchBegan(4.2f, 0.2f, 1);
         app.Step();
         // The second finger goes off to the grass; the first carries the egg home.
         for (int s = 1; s <= 20; ++s) {
             const float t = static_cast<float>(s) / 20;
             const engine::Vec3 p = engine::Vec3{4, 0, 0} + (drop - engine::Vec3{4, 0, 0}) * t;
             app.TouchMoved(p.x, p.y, 0);
             app.TouchMoved(4.2f + 4 * t, 0.2f + 4 * t, 1);
             app.Step();
         }
         app.TouchEnded(8.2f, 4.2f, 1);
         app.Step();
         app.TouchEnded(drop.x, drop.y, 0);
         app.Step();
     },
     1},
};

class EggHandsTest : public EggFixture, public ::testing::WithParamInterface<EggHands> {};

TEST_P(EggHandsTest, AnEggFollowsOnlyTheFingerThatCameDownOnIt) {
    const engine::Vec3 lays[] = {{4, 0, 0}, {-4, 0, 0}};
    std::vector<Egg*> eggs;
    for (engine::Vec3 at : lays)
        eggs.push_back(Lay(at));
    GetParam().play(app, DropPoint());
    int caught = 0;
    for (std::size_t k = 0; k < eggs.size(); ++k) {
        if (eggs[k]->dropped) {
            ++caught;
            continue;
        }
        EXPECT_EQ(eggs[k]->gameObject().WorldPosition(), lays[k])
            << "a missed egg goes back where it was laid";
    }
    EXPECT_EQ(caught, GetParam().caught);
    EXPECT_EQ(trace->Events("play scene plop").size(), static_cast<std::size_t>(GetParam().caught));
}

INSTANTIATE_TEST_SUITE_P(Hands, EggHandsTest, ::testing::ValuesIn(kEggHands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EggFixture, PressEndingOnADroppedEggDoesNothing) {
    Egg* egg = Lay({4, 0, 0});
    egg->gameObject().localPosition = DropPoint();
    TapElsewhere();
    ASSERT_TRUE(egg->dropped);
    const engine::Vec3 inNest = egg->gameObject().WorldPosition();
    app.Press(inNest.x, inNest.y);
    app.Step();
    app.Release(inNest.x + 3, inNest.y);
    app.Step();
    EXPECT_EQ(egg->gameObject().WorldPosition(), inNest);
    EXPECT_EQ(trace->Events("play"), (std::vector<std::string>{"play scene plop -"}));
}

// Each colour hatches as itself: an egg of colour k cracks in colour k's pictures and its chick is colour
// k's, for all ten colours, with the game's own egg and chick and their animations.
TEST(EggHatching, EveryColourCracksInItsOwnPicturesAndHatchesItsOwnChick) {
    const char* const colours[Egg::kColorCount] = {"red",    "orange", "yellow", "green", "blue",
                                                   "purple", "pink",   "white",  "black", "brown"};
    TestApp app;
    engine::Scene& scene = app.EmptyScene();
    NestTarget* nest = AddTarget(scene, {0, -3, 0}, 1.4f);
    std::vector<Egg*> eggs;
    for (int k = 0; k < Egg::kColorCount; ++k) {
        engine::SceneObject* o = scene.Instantiate(app.content->GetTemplate("eggs/Egg"));
        ASSERT_NE(o, nullptr);
        Egg* egg = o->GetComponent<Egg>();
        ASSERT_NE(egg, nullptr);
        egg->SetColor(k);
        egg->SetNestTarget(&nest->gameObject());
        o->SetWorldPosition(nest->GetDropTargetPosition());
        eggs.push_back(egg);
    }
    app.Step();
    // Any finger that lifts drops every egg; these lie on their nest.
    app.TouchBegan(8, 4);
    app.Step();
    app.TouchEnded(8, 4);
    app.Step();
    for (Egg* egg : eggs)
        ASSERT_TRUE(egg->dropped) << colours[egg->colorIndex()];
    auto picture = [](const engine::SceneObject* o) {
        const engine::Picture* p = o->GetComponent<engine::Sprite>()->picture;
        return p ? p->id : std::string("none");
    };
    // Half a second in the nest, then the egg cracks for 1.6 seconds; the chick waits inside it.
    app.StepSeconds(0.5f + 1.0f);
    for (Egg* egg : eggs) {
        const std::string colour = colours[egg->colorIndex()];
        EXPECT_EQ(picture(&egg->gameObject()).rfind("chars/egg_" + colour + "_crack_", 0), 0u)
            << colour << " egg shows " << picture(&egg->gameObject());
        ASSERT_NE(egg->hatchedChick(), nullptr);
        EXPECT_EQ(picture(egg->hatchedChick()).rfind("chars/chick_" + colour + "_", 0), 0u)
            << colour << " egg's chick shows " << picture(egg->hatchedChick());
    }
}

} // namespace
} // namespace barnlark::test
