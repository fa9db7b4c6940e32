// A child's hands on a real tablet. A palm or a thumb rests on the glass while another finger plays:
// every game is played to its end by its own player with that second finger, as a touch alone, while the
// first finger rests on a bare spot of the scene; on a phone, which reports its first finger down as the
// pointer too, the pointer is held there as well. And every game is played by one finger as a touch
// alone, as on a screen that sends no pointer: a piece carried across another stays in the finger. Each
// game must come home with each of its tasks done exactly once: a piece moved by the resting finger, a
// tap counted twice or a finger that goes unheard leaves a count wrong or the game unfinished.
#include "TestApp.h"
#include "TraceCapture.h"

#include "Games.h"
#include "audio/MusicButton.h"
#include "framework/Droppable.h"
#include "framework/autoplay/Autoplayer.h"
#include "games/counting/ToyManager.h"
#include "games/juice/Fruit.h"
#include "games/juice/FruitManager.h"
#include "games/memory/Chick.h"
#include "games/memory/Game3Manager.h"
#include "games/picture/Game6Manager.h"
#include "games/sizes/Game10Manager.h"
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
         return !app.scene().FindFirst<MusicButton>()->activated() &&
                GlobalSettings::Of(*app.engine)._musicVolume < 0.4f &&
                !GlobalSettings::Of(*app.engine)._adjustMusicVolumeDown;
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

// Bad input: five fingers at once, a palm that lands on a piece and rests there, a finger lifted outside
// the window, touch and pointer reporting one finger. Right after it, nothing is moved by a finger
// that did not take it and nothing counts twice; then the game's own player finishes the game, which
// must come home with each task done exactly once.
struct BadInput {
    const char* name;
    const char* scene;
    // The moment to do it, what is done, and what must hold right after.
    bool (*ready)(TestApp& app);
    void (*act)(TestApp& app);
    bool (*answered)(TestApp& app, const TraceCapture& trace);
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

template <class T> T& The(TestApp& app) {
    return *app.scene().FindFirst<T>();
}

engine::Vec3 At(const engine::SceneObject& o) {
    return o.WorldPosition();
}

// The fingers go down together, wait, and lift together.
void TapAll(TestApp& app, const std::vector<engine::Vec3>& at) {
    for (std::size_t f = 0; f < at.size(); ++f)
        app.TouchBegan(at[f].x, at[f].y, static_cast<int>(f));
    app.Step(3);
    for (std::size_t f = 0; f < at.size(); ++f)
        app.TouchEnded(at[f].x, at[f].y, static_cast<int>(f));
    app.Step(2);
}

const BadInput kBadInputs[] = {
    {"FiveFingersOnFiveChicksOpenTwo", "Game3",
     [](TestApp& app) {
         const auto& chicks = The<Game3Manager>(app).activeChicks();
         return chicks.size() >= 4 && std::all_of(chicks.begin(), chicks.end(), [](const Chick* c) {
                    return c->GetState() == Chick::States::WingsClosed;
                });
     },
     [](TestApp& app) {
         std::vector<engine::Vec3> at;
         for (const Chick* c : The<Game3Manager>(app).activeChicks())
             if (at.size() < 4) at.push_back(At(c->gameObject()));
         at.push_back({-9, -5, 0});
         TapAll(app, at);
     },
     [](TestApp& app, const TraceCapture& trace) {
         int open = 0;
         for (const Chick* c : The<Game3Manager>(app).activeChicks())
             open += c->GetState() == Chick::States::WingsOpen;
         return trace.Events("play scene plop").size() == 2 && open <= 2;
     }},
    {"FiveFingersOnFiveFruitsBringOneDown", "Game5",
     [](TestApp& app) {
         const auto& fruits = The<FruitManager>(app).fruits();
         return std::count_if(fruits.begin(), fruits.end(),
                              [](const Fruit* f) { return f->active && f->gameObject().activeSelf(); }) == 15;
     },
     [](TestApp& app) {
         std::vector<engine::Vec3> at;
         for (const Fruit* f : The<FruitManager>(app).fruits())
             if (at.size() < 5) at.push_back(At(f->gameObject()));
         TapAll(app, at);
     },
     [](TestApp& app, const TraceCapture& trace) {
         const auto& fruits = The<FruitManager>(app).fruits();
         const auto moved = std::count_if(fruits.begin(), fruits.end(), [](const Fruit* f) {
             return engine::Distance(f->gameObject().WorldPosition(), f->startPosition) > 1e-3f;
         });
         // Fifteen pop up, then the one fruit that falls.
         return moved == 1 && trace.Events("play scene plop").size() == 16;
     }},
    {"APalmRestingOnACopyKeepsItFromEveryOtherFinger", "Game10",
     [](TestApp& app) {
         const auto& m = The<Game10Manager>(app);
         return m.droppable(Game10Manager::Large)->active && m.droppable(Game10Manager::Medium)->active &&
                m.droppable(Game10Manager::Small)->active;
     },
     [](TestApp& app) {
         const auto& m = The<Game10Manager>(app);
         const engine::Vec3 large = At(*m.item(Game10Manager::Large));
         app.TouchBegan(large.x, large.y, 0); // the palm lands on the large copy and rests
         app.Step(5);
         // A second finger tries to take the copy under the palm to its chick, then gives the others.
         app.Drag(large, m.droppable(Game10Manager::Large)->dropTarget->GetDropTargetPosition(), 30, 1);
         for (Game10Manager::Size s : {Game10Manager::Medium, Game10Manager::Small})
             app.Drag(At(*m.item(s)), m.droppable(s)->dropTarget->GetDropTargetPosition(), 30, 1);
         app.TouchEnded(large.x, large.y, 0);
         app.Step(2);
     },
     [](TestApp& app, const TraceCapture& trace) {
         const auto& m = The<Game10Manager>(app);
         const Droppable* large = m.droppable(Game10Manager::Large);
         return trace.Events("play scene springy").size() == 2 && large->active &&
                engine::Distance(At(large->gameObject()), large->initialPosition) < 1e-4f;
     }},
    {"AFingerLiftedOutsideTheWindowPutsTheIconBack", "Game6",
     [](TestApp& app) {
         const auto& m = The<Game6Manager>(app);
         return m._notifier->activeSelf() && m.GetActiveIconInNotifier() != nullptr;
     },
     [](TestApp& app) {
         const engine::SceneObject* icon = The<Game6Manager>(app).GetActiveIconInNotifier();
         const engine::Vec3 from = At(*icon);
         // Carried off the right edge of the window, far beyond the view, and lifted there.
         app.Drag(from, {40, from.y, 0}, 60);
     },
     [](TestApp& app, const TraceCapture& trace) {
         const engine::SceneObject* icon = The<Game6Manager>(app).GetActiveIconInNotifier();
         const auto* d = icon->GetComponent<Droppable>();
         return trace.Events("play scene springy").empty() && d->active &&
                engine::Distance(At(*icon), d->initialPosition) < 1e-4f;
     }},
    {"TouchAndPointerOfOneFingerGiveOneToyOnce", "Game8",
     [](TestApp& app) {
         const auto& toys = The<ToyManager>(app).toys();
         return !toys.empty() && std::all_of(toys.begin(), toys.end(), [](const engine::SceneObject* t) {
             return t->GetComponent<Droppable>()->active;
         });
     },
     [](TestApp& app) {
         const Droppable* toy = The<ToyManager>(app).toys().front()->GetComponent<Droppable>();
         const engine::Vec3 from = At(toy->gameObject());
         const engine::Vec3 to = toy->dropTarget->GetDropTargetPosition();
         auto pointer = [&](engine::InputEvent::Kind kind, engine::Vec3 p) {
             engine::InputEvent e{kind};
             e.position = app.engine->mainCamera().WorldToScreenPoint(p);
             app.engine->input().Queue(e);
         };
         app.TouchBegan(from.x, from.y);
         pointer(engine::InputEvent::Kind::PointerDown, from);
         app.Step();
         for (int k = 1; k <= 30; ++k) {
             const engine::Vec3 p = from + (to - from) * (static_cast<float>(k) / 30);
             app.TouchMoved(p.x, p.y);
             pointer(engine::InputEvent::Kind::PointerMove, p);
             app.Step();
         }
         app.TouchEnded(to.x, to.y);
         pointer(engine::InputEvent::Kind::PointerUp, to);
         app.Step(2);
     },
     [](TestApp& app, const TraceCapture& trace) {
         return The<ToyManager>(app)._droppedToys == 1 && trace.Events("play scene plop").size() == 1;
     }},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, NothingMovesOrCountsWrongAndTheGameStillEnds) {
    const BadInput& c = GetParam();
    TestApp app;
    app.engine->random().Seed(1);
    ASSERT_TRUE(app.Load(c.scene));
    TraceCapture trace(*app.engine);
    ASSERT_TRUE(app.StepUntil([&] { return c.ready(app); }, 60)) << "the moment never came";
    c.act(app);
    EXPECT_TRUE(c.answered(app, trace));
    std::unique_ptr<Autoplayer> player = MakeAutoplayer(c.scene);
    ASSERT_TRUE(player);
    TouchDriver finger;
    for (int frame = 0; frame < 3600 * 60 && app.scene().name() != "World"; ++frame) {
        if (app.scene().name() == c.scene) {
            if (!finger.busy()) player->Plan(*app.engine, finger);
            finger.Feed(*app.engine, app.dt());
        }
        app.Step();
    }
    ASSERT_EQ(app.scene().name(), "World") << "the game was left unfinished";
    const Tasks& game = *std::find_if(std::begin(kGames), std::end(kGames),
                                      [&](const Tasks& g) { return std::string(g.scene) == c.scene; });
    EXPECT_EQ(trace.Events(game.task).size(), game.tasks);
}

INSTANTIATE_TEST_SUITE_P(Hands, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace barnlark::test
