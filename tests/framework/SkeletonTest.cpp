// The skeleton game manager: a scene that plays no game, waits, fades its music and the screen out
// and returns to "World" (every game now has its own manager; the fixture keeps this one honest);
// and a game scene seen through the dump.
#include "Program.h"
#include "TestApp.h"
#include "TraceCapture.h"

#include "audio/AudioManager.h"
#include "framework/BalloonSpawner.h"
#include "framework/GameManagerBase.h"
#include "framework/GameManagerTemplate.h"
#include "framework/LoadingScreen.h"
#include "framework/MotionHelper.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace barnlark::test {
namespace {

// A frame time that adds up exactly, so that the frame of each step is known without rounding.
constexpr float kStep = 1.f / 64;

struct Skeleton : ::testing::Test {
    TestApp app{TestApp::fixtures() + "/framework/flow"};
    TraceCapture trace{*app.engine};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            app.engine->Step(kStep);
    }
    std::uint64_t frame() const { return app.engine->time().frame; }
    std::uint64_t FrameOf(const std::string& event) const {
        for (auto& l : trace.Lines(event))
            if (l.event == event) return l.frame;
        return 0;
    }
    engine::Sprite* Cover() { return app.scene().Find("Fade")->GetComponent<engine::Sprite>(); }
};

TEST_F(Skeleton, WaitsThenFadesMusicAndScreenAndGoesHomeAfterDelayPlusFade) {
    // The fixture's manager: fadeOutDelay 2 s, fadeTime 1 s; the scene starts in frame 1.
    ASSERT_TRUE(app.Load("Game"));
    engine::SceneObject* cover = app.scene().Find("Fade");
    EXPECT_FALSE(cover->activeSelf()) << "hidden when the manager is created";
    const engine::SoundSource* music = app.scene().FindFirst<AudioManager>()->Find("Main")->source;
    Step(128);
    EXPECT_FALSE(cover->activeSelf()) << "nothing fades during the pause";
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    Step(); // frame 129: two seconds after the start
    ASSERT_TRUE(cover->activeSelf());
    EXPECT_FLOAT_EQ(Cover()->tint.a, 1.f / 64);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f * 63 / 64) << "the music fades alongside";
    Step(32); // frame 161
    EXPECT_FLOAT_EQ(Cover()->tint.a, 33.f / 64);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f * 31 / 64);
    Step(31); // frame 192: the fade's last update
    EXPECT_FLOAT_EQ(Cover()->tint.a, 1.f);
    EXPECT_EQ(app.scene().name(), "Game");
    Step(); // frame 193: three seconds after the start, the fade has ended and the manager goes home
    EXPECT_EQ(FrameOf("stop scene Main"), 193u);
    Step();
    ASSERT_EQ(app.scene().name(), "Loading");
    EXPECT_EQ(FrameOf("scene Loading"), 194u);
    EXPECT_EQ(app.scene().FindFirst<LoadingScreen>()->sceneToLoad(), "World");
    Step();
    EXPECT_EQ(app.scene().name(), "World");
}

TEST_F(Skeleton, WithNoPauseAndNoFadeGoesHomeAtOnceWithoutAVisibleFade) {
    ASSERT_TRUE(app.Load("Quick"));
    Step();
    EXPECT_TRUE(app.scene().Find("Fade")->activeSelf());
    EXPECT_EQ(Cover()->tint.a, 0.f) << "shown, but fully transparent";
    Step();
    EXPECT_EQ(app.scene().name(), "Loading");
    EXPECT_EQ(FrameOf("scene Loading"), 2u);
}

TEST_F(Skeleton, DamagedContentStillGoesHome) {
    ASSERT_TRUE(app.Load("Damaged"));
    auto* spawner = app.scene().FindFirst<BalloonSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->balloonPool().empty());
    spawner->StartSequence(spawner->SpawnBalloons());
    Step();
    EXPECT_TRUE(app.scene().Find("Cover")->activeSelf()) << "negative times: shown at once and ended";
    Step();
    EXPECT_EQ(app.scene().name(), "Loading");
    EXPECT_EQ(FrameOf("scene Loading"), 2u);
}

TEST_F(Skeleton, HasOneLevelThatDoesNothing) {
    ASSERT_TRUE(app.Load("Game"));
    EXPECT_EQ(app.scene().FindFirst<GameManagerTemplate>()->levelCount(), 1u);
}

// The ending that the game managers share: "applause" and the balloons (waited for), the pause, then
// the music and the screen faded together, and home.
class EndingManager : public GameManagerBase {
public:
    using GameManagerBase::FinishGame;
};

TEST(CommonEnding, ApplauseBalloonsPauseFadeAndHomeFrameByFrame) {
    TestApp app;
    TraceCapture trace{*app.engine};
    engine::Scene& scene = app.EmptyScene();
    engine::SceneObject* audio = scene.CreateObject("Audio");
    audio->SetActive(false);
    auto* catalogue = audio->AddComponent<AudioManager>();
    catalogue->sounds.resize(2);
    catalogue->sounds[0].name = "Main";
    catalogue->sounds[0].clip = &app.content->GetClip("music/game2");
    catalogue->sounds[0].loop = catalogue->sounds[0].playOnStart = true;
    catalogue->sounds[1].name = "applause";
    catalogue->sounds[1].clip = &app.content->GetClip("sfx/applause");
    audio->SetActive(true);
    engine::SceneObject* cover = scene.CreateObject("Fade");
    cover->AddComponent<engine::Sprite>();
    engine::SceneObject* o = scene.CreateObject("Spawner");
    o->SetActive(false);
    o->AddComponent<MotionHelper>();
    auto* spawner = o->AddComponent<BalloonSpawner>();
    spawner->balloon = &app.content->GetTemplate("shared/Balloon");
    spawner->poolSize = 5;
    spawner->totalBalloons = 3;
    spawner->spawnIntervalInSeconds = 0.5f;
    o->SetActive(true);
    spawner->Initialize();
    engine::SceneObject* m = scene.CreateObject("Manager");
    m->SetActive(false);
    auto* manager = m->AddComponent<EndingManager>();
    manager->screenFade = cover;
    manager->fadeOutDelay = 1;
    manager->fadeTime = 0.5f;
    m->SetActive(true);
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            app.engine->Step(kStep);
    };
    auto active = [&] {
        int n = 0;
        for (auto* b : spawner->balloonPool())
            n += b->activeSelf();
        return n;
    };
    auto frameOf = [&](const std::string& event) -> std::uint64_t {
        for (auto& l : trace.Lines(event))
            if (l.event == event) return l.frame;
        return 0;
    };
    step(1);
    const std::uint64_t start = app.engine->time().frame;
    manager->StartSequence(manager->FinishGame({.balloons = spawner}));
    EXPECT_EQ(frameOf("play scene applause -"), start);
    EXPECT_EQ(active(), 1);
    step(64);
    EXPECT_EQ(active(), 3) << "three releases, half a second apart";
    step(95); // the balloons end at +96, then one second of pause
    EXPECT_FALSE(cover->activeSelf());
    step(1);
    EXPECT_TRUE(cover->activeSelf()) << "the fade begins one second after the balloons";
    EXPECT_FLOAT_EQ(cover->GetComponent<engine::Sprite>()->tint.a, 1.f / 32);
    step(32);
    EXPECT_EQ(frameOf("stop scene Main"), start + 192);
    EXPECT_EQ(frameOf("scene Loading"), 0u);
    step(1);
    EXPECT_EQ(frameOf("scene Loading"), start + 193);
}

// One line of the dump per object: path of names, tag, active flag, world position, components with
// their authored values, references as the path of the object they name.
TEST(SceneDump, ListsEveryObjectWithItsAuthoredValuesAndReferencesAsPaths) {
    auto run = RunProgram({"--scene", "Game2", "--frames", "2", "--dump-scene"}, "", false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, nlohmann::json> byPath;
    int balloons = 0;
    for (auto& o : ParseDump(run.out)) {
        auto j = nlohmann::json::parse(o.json);
        ASSERT_TRUE(j.contains("tag") && j.contains("active") && j.contains("components")) << o.json;
        if (o.path == "Balloon") ++balloons;
        byPath[o.path] = j;
    }
    EXPECT_EQ(balloons, 14) << "the pool's copies are listed too";

    ASSERT_TRUE(byPath.count("Background/Sky")) << "nested objects are listed by their path of names";
    ASSERT_TRUE(byPath.count("ExitButton"));
    const auto& exit = byPath["ExitButton"];
    EXPECT_EQ(exit["active"], true);
    // Kept in the top-left corner of the 1920 × 1080 view, 0.9 units in.
    EXPECT_NEAR(exit["position"][0].get<double>(), -8.7, 1e-5);
    EXPECT_NEAR(exit["position"][1].get<double>(), 4.5, 1e-5);
    bool button = false;
    for (auto& c : exit["components"]) {
        if (c["type"] != "ExitSceneButton") continue;
        button = true;
        EXPECT_EQ(c["sound"], "click");
        EXPECT_EQ(c["quit"], false);
    }
    EXPECT_TRUE(button) << exit.dump();

    ASSERT_TRUE(byPath.count("GameManager"));
    nlohmann::json manager;
    for (auto& c : byPath["GameManager"]["components"])
        if (c["type"] == "Game2Manager") manager = c;
    ASSERT_FALSE(manager.is_null()) << byPath["GameManager"].dump();
    EXPECT_EQ(manager["screenFade"], "ScreenFade");
    EXPECT_EQ(manager["balloonSpawner"], "BalloonSpawner");
    EXPECT_EQ(manager["fadeOutDelay"], 4.0);
    EXPECT_EQ(manager["fadeTime"], 1.5);

    ASSERT_TRUE(byPath.count("ScreenFade"));
    EXPECT_EQ(byPath["ScreenFade"]["active"], false) << "hidden by the manager until the fade";

    ASSERT_TRUE(byPath.count("BalloonSpawner"));
    // World position as authored, written as the authored decimals.
    EXPECT_EQ(byPath["BalloonSpawner"]["position"], nlohmann::json::parse("[0, -8.3, 0]"));
}

} // namespace
} // namespace barnlark::test
