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

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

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

// The ending that the game managers share, and the ways a game's Ending departs from it: when the
// applause plays, a pause before the balloons, sounds stopped at the fade; each comes home through the
// dark.
class EndingManager : public GameManagerBase {
public:
    using GameManagerBase::FinishGame;
};

const char* const kStoppedAtFade[] = {"applause"};

struct EndingCase {
    const char* name;
    GameManagerBase::Ending::Applause applause;
    float applauseToBalloons;
    bool balloons;
    bool stopApplauseAtFade;
    // Frames after the start; 0 for never (the applause and the first balloon may come at once).
    std::uint64_t applauseAt, firstBalloonAt, coverAt, applauseStoppedAt, musicStoppedAt, loadingAt;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class Ending : public ::testing::TestWithParam<EndingCase> {};

// The spawner releases three balloons half a second apart and ends 1.5 s after its start; the pause
// is one second and the fade half a second, 64 frames a second.
TEST_P(Ending, ApplauseBalloonsPauseFadeAndHomeFrameByFrame) {
    const EndingCase& c = GetParam();
    TestApp app;
    TraceCapture trace{*app.engine};
    engine::Scene& scene = app.EmptyScene();
    engine::SceneObject* audio = scene.CreateObject("Audio");
    audio->SetActive(false);
    auto* catalogue = audio->AddComponent<AudioManager>();
    catalogue->sounds.resize(2);
    catalogue->sounds[0].name = "Main";
    catalogue->sounds[0].clip = &app.content->GetClip("music/garden");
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
    step(1);
    const std::uint64_t start = app.engine->time().frame;
    auto after = [&](const std::string& event) -> std::uint64_t {
        for (auto& l : trace.Lines(event))
            if (l.event == event) return l.frame - start;
        return 0;
    };
    manager->StartSequence(
        manager->FinishGame({.applause = c.applause,
                             .applauseToBalloons = c.applauseToBalloons,
                             .balloons = c.balloons ? spawner : nullptr,
                             .stopAtFade = c.stopApplauseAtFade ? std::span<const char* const>(kStoppedAtFade)
                                                                : std::span<const char* const>()}));
    std::uint64_t coverAt = 0;
    std::vector<std::uint64_t> releases(static_cast<std::size_t>(active()), 0);
    while (app.engine->time().frame < start + 400) {
        step(1);
        if (app.scene().name() == "Loading") break; // the game's objects have gone with their scene
        while (static_cast<int>(releases.size()) < active())
            releases.push_back(app.engine->time().frame - start);
        if (!coverAt && cover->activeSelf()) {
            coverAt = app.engine->time().frame - start;
            EXPECT_FLOAT_EQ(cover->GetComponent<engine::Sprite>()->tint.a, 1.f / 32)
                << "the fade's first step";
        }
    }
    EXPECT_EQ(after("play scene applause -"), c.applauseAt);
    EXPECT_EQ(trace.Lines("play scene applause").size(),
              c.applause == GameManagerBase::Ending::Applause::None ? 0u : 1u);
    const std::uint64_t b = c.firstBalloonAt;
    EXPECT_EQ(releases,
              c.balloons ? (std::vector<std::uint64_t>{b, b + 32, b + 64}) : std::vector<std::uint64_t>{})
        << "three releases, half a second apart";
    EXPECT_EQ(coverAt, c.coverAt);
    EXPECT_EQ(after("stop scene applause"), c.applauseStoppedAt);
    EXPECT_EQ(after("stop scene Main"), c.musicStoppedAt);
    EXPECT_EQ(after("scene Loading"), c.loadingAt);
    ASSERT_EQ(app.scene().name(), "Loading");
    EXPECT_TRUE(app.scene().FindFirst<LoadingScreen>()->darkCover->activeSelf())
        << "every game comes home through the dark";
}

using Applause = GameManagerBase::Ending::Applause;
INSTANTIATE_TEST_SUITE_P(
    Endings, Ending,
    ::testing::Values(
        // The balloons end at +96, the fade begins one second later and takes half a second.
        EndingCase{"Common", Applause::First, 0, true, false, 0, 0, 160, 0, 192, 193},
        // The garden: no balloons here; the applause halfway through the pause.
        EndingCase{"ApplauseHalfwayThroughThePause", Applause::MidPause, 0, false, false, 32, 0, 64, 0, 96,
                   97},
        // A pause between the applause and the first balloon (three seconds in the picture game).
        EndingCase{"PauseBeforeTheBalloons", Applause::First, 0.5f, true, false, 0, 32, 192, 0, 224, 225},
        // The sizes game stops its sounds as the fade begins.
        EndingCase{"NoApplauseSoundsStoppedAtTheFade", Applause::None, 0, true, true, 0, 0, 160, 160, 192,
                   193}),
    [](const auto& info) { return std::string(info.param.name); });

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
