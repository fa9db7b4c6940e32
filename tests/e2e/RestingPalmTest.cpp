// A child's hands on a real tablet: a palm or a thumb rests on the glass while another finger plays.
// Every game is played to its end by its own player with that second finger, as a touch alone, while the
// first finger rests on a bare spot of the scene; on a phone, which reports its first finger down as the
// pointer too, the pointer is held there as well. And every game is played by one finger as a touch
// alone, as on a screen that sends no pointer: a piece carried across another stays in the finger. Each
// game must come home with each of its tasks done exactly once: a piece moved by the resting finger, a
// tap counted twice or a finger that goes unheard leaves a count wrong or the game unfinished.
#include "TestApp.h"
#include "TraceCapture.h"

#include "Games.h"
#include "audio/MusicButton.h"
#include "framework/autoplay/Autoplayer.h"
#include "languages/GlobalSettings.h"
#include "world/Navigation.h"

#include "engine/Physics.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

enum class Hand { PalmAndFinger, PalmAsPointerAndFinger, OneFinger };

struct PalmCase {
    const char* scene;
    Hand hand;
    // The event of one task done, and how many tasks the game has.
    const char* task;
    std::size_t tasks;
};

const char* NameOf(Hand hand) {
    switch (hand) {
    case Hand::PalmAndFinger: return "PalmAndFinger";
    case Hand::PalmAsPointerAndFinger: return "PalmAsPointerAndFinger";
    default: return "OneFingerTouchAlone";
    }
}

void PrintTo(const PalmCase& c, std::ostream* os) {
    *os << c.scene << " " << NameOf(c.hand);
}

// Where the palm rests: the lower left corner, bare in every game when it comes down.
constexpr engine::Vec3 kPalm{-9, -5, 0};

class RestingPalm : public ::testing::TestWithParam<PalmCase> {};

TEST_P(RestingPalm, TheGameIsPlayedToItsEndWithEachTaskDoneOnce) {
    const PalmCase& c = GetParam();
    TestApp app;
    app.engine->random().Seed(1);
    ASSERT_TRUE(app.Load(c.scene));
    TraceCapture trace(*app.engine);
    app.Step();
    const bool palm = c.hand != Hand::OneFinger;
    if (palm) {
        const engine::Collider* under = app.engine->OverlapPoint({kPalm.x, kPalm.y});
        ASSERT_EQ(under, nullptr) << "the palm comes down on " << under->gameObject().Path();
        app.TouchBegan(kPalm.x, kPalm.y, 0);
        if (c.hand == Hand::PalmAsPointerAndFinger) app.Press(kPalm.x, kPalm.y);
    }

    std::unique_ptr<Autoplayer> player = MakeAutoplayer(c.scene);
    ASSERT_TRUE(player);
    TouchDriver finger;
    finger.SetHand(palm ? 1 : 0, false);
    const int limit = 3600 * 60;
    for (int frame = 0; frame < limit && app.scene().name() != "World"; ++frame) {
        if (app.scene().name() == c.scene) {
            if (!finger.busy()) player->Plan(*app.engine, finger);
            finger.Feed(*app.engine, app.dt());
        }
        app.Step();
    }
    ASSERT_EQ(app.scene().name(), "World") << "the game was left unfinished";
    EXPECT_EQ(trace.Events(c.task).size(), c.tasks);
    if (!palm) return;
    const engine::Touch* resting = app.engine->input().FindTouch(0);
    ASSERT_TRUE(resting) << "the palm rests all along";
    EXPECT_EQ(resting->phase, engine::TouchPhase::Stationary);
}

// The tasks of each game: eggs hatched, flowers grown, pairs found, items sorted, glasses pressed,
// pictures placed, apples eaten, toys given, fruit laid in the row, copies given.
struct Tasks {
    const char* scene;
    const char* task;
    std::size_t tasks;
};
constexpr Tasks kGames[] = {
    {"Game1", "play scene plop", 27},      {"Game2", "play scene grow", 30},
    {"Game3", "play scene applause", 80},  {"Game4", "play scene plop", 45},
    {"Game5", "play scene waterpour", 45}, {"Game6", "play scene springy", 24},
    {"Game7", "play scene apple", 18},     {"Game8", "play scene plop", 60},
    {"Game9", "play scene jump", 141},     {"Game10", "play scene springy", 33},
};

std::vector<PalmCase> Cases() {
    std::vector<PalmCase> out;
    for (Hand hand : {Hand::PalmAndFinger, Hand::PalmAsPointerAndFinger, Hand::OneFinger})
        for (const Tasks& g : kGames)
            out.push_back({g.scene, hand, g.task, g.tasks});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, RestingPalm, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.scene) + NameOf(info.param.hand);
});

// The farm and a game's exit button: a palm rests on the meadow while another finger drags the
// landscape, opens a game, holds the music button, opens the language chooser or leaves a game.
struct FarmCase {
    const char* name;
    const char* scene;
    // What the playing finger (finger 1, a touch alone) does, and whether the scene answered.
    void (*play)(TestApp& app);
    bool (*answered)(TestApp& app);
};

void PrintTo(const FarmCase& c, std::ostream* os) {
    *os << c.name;
}

void Tap(TestApp& app, float x, float y) {
    app.TouchBegan(x, y, 1);
    app.Step(2);
    app.TouchEnded(x, y, 1);
    app.Step(30);
}

bool Reached(TestApp& app, const std::string& scene) {
    return app.StepUntil([&] { return app.scene().name() == scene; }, 3);
}

const FarmCase kFarmCases[] = {
    {"DragsTheLandscape", "World",
     [](TestApp& app) {
         app.Drag({0.5f, -1.2f, 0}, {3.5f, -0.2f, 0}, 30, 1);
         app.StepSeconds(1);
     },
     [](TestApp& app) {
         const engine::Vec3 at = app.scene().FindFirst<Navigation>()->gameObject().WorldPosition();
         return std::abs(at.x - 3) < 1e-3f && std::abs(at.y - 1) < 1e-3f;
     }},
    {"OpensAGame", "World", [](TestApp& app) { Tap(app, 2.2f, -2.9f); },
     [](TestApp& app) { return Reached(app, "Game1"); }},
    {"HoldsTheMusicButtonUntilItsFingerLiftsAway", "World",
     [](TestApp& app) {
         app.TouchBegan(-8.7f, 4.5f, 1);
         app.Step(60);
         app.TouchMoved(0, 0, 1);
         app.Step();
         app.TouchEnded(0, 0, 1);
         app.Step();
     },
     [](TestApp& app) {
         return !app.scene().FindFirst<MusicButton>()->activated() && GlobalSettings::_musicVolume < 0.4f &&
                !GlobalSettings::_adjustMusicVolumeDown;
     }},
    {"OpensTheLanguageChooser", "World", [](TestApp& app) { Tap(app, 3.5f, 4.55f); },
     [](TestApp& app) { return app.scene().Find("LanguageOverlay")->activeSelf(); }},
    {"LeavesAGame", "Game4", [](TestApp& app) { Tap(app, -8.7f, 4.5f); },
     [](TestApp& app) { return Reached(app, "World"); }},
};

class RestingPalmOnTheMeadow : public ::testing::TestWithParam<FarmCase> {};

TEST_P(RestingPalmOnTheMeadow, TheOtherFingerIsAnswered) {
    const FarmCase& c = GetParam();
    TestApp app;
    ASSERT_TRUE(app.Load(c.scene));
    app.Step(3);
    const engine::Collider* under = app.engine->OverlapPoint({kPalm.x, kPalm.y});
    if (under) {
        EXPECT_NE(under->gameObject().GetComponent<Navigation>(), nullptr) << "the palm is on the meadow";
    }
    app.TouchBegan(kPalm.x, kPalm.y, 0);
    app.Step(10);
    c.play(app);
    EXPECT_TRUE(c.answered(app));
}

INSTANTIATE_TEST_SUITE_P(Farm, RestingPalmOnTheMeadow, ::testing::ValuesIn(kFarmCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace barnlark::test
