// The scene flow piece by piece: the kept scene name, the loading scene, the scene buttons with their
// touch, press and back-key triggers, and the fade to black of the game managers.
#include "TestApp.h"
#include "TraceCapture.h"

#include "audio/GlobalAudio.h"
#include "framework/GameManagerBase.h"
#include "framework/LoadingScreen.h"
#include "framework/SceneLoader.h"
#include "languages/GlobalSettings.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace barnlark::test {
namespace {

// Plays short journeys through the fixture scenes and checks where they lead and in which frame. A
// test loads a scene, steps once, injects a touch, press or key, and steps on; a request made in
// one frame swaps the scene in the next, so with content on hand the target is active two frames
// after the tap. Results come from the trace, whose lines carry frame numbers, and from what the
// test platform noted. The Fade tests build a manager and its cover by hand and follow the
// sprite's tint instead.
std::string FlowFixtures() {
    return TestApp::fixtures() + "/framework/flow";
}

// Buttons of the fixture scenes, in world units.
constexpr float kOpenX = 0, kOpenY = 0;        // World: opens "Game"
constexpr float kNowhereX = -5, kNowhereY = 0; // World: opens a scene that does not exist
constexpr float kQuitX = 8, kQuitY = 4;        // World: quits
constexpr float kExitX = -8, kExitY = 4;       // Game: back to "World"
constexpr float kAgainX = 4, kAgainY = 0;      // Game: opens "Game" again

// The trace is built from the engine, so it has to be declared after app: members are constructed
// in declaration order and destroyed in reverse.
struct Flow : ::testing::Test {
    TestApp app{FlowFixtures()};
    TraceCapture trace{*app.engine};

    std::uint64_t frame() const { return app.engine->time().frame; }
    std::string active() { return app.scene().name(); }
    // Frames at which each scene became active, in order.
    std::vector<std::pair<std::string, std::uint64_t>> Scenes() const {
        std::vector<std::pair<std::string, std::uint64_t>> out;
        for (auto& l : trace.Lines("scene "))
            out.emplace_back(l.event.substr(6), l.frame);
        return out;
    }
    std::size_t Clicks() const { return trace.Lines("play global click").size(); }
    void Tap(float x, float y) {
        app.TouchBegan(x, y);
        app.Press(x, y);
    }
    void Untap(float x, float y) {
        app.TouchEnded(x, y);
        app.Release(x, y);
    }
    // From "World" into "Game" through its entry button; returns the frame in which "Game" began.
    std::uint64_t EnterGame() {
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(app.Load("World"));
        app.Step();
        app.TouchBegan(kOpenX, kOpenY);
        app.Step(3);
        app.TouchEnded(kOpenX, kOpenY);
        app.Step();
        EXPECT_EQ(active(), "Game");
        return Scenes().back().second;
    }
};

TEST(SceneLoaderName, IsReadOnceThenWorld) {
    TestApp app{FlowFixtures()};
    SceneLoader::Of(*app.engine).ChangeScene("Game7");
    EXPECT_EQ(SceneLoader::Of(*app.engine).GetSceneToLoad(), "Game7");
    // The first read took the name, so this one finds none left and falls back to "World".
    EXPECT_EQ(SceneLoader::Of(*app.engine).GetSceneToLoad(), "World");
    SceneLoader::Of(*app.engine).ChangeScene("");
    EXPECT_EQ(SceneLoader::Of(*app.engine).GetSceneToLoad(), "World") << "an empty name counts as none";
}

TEST_F(Flow, EntryButtonOpensTheGameThroughOneFrameOfLoading) {
    ASSERT_TRUE(app.Load("World"));
    app.Step();
    app.TouchBegan(kOpenX, kOpenY);
    app.Step();
    const std::uint64_t tapped = frame();
    ASSERT_EQ(Clicks(), 1u);
    EXPECT_EQ(trace.Lines("play global click")[0].frame, tapped);
    EXPECT_EQ(trace.Lines("play global click")[0].event, "play global click en");
    EXPECT_EQ(active(), "World") << "the change is carried out in the next frame";
    app.Step();
    ASSERT_EQ(active(), "Loading");
    EXPECT_EQ(app.scene().FindFirst<LoadingScreen>()->sceneToLoad(), "Game");
    // The name was taken: a scene that opens "Loading" without one goes home.
    EXPECT_EQ(SceneLoader::Of(*app.engine).GetSceneToLoad(), "World");
    app.Step();
    EXPECT_EQ(active(), "Game");
    // The load is traced in frame 0 and one step passes before the tap, so the tap falls in frame
    // 2, "Loading" in 3 and "Game" in 4.
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"World", 0}, {"Loading", tapped + 1}, {"Game", tapped + 2}};
    EXPECT_EQ(Scenes(), expected);
}

// Content that comes over a network: "Loading" waits for it frame by frame, and goes home when it
// cannot come.
struct ContentArrivalCase {
    const char* name;
    std::vector<engine::Platform::ContentState> states;
    std::string endsIn;
    // Counted from the frame in which "Loading" became active to that of the next scene. Content
    // that is ready at once gives 1; three Pending answers before the Ready one give 4.
    std::uint64_t framesInLoading;
};

void PrintTo(const ContentArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

// Flow already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ContentArrival : public Flow, public ::testing::WithParamInterface<ContentArrivalCase> {};

TEST_P(ContentArrival, LoadingWaitsForTheContentOrGoesHome) {
    const ContentArrivalCase& c = GetParam();
    ASSERT_TRUE(app.Load("World"));
    app.Step();
    app.platform.contentStates = c.states;
    app.TouchBegan(kOpenX, kOpenY);
    app.Step(2);
    ASSERT_EQ(active(), "Loading");
    app.Step(10);
    EXPECT_EQ(active(), c.endsIn);
    auto scenes = Scenes();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[2].first, c.endsIn);
    EXPECT_EQ(scenes[2].second - scenes[1].second, c.framesInLoading);
    EXPECT_EQ(app.platform.preparedScenes.front(), "Game");
    if (c.endsIn == "World") {
        EXPECT_EQ(app.platform.preparedScenes.back(), "World") << "home is asked for too";
    }
}

// In FailsAfterAWait the Pending answer costs one frame; in the next, the Failed answer turns the
// journey to "World", whose Ready answer is taken in that same frame, which makes 2 frames and not
// 3. The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Flow, ContentArrival,
    ::testing::Values(
        ContentArrivalCase{"OnHand", {}, "Game", 1},
        ContentArrivalCase{"ThreeFramesAway",
                           {engine::Platform::ContentState::Pending, engine::Platform::ContentState::Pending,
                            engine::Platform::ContentState::Pending, engine::Platform::ContentState::Ready},
                           "Game", 4},
        ContentArrivalCase{"FailsAfterAWait",
                           {engine::Platform::ContentState::Pending, engine::Platform::ContentState::Failed,
                            engine::Platform::ContentState::Ready},
                           "World", 2},
        ContentArrivalCase{"HomeFailsToo", {engine::Platform::ContentState::Failed}, "World", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flow, ClickFollowsTheLanguageAndSurvivesTheChange) {
    GlobalSettings::Of(*app.engine).SwitchLanguage("de");
    ASSERT_TRUE(app.Load("World"));
    app.Step();
    app.TouchBegan(kOpenX, kOpenY);
    app.Step(3);
    ASSERT_EQ(active(), "Game");
    EXPECT_EQ(trace.Events("play global click"), std::vector<std::string>{"play global click de"});
    // Looked up after two scene changes: "Loading" and "Game" have both replaced the scene in
    // which the click started.
    GlobalAudio* global = GlobalAudio::Running(*app.engine);
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->sounds[1].source->isPlaying()) << "the click plays on while the next scene loads";
}

TEST_F(Flow, LoadingAsTheFirstSceneLoadsWorld) {
    ASSERT_TRUE(app.Load("Loading"));
    app.Step();
    EXPECT_EQ(app.scene().FindFirst<LoadingScreen>()->sceneToLoad(), "World");
    app.Step();
    EXPECT_EQ(active(), "World");
}

TEST_F(Flow, UnknownSceneNameGoesHomeWithAWarning) {
    ASSERT_TRUE(app.Load("World"));
    app.Step();
    app.TouchBegan(kNowhereX, kNowhereY);
    ::testing::internal::CaptureStderr();
    app.Step(2);
    ASSERT_EQ(active(), "Loading");
    // The unknown name is replaced before the loading screen settles on its target, so the way
    // home costs no extra frame.
    EXPECT_EQ(app.scene().FindFirst<LoadingScreen>()->sceneToLoad(), "World");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("warning"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Nowhere\""), std::string::npos) << log;
    app.Step();
    EXPECT_EQ(active(), "World");
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"World", 0}, {"Loading", 3}, {"World", 4}};
    EXPECT_EQ(Scenes(), expected);
}

TEST_F(Flow, TouchActivatesOnlyInTheFrameItBeginsOnTheButton) {
    ASSERT_TRUE(app.Load("World"));
    app.Step();
    struct Case {
        const char* what;
        float beginX, beginY, moveX, moveY;
    };
    // A touch that begins outside and slides onto the button, and a finger that began next to it.
    for (const Case& c : {Case{"slides on", 3, 0, kOpenX, kOpenY}, Case{"next to it", 1.2f, 0, 1.2f, 0}}) {
        app.TouchBegan(c.beginX, c.beginY);
        app.Step();
        app.TouchMoved(c.moveX, c.moveY);
        app.Step();
        app.TouchEnded(c.moveX, c.moveY);
        // An activated button would leave "World" one frame later, so two frames are enough to
        // show a wrong activation.
        app.Step(2);
        EXPECT_EQ(active(), "World") << c.what;
        EXPECT_EQ(Clicks(), 0u) << c.what;
    }
}

TEST_F(Flow, TapSeenAsTouchAndPressActivatesOnce) {
    ASSERT_TRUE(app.Load("World"));
    app.Step();
    Tap(kQuitX, kQuitY);
    app.Step();
    EXPECT_TRUE(app.platform.quit);
    EXPECT_EQ(Clicks(), 1u) << "one tap, one click";
    EXPECT_EQ(trace.Lines("scene ").size(), 1u) << "a quit button does not change the scene";
    // Long enough for a scene change to show: "Loading" would come after one frame and its target
    // after two.
    app.Step(3);
    EXPECT_EQ(active(), "World");
}

TEST_F(Flow, PressAloneActivates) {
    ASSERT_TRUE(app.Load("World"));
    app.Step();
    app.Press(kOpenX, kOpenY);
    app.Step();
    EXPECT_EQ(Clicks(), 1u);
    app.Step(2);
    EXPECT_EQ(active(), "Game");
}

TEST_F(Flow, BackKeyQuitsWorldOncePerPressAndOpensNothing) {
    ASSERT_TRUE(app.Load("World"));
    app.Step();
    app.Key(true);
    app.Step();
    EXPECT_TRUE(app.platform.quit);
    EXPECT_EQ(Clicks(), 1u) << "only the quit button answers; the entry buttons do not";
    // The test platform merely notes the request and the app runs on, so the note is cleared to
    // make a second quit visible.
    app.platform.quit = false;
    app.Step(30);
    EXPECT_FALSE(app.platform.quit) << "a held key acts in the frame it goes down only";
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(trace.Lines("scene ").size(), 1u);
    app.Key(false);
    app.Step();
    app.Key(true);
    app.Step();
    EXPECT_TRUE(app.platform.quit) << "a new press acts again";
}

TEST_F(Flow, BackKeyHeldAcrossTheChangeLeavesTheGameAndDoesNotQuitWorld) {
    EnterGame();
    app.Step(10);
    app.Key(true);
    app.Step();
    // The key stays down from here to the end, so the quit button of "World" meets a held key two
    // frames later and must not take it for a new press.
    const std::uint64_t pressed = frame();
    app.Step(120);
    EXPECT_EQ(active(), "World");
    EXPECT_FALSE(app.platform.quit);
    const auto scenes = Scenes();
    // World, Loading and Game come from EnterGame, then Loading and World from the key, so indices
    // 3 and 4 are the way back.
    ASSERT_EQ(scenes.size(), 5u);
    EXPECT_EQ(scenes[3], std::make_pair(std::string("Loading"), pressed + 1));
    EXPECT_EQ(scenes[4], std::make_pair(std::string("World"), pressed + 2));
    // The exit button's click only: the entry button of the game stays silent.
    EXPECT_EQ(Clicks(), 2u);
}

TEST(Departure, ExitButtonOrBackKeyLeavesAtAnyMoment) {
    // Frames counted from the start of "Game": waiting, early in the fade, on its last frame (the
    // manager asks for "World" in the frame after it), and the frame of that request itself.
    for (bool byKey : {false, true}) {
        for (int at : {1, 60, 125, 179, 180, 181}) {
            SCOPED_TRACE(std::string(byKey ? "back key" : "exit button") + " after frame " +
                         std::to_string(at));
            TestApp run{FlowFixtures()};
            TraceCapture lines{*run.engine};
            ASSERT_TRUE(run.Load("Game"));
            // Loading "Game" is frame 0, so Step(at) ends in frame at and the input is met in
            // frame at + 1: for 179, that is frame 180.
            run.Step(at);
            if (byKey)
                run.Key(true);
            else
                run.TouchBegan(kExitX, kExitY);
            run.Step();
            if (!byKey) run.TouchEnded(kExitX, kExitY);
            // Long enough, even for a departure after frame 1, to pass the point near frame 180
            // where the manager would ask for "World" itself; a leftover request would show up as
            // a second "Loading".
            run.Step(240);
            EXPECT_EQ(run.scene().name(), "World");
            // In the key runs the key is still down when "World" begins, so this also covers a
            // held key reaching the quit button.
            EXPECT_FALSE(run.platform.quit);
            std::vector<std::string> names;
            for (auto& l : lines.Lines("scene "))
                names.push_back(l.event);
            const std::vector<std::string> expected = {"scene Game", "scene Loading", "scene World"};
            EXPECT_EQ(names, expected) << "the abandoned game loop must not ask for a second change";
        }
    }
}

TEST_F(Flow, EntryButtonsInAGameKeepTouchAndPress) {
    EnterGame();
    app.Step();
    app.Press(kAgainX, kAgainY);
    app.Step(3);
    EXPECT_EQ(Scenes().back().first, "Game");
    // The active scene was "Game" before the press too, so it is the count that proves the reload:
    // three scenes from EnterGame, then "Loading" and "Game" again.
    EXPECT_EQ(Scenes().size(), 5u);
}

// Opens the manager's fade for the tests.
class FadingManager : public GameManagerBase {
public:
    using GameManagerBase::FadeToBlack;
};

struct Fade : ::testing::Test {
    TestApp app{FlowFixtures()};
    FadingManager* manager = nullptr;
    engine::SceneObject* cover = nullptr;
    engine::Sprite* sprite = nullptr;

    void Build(bool withCover = true) {
        engine::Scene& scene = app.EmptyScene();
        if (withCover) {
            cover = scene.CreateObject("Fade");
            sprite = cover->AddComponent<engine::Sprite>();
            // Opaque white, so that a fade that fails to reset the colour to transparent black is
            // noticed.
            sprite->tint = {1, 1, 1, 1};
        }
        engine::SceneObject* o = scene.CreateObject("Manager");
        // Inactive while it is put together, so that the manager starts with screenFade already
        // set; it hides the cover at that point.
        o->SetActive(false);
        manager = o->AddComponent<FadingManager>();
        manager->screenFade = cover;
        o->SetActive(true);
        app.Step();
    }
};

TEST_F(Fade, CoverIsHiddenWhenTheManagerIsCreated) {
    Build();
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(Fade, ZeroDurationShowsTheCoverTransparentAndEndsAtOnce) {
    Build();
    // With no duration there is no darkening step: the cover is switched on and its colour reset
    // within StartSequence, and the alpha stays at 0.
    auto h = manager->StartSequence(manager->FadeToBlack(0));
    EXPECT_FALSE(manager->IsRunning(h));
    EXPECT_TRUE(cover->activeSelf());
    const engine::Color expected{0, 0, 0, 0};
    EXPECT_EQ(sprite->tint.r, expected.r);
    EXPECT_EQ(sprite->tint.g, expected.g);
    EXPECT_EQ(sprite->tint.b, expected.b);
    EXPECT_EQ(sprite->tint.a, expected.a);
}

// 0.26 s is 15.6 frames, well away from a whole number, so rounding in the summed frame times
// cannot change the count of 16 updates. The alpha is elapsed time over duration: 1/15.6, about
// 0.064, after the first update and 16/15.6, about 1.026, after the last.
TEST_F(Fade, DarkensFromItsFirstStepAndEndsTheFrameAfterTheLastUpdate) {
    Build();
    // 0.26 s at 1/60 s: 16 updates, the last above opaque, since the alpha is not clamped.
    const float duration = 0.26f;
    const std::uint64_t started = app.engine->time().frame;
    auto h = manager->StartSequence(manager->FadeToBlack(duration));
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FLOAT_EQ(sprite->tint.a, app.dt() / duration) << "the first step runs in the frame it starts";
    EXPECT_EQ(sprite->tint.r, 0.f);
    float last = sprite->tint.a;
    std::uint64_t lastChange = started;
    while (manager->IsRunning(h) && app.engine->time().frame < started + 100) {
        app.Step();
        EXPECT_GE(sprite->tint.a, last);
        if (sprite->tint.a != last) lastChange = app.engine->time().frame;
        last = sprite->tint.a;
    }
    // The first update falls in the start frame itself, so the sixteenth comes 15 frames later.
    EXPECT_EQ(lastChange, started + 15) << "16 updates, one per frame";
    EXPECT_EQ(app.engine->time().frame, started + 16) << "the sequence ends one frame after its last update";
    EXPECT_FLOAT_EQ(last, 16 * app.dt() / duration);
    EXPECT_GT(last, 1.f);
    EXPECT_TRUE(cover->activeSelf()) << "the cover stays shown and black";
}

TEST_F(Fade, WithoutACoverEndsAtOnce) {
    Build(false);
    // screenFade is null here, so the sequence ends inside StartSequence instead of lasting its
    // second.
    auto h = manager->StartSequence(manager->FadeToBlack(1));
    EXPECT_FALSE(manager->IsRunning(h));
}

} // namespace
} // namespace barnlark::test
