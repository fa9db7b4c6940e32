// Game 7 in its real scene: the colours called, the hen's bite rule, the egg after the last apple of
// a colour, the orchard's wrap, the chicks' voices, and the child's touches on the apples.
#include "AllocationCounter.h"
#include "GameScene.h"

#include "framework/Droppable.h"
#include "games/orchard/AppleManager.h"
#include "games/orchard/Game7Egg.h"
#include "games/orchard/Game7Manager.h"
#include "games/orchard/ParallaxRunner.h"

#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// Drives the whole scene frame by frame and judges it from two sides: the trace of played and
// stopped sounds, and the live state of the manager, the apples and the scrolling layers. Open has
// to run first, since it fills the pointers that the helpers follow. Tests then shorten the way to
// a situation by writing colour counts, pictures or positions straight into the scene, and let the
// next step react. Feed skips the touch and puts an apple at the beak, while Tap and the raw touch
// calls go through the input path. Frame numbers in the trace prove the timing.
struct Game7 : GameScene<Game7Manager> {
    AppleManager* apples = nullptr;
    ParallaxRunner* runner = nullptr;

    Game7() { stepLimit = 30; }
    // ASSERT_NO_FATAL_FAILURE makes Open return when the scene fails to load, before its pointers
    // are used. A small maxOfEachColor lets a test complete a colour with one or two bites.
    void Open(int maxOfEachColor = 2, unsigned seed = 5) {
        ASSERT_NO_FATAL_FAILURE(OpenScene("Game7", seed));
        apples = app.scene().FindFirst<AppleManager>();
        runner = app.scene().FindFirst<ParallaxRunner>();
        ASSERT_TRUE(apples && runner);
        // Written before the first step, because the game loop starts in that step and chooses a
        // colour from the counts and this limit.
        manager->_maxOfEachColor = maxOfEachColor;
        app.Step(); // the game loop starts and calls the first colour
        ASSERT_GE(manager->currentColorIndex(), 0);
    }
    // Matches the beginning of an event, so "play color " counts the calls of every colour. It
    // reads the trace, so it can't be used once a test has reset it.
    std::size_t Count(const std::string& event) const { return trace->Lines(event).size(); }
    // Each child of the container is a holder that marks the place on the tree, and the apple is
    // its first child. That is why tests compare an apple with parent() to see whether it still
    // hangs. The order is the container's, which lets tests match apples by index across two
    // calls.
    std::vector<engine::SceneObject*> AllApples() const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* holder : apples->_applesContainer->children())
            out.push_back(holder->Child(0));
        return out;
    }
    // The apples hanging in the view, left to right.
    std::vector<engine::SceneObject*> ApplesInView() const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* a : AllApples()) {
            // Only activity and x decide here. Height and tint are not looked at, so an apple
            // already lying on the path is listed too.
            const engine::Vec3 p = a->WorldPosition();
            if (a->ActiveInHierarchy() && p.x > -8.5f && p.x < 8.5f) out.push_back(a);
        }
        // Without the sort, Feed's index and the tests' at(2), at(4) and back() would follow the
        // container's order instead of the place on the screen.
        std::sort(out.begin(), out.end(),
                  [](auto* a, auto* b) { return a->WorldPosition().x < b->WorldPosition().x; });
        return out;
    }
    engine::Sprite* SpriteOf(engine::SceneObject* o) const { return o->GetComponent<engine::Sprite>(); }
    // The picture is all that is changed, and it is enough to make the hen and the touches treat
    // the apple as that colour. The colour must be a valid index, 0 to 8.
    void Paint(engine::SceneObject* apple, int colour) const {
        SpriteOf(apple)->picture = manager->_appleSprites[static_cast<std::size_t>(colour)];
    }
    // Takes the middle of the hen's box collider, so an apple placed there is sure to overlap it.
    engine::Vec3 Beak() const {
        const engine::Vec2 c = manager->_chicken->GetComponent<engine::BoxCollider>()->WorldCenter();
        return {c.x, c.y, 0};
    }
    // An apple of that colour put straight in front of the hen's beak; the next frame's trigger step
    // finds it there.
    engine::SceneObject* Feed(int colour, std::size_t which = 0) {
        // at() throws when too few apples are in view, instead of handing out a bad pointer. A
        // test that feeds twice passes another index the second time to get a different apple.
        engine::SceneObject* apple = ApplesInView().at(which);
        // Painted and moved before the step, so the contact is judged with the new colour. When
        // Feed returns, the hen has already accepted or ignored the apple, but the bite itself
        // comes about a second later.
        Paint(apple, colour);
        apple->SetWorldPosition(Beak());
        app.Step();
        return apple;
    }
    // True from the accepted contact until one frame after the bite, which is longer than the
    // animator's "eating" flag.
    bool Eating() const { return manager->collided(); }
    // The first colour is called three seconds after the start.
    void WaitForFirstCall() {
        // The limit of four seconds leaves one to spare. The count must be exactly one, so this
        // only works before a second call has been made.
        ASSERT_TRUE(StepUntil([&] { return Count("play color ") == 1; }, 4));
    }
    // Began and ended each get a frame of their own, so the game sees a finger that goes down and
    // then lifts. Two frames have passed on return, and the orchard may have scrolled a little.
    void Tap(engine::Vec3 at) {
        app.TouchBegan(at.x, at.y);
        app.Step();
        app.TouchEnded(at.x, at.y);
        app.Step();
    }
    engine::Animator* Hen() const { return manager->_chicken->GetComponent<engine::Animator>(); }
    // Layer 0 is the orchard. Its x runs from 0 down towards minus its width and then jumps back
    // to 0.
    float OrchardX() const { return runner->layers()[0]._layer->WorldPosition().x; }
};

// --- Calling the colours --------------------------------------------------------------------------

TEST_F(Game7, ANewColourComesOnlyFromTheIncompleteOnesAndNoneLeftEndsTheGame) {
    Open(2);
    // Seven colours stand at the limit of 2 and only colours 2 and 6 are one short, so no other
    // index may be drawn.
    for (int c = 0; c < Game7Manager::kColorCount; ++c)
        manager->_numberOfEachColor[static_cast<std::size_t>(c)] = (c == 2 || c == 6) ? 1 : 2;
    std::set<int> called;
    int repeats = 0, previous = -1;
    // With two candidates, 200 draws are plenty for both to turn up and for the same one to come
    // twice running.
    for (int i = 0; i < 200; ++i) {
        manager->ChooseNewColor();
        const int c = manager->currentColorIndex();
        called.insert(c);
        if (c == previous) ++repeats;
        previous = c;
        // The manager and the apples each hold the index. If they differed, the hen would wait for
        // one colour while touches dropped another.
        EXPECT_EQ(apples->_currentColorIndex, c) << "the apples answer to the same colour";
    }
    EXPECT_EQ(called, (std::set<int>{2, 6}));
    EXPECT_GT(repeats, 0) << "the colour just called may be called again";
    EXPECT_TRUE(manager->waiting());

    // Now no colour is incomplete. The index becomes -1 in both places, and waiting() turning
    // false is what releases the game loop.
    manager->_numberOfEachColor[2] = 2;
    manager->_numberOfEachColor[6] = 2;
    manager->ChooseNewColor();
    EXPECT_EQ(manager->currentColorIndex(), -1);
    EXPECT_EQ(apples->_currentColorIndex, -1);
    EXPECT_FALSE(manager->waiting()) << "the game loop goes on to its ending";
}

TEST_F(Game7, TheColourIsShownAndSpokenAtOnceAndAgainEveryEightSeconds) {
    Open();
    engine::SceneObject* bubble = manager->_notification;
    EXPECT_FALSE(bubble->activeSelf()) << "three seconds of walking before the first call";
    ASSERT_TRUE(StepUntil([&] { return bubble->activeSelf(); }, 4));
    const auto calls = trace->Lines("play color ");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].event, "play color " + std::to_string(manager->currentColorIndex()) + " en");
    EXPECT_EQ(SpriteOf(bubble->Child(0))->picture,
              manager->_appleSprites[static_cast<std::size_t>(manager->currentColorIndex())]);
    // Everything below is counted from this frame: 180 frames shown, 20 of fading and 300 away
    // make 500 up to the next call.
    const std::uint64_t shown = calls[0].frame;
    // Three seconds shown, twenty steps of fading one frame each, five seconds away.
    app.Step(180 - 1);
    // Frame 179 after the call, still at full strength.
    EXPECT_EQ(SpriteOf(bubble)->tint.a, 1.f);
    app.Step(20);
    // At frame 199 one twentieth is left, and the next frame takes it to exactly 0.
    EXPECT_NEAR(SpriteOf(bubble)->tint.a, 0.05f, 1e-4);
    app.Step();
    EXPECT_EQ(SpriteOf(bubble)->tint.a, 0.f);
    // The picture inside the bubble has its own tint, so it has to be faded along with the bubble.
    EXPECT_EQ(SpriteOf(bubble->Child(0))->tint.a, 0.f);
    ASSERT_TRUE(StepUntil([&] { return Count("play color ") == 2; }, 6));
    EXPECT_EQ(trace->Lines("play color ")[1].frame - shown, 500u)
        << "3 s + 20 frames + 5 s at 60 frames a second";
}

TEST_F(Game7, AnAppleEatenBeforeTheFirstCallLeavesOneCallerOnly) {
    // With three apples to a colour, one bite can't complete it, so the next call follows without
    // an egg in between.
    Open(3);
    Feed(manager->currentColorIndex()); // touched at once, it reaches her before the bubble first shows
    ASSERT_TRUE(StepUntil([&] { return Count("play color ") == 1; }, 3));
    // The bite comes 61 frames after the contact, so this call falls well before the three seconds
    // of the opening wait are over.
    EXPECT_LT(app.engine->time().now, 3.0) << "the bite calls the next colour at once";
    // Thirty seconds are 1800 frames, room for three more calls 500 frames apart. If the opening
    // wait still made its own call as well, extra calls would land in between and the distances
    // below would no longer be equal.
    app.StepSeconds(30);
    const auto calls = trace->Lines("play color ");
    ASSERT_GE(calls.size(), 4u);
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].frame - calls[i - 1].frame, 500u)
            << "call " << i << ": one caller, every 8.3 seconds";
    // Puts every colour at the limit of 3, so the choice gives -1. The ten seconds that follow are
    // longer than one round of 500 frames, so a caller still running would be heard.
    manager->_numberOfEachColor.fill(3);
    manager->ChooseNewColor();
    app.StepSeconds(10);
    EXPECT_EQ(trace->Lines("play color ").size(), calls.size()) << "no call once every colour is complete";
}

// --- The bite ---------------------------------------------------------------------------------------

struct Contact {
    // Becomes the end of the test's name, so gtest needs it to be unique and free of spaces.
    const char* name;
    // Added to the failure messages to tell which rule was broken.
    const char* what;
    int colourOffset;    // the apple's colour: the called one plus this (mod 9)
    bool whileEating;    // a first apple of the called colour is being eaten
    bool noneCalled;     // every colour complete: -1 called
    bool colourComplete; // the called colour has all its apples (between the last bite and the egg)
};

// gtest finds this through the namespace of Contact and prints the name. Without it a failing case
// would be shown as raw bytes.
void PrintTo(const Contact& c, std::ostream* os) {
    *os << c.name;
}

class Game7Contact : public Game7, public ::testing::WithParamInterface<Contact> {};

TEST_P(Game7Contact, IsIgnoredAndTheAppleRollsOn) {
    const Contact& c = GetParam();
    Open(3);
    const int called = manager->currentColorIndex();
    if (c.whileEating) {
        // Uses the first apple in view, while the contact under test uses the second, so the two
        // are different objects.
        Feed(called, 0);
        ASSERT_TRUE(Eating());
    }
    if (c.noneCalled) {
        manager->_numberOfEachColor.fill(3);
        manager->ChooseNewColor();
        ASSERT_EQ(manager->currentColorIndex(), -1);
    }
    // Only the count is changed and no new colour is chosen, so the complete colour stays the
    // called one, as it does before an egg.
    if (c.colourComplete) manager->_numberOfEachColor[static_cast<std::size_t>(called)] = 3;
    // Taken after the setup, because a first bite and the filled counts have already changed the
    // numbers.
    const auto before = manager->_numberOfEachColor;
    // The remainder keeps the index in range: with 7 called and an offset of 4, the apple gets
    // colour 11 % 9 = 2. When no colour is called, the apple has the one called before.
    engine::SceneObject* apple = Feed((called + c.colourOffset) % Game7Manager::kColorCount, 1);
    EXPECT_EQ(manager->_numberOfEachColor, before) << c.what;
    // An accepted apple loses its collider in the very frame of the contact, so an enabled one
    // shows at once that it was refused.
    EXPECT_TRUE(apple->GetComponent<engine::CircleCollider>()->enabled) << c.what;
    // A bite takes 61 frames, so two seconds would bring it to light. If she was already eating,
    // her first apple is finished in this time, which is the one sound expected below.
    app.StepSeconds(2);
    EXPECT_EQ(SpriteOf(apple)->tint.a, 1.f) << c.what << ": not eaten";
    EXPECT_EQ(Count("play scene apple"), c.whileEating ? 1u : 0u) << c.what;
}

// Each case breaks one condition of an edible contact; offset 0 with every flag false would be
// eaten. Offset 1 catches a comparison that is off by one colour.
INSTANTIATE_TEST_SUITE_P(
    Rule, Game7Contact,
    ::testing::Values(Contact{"AnotherColour", "another colour", 4, false, false, false},
                      Contact{"TheNextColour", "the next colour", 1, false, false, false},
                      Contact{"WhileSheEats", "while she eats", 0, true, false, false},
                      Contact{"NoColourCalled", "no colour called", 0, false, true, false},
                      Contact{"ColourComplete", "colour already complete", 0, false, false, true}),
    [](const ::testing::TestParamInfo<Contact>& info) { return std::string(info.param.name); });

TEST_F(Game7, AnAppleOfTheCalledColourIsEatenOnceAfterTheEatingAndANewColourIsCalled) {
    Open(2);
    const int called = manager->currentColorIndex();
    engine::SceneObject* apple = Feed(called);
    EXPECT_TRUE(Eating());
    EXPECT_FALSE(apple->GetComponent<engine::CircleCollider>()->enabled) << "it cannot enter a second time";
    // The count rises at the contact, not at the bite. The colour therefore counts as complete
    // while its last apple is still being eaten.
    EXPECT_EQ(manager->_numberOfEachColor[static_cast<std::size_t>(called)], 1);
    EXPECT_TRUE(Hen()->GetBool("eating"));
    // This is the frame of the contact. The sound follows 1 + 60 = 61 frames later.
    const std::uint64_t bite = app.engine->time().frame;
    ASSERT_TRUE(StepUntil([&] { return Count("play scene apple") == 1; }, 3));
    // One frame, then the eating state's second, then the bite.
    EXPECT_EQ(trace->Lines("play scene apple")[0].frame - bite, 61u);
    EXPECT_EQ(SpriteOf(apple)->tint.a, 0.f) << "gone with the bite";
    EXPECT_FALSE(Hen()->GetBool("eating"));
    // The animator's flag falls with the bite but this one a frame later, so for that frame no
    // other apple can be accepted.
    EXPECT_TRUE(Eating()) << "until one frame after the bite";
    app.Step();
    EXPECT_FALSE(Eating());
    EXPECT_TRUE(manager->_notification->activeSelf()) << "the new colour is called at once";
    EXPECT_EQ(Count("play color "), 1u);
    EXPECT_FALSE(manager->_egg->activeSelf()) << "one apple of two: no egg yet";
    EXPECT_FALSE(runner->_pause);
}

// --- The egg ------------------------------------------------------------------------------------------

TEST_F(Game7, TheLastAppleOfAColourStopsTheOrchardForItsEggWhichHatchesIntoAChickOfThatColour) {
    Open(2);
    const int colour = manager->currentColorIndex();
    // One of two is already counted, so the next apple completes the colour.
    manager->_numberOfEachColor[static_cast<std::size_t>(colour)] = 1;
    Feed(colour);
    ASSERT_TRUE(StepUntil([&] { return Count("play scene apple") == 1; }, 3));
    const std::uint64_t bite = trace->Lines("play scene apple")[0].frame;
    ASSERT_TRUE(StepUntil([&] { return Count("play scene chicken-egg") == 1; }, 3));
    const std::uint64_t laying = trace->Lines("play scene chicken-egg")[0].frame;
    EXPECT_EQ(laying - bite, 61u) << "one frame and one second after the bite";
    // The clucking stops in the same frame in which the laying begins.
    EXPECT_EQ(trace->Lines("stop scene chicken-clucking").at(0).frame, laying);
    EXPECT_TRUE(runner->_pause);
    EXPECT_FALSE(Hen()->GetBool("isWalking"));
    EXPECT_FLOAT_EQ(Hen()->speed, 0.5f);
    EXPECT_EQ(manager->currentColorIndex(), colour) << "no new colour while she lays";
    const float x = OrchardX();
    // One step lets the animator enter the laying state, so that the length read next belongs to
    // it. This is the frame taken off again in the sum for the egg's appearance: a length of 4 s
    // would give 4 * 0.5 * 60 = 120 frames after it.
    app.Step();
    const float length = Hen()->GetCurrentStateLength();
    ASSERT_GT(length, 1.f);
    EXPECT_FALSE(manager->_egg->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return manager->_egg->activeSelf(); }, length));
    EXPECT_NEAR(static_cast<double>(app.engine->time().frame - laying - 1), length * 0.5 * 60, 1.0)
        << "the egg shows half way through";
    // The egg is placed from the runner's own object, 0.15 to its left, and not from the scrolling
    // layer.
    EXPECT_NEAR(manager->_egg->WorldPosition().x, runner->gameObject().WorldPosition().x - 0.15f, 1e-4);
    const Game7Egg* egg = manager->_egg->GetComponent<Game7Egg>();
    EXPECT_EQ(egg->colorIndex(), colour);
    EXPECT_EQ(SpriteOf(manager->_egg)->picture, egg->_sprites[static_cast<std::size_t>(colour)]);
    EXPECT_EQ(OrchardX(), x) << "the orchard stands still";

    ASSERT_TRUE(StepUntil([&] { return !runner->_pause; }, length));
    EXPECT_FLOAT_EQ(Hen()->speed, 1.f);
    EXPECT_TRUE(Hen()->GetBool("isWalking"));
    // The first was at the start of the game; the second shows that the clucking is started again
    // after the laying.
    EXPECT_EQ(Count("play scene chicken-clucking"), 2u);
    EXPECT_NE(manager->currentColorIndex(), colour) << "a complete colour is not called again";
    const float eggX = manager->_egg->WorldPosition().x;
    app.StepSeconds(1);
    EXPECT_LT(manager->_egg->WorldPosition().x, eggX) << "left behind on the path";
    ASSERT_TRUE(StepUntil([&] { return Count("play scene shake") == 1; }, 1));
    EXPECT_TRUE(egg->chick()->activeSelf()) << "the chick shows in the opening egg";
    // The egg is already hidden when the applause is heard, and the orchard scrolls on meanwhile.
    // The place is therefore noted in every frame while the egg still shows, to compare the
    // chick's start with it.
    engine::Vec3 lastEggPlace = manager->_egg->WorldPosition();
    ASSERT_TRUE(StepUntil(
        [&] {
            if (manager->_egg->activeSelf()) lastEggPlace = manager->_egg->WorldPosition();
            return Count("play scene applause") == 1;
        },
        3));
    EXPECT_FALSE(manager->_egg->activeSelf());
    EXPECT_FALSE(egg->chick()->activeSelf());
    // The flying chicks are picked by colour index, so the child at this index belongs to this egg
    // and to no other.
    engine::SceneObject* flying = app.scene().Find("Chicks")->Child(static_cast<std::size_t>(colour));
    EXPECT_TRUE(flying->activeSelf());
    EXPECT_EQ(flying->GetComponent<engine::Animator>()->GetInteger("chickIdle"), colour);
    EXPECT_TRUE(flying->GetComponent<engine::Animator>()->GetBool("fly"));
    EXPECT_LT(engine::Distance(flying->WorldPosition(), lastEggPlace), 0.1f) << "it starts where the egg lay";
    EXPECT_GT(flying->WorldPosition().x, -9.6f) << "the egg hatches in the view";
    EXPECT_EQ(Count("play scene chick1"), 1u);
    EXPECT_EQ(manager->numberOfChicksActivated(), 1);
}

TEST_F(Game7, ASecondAppleOfACompletedColourBeforeTheEggIsNotEatenAndLaysNoSecondEgg) {
    Open(1);
    const int colour = manager->currentColorIndex();
    Feed(colour, 0);
    // Eating ends one frame after the bite and the laying starts 61 frames after it, which leaves
    // about 60 frames in which she could take another apple.
    ASSERT_TRUE(StepUntil([&] { return !Eating(); }, 3));
    // She waits a second before she lays, still walking, the same colour still called.
    engine::SceneObject* second = Feed(colour, 1);
    app.StepSeconds(6);
    EXPECT_EQ(manager->_numberOfEachColor[static_cast<std::size_t>(colour)], 1);
    EXPECT_EQ(Count("play scene chicken-egg"), 1u);
    EXPECT_EQ(SpriteOf(second)->tint.a, 1.f);
}

// --- The orchard's wrap -------------------------------------------------------------------------------

TEST_F(Game7, TheOrchardsWrapPutsEveryAppleBackOnItsTreeAndTakesTheEggAwayEvenWhileItHatches) {
    Open(1);
    // Touches before the first call do nothing, so the drop further down needs this wait.
    WaitForFirstCall();
    const int colour = manager->currentColorIndex();
    engine::SceneObject* eaten = Feed(colour, 0);
    // Another apple touched down onto the path.
    engine::SceneObject* dropped = ApplesInView().back();
    Paint(dropped, manager->currentColorIndex());
    const engine::Vec3 p = dropped->WorldPosition();
    app.TouchBegan(p.x, p.y);
    app.Step();
    app.TouchEnded(p.x, p.y);
    app.Step();
    ASSERT_TRUE(StepUntil([&] { return Count("play scene shake") == 1; }, 10)) << "the egg begins to hatch";
    ASSERT_TRUE(manager->_egg->activeSelf());
    ASSERT_FALSE(dropped->GetComponent<Droppable>()->active) << "it was touched and has fallen";
    ASSERT_NE(dropped->WorldPosition(), dropped->parent()->WorldPosition());
    ASSERT_EQ(SpriteOf(eaten)->tint.a, 0.f);

    // The far layers wrap unseen and change nothing.
    engine::SceneObject* hills = runner->layers()[1]._layer;
    // Set a thousandth of a unit before its end, so the next frame's scrolling carries it over
    // without waiting for a whole run.
    hills->SetWorldPosition({-runner->layers()[1]._width + 0.001f, 0, 0});
    app.Step();
    EXPECT_TRUE(manager->_egg->activeSelf());
    EXPECT_EQ(SpriteOf(eaten)->tint.a, 0.f);

    // The pictures are kept in the container's order, and the loop after the wrap reads them back
    // by the same order.
    std::vector<const engine::Picture*> before;
    for (engine::SceneObject* a : AllApples())
        before.push_back(SpriteOf(a)->picture);
    engine::SceneObject* orchard = runner->layers()[0]._layer;
    orchard->SetWorldPosition({-runner->layers()[0]._width + 0.001f, 0, 0});
    app.Step();
    // Exactly 0: the jump sets the layer back to its start and carries no remainder over.
    EXPECT_EQ(OrchardX(), 0.f);
    EXPECT_FALSE(manager->_egg->activeSelf()) << "the egg goes with the wrap";
    int changed = 0;
    std::size_t i = 0;
    for (engine::SceneObject* a : AllApples()) {
        EXPECT_EQ(a->WorldPosition(), a->parent()->WorldPosition()) << "back on its tree";
        EXPECT_EQ(SpriteOf(a)->tint.a, 1.f);
        EXPECT_TRUE(a->GetComponent<Droppable>()->active);
        EXPECT_TRUE(a->GetComponent<engine::CircleCollider>()->enabled);
        // The index moves on inside the comparison, once per apple, so it stays in step with the
        // loop.
        if (SpriteOf(a)->picture != before[i++]) ++changed;
    }
    // Not every apple has to differ, since a freshly drawn colour can be the one it had before.
    EXPECT_GT(changed, 10) << "a fresh colour for every apple";
    // The hatching goes on to its chick, wherever the egg went.
    ASSERT_TRUE(StepUntil([&] { return Count("play scene applause") == 1; }, 4));
    EXPECT_EQ(manager->numberOfChicksActivated(), 1);
}

TEST_F(Game7, EveryTreeCarriesApplesOfDifferentColours) {
    Open();
    const auto all = AllApples();
    ASSERT_EQ(all.size() % static_cast<std::size_t>(apples->_applesPerTree), 0u);
    // The apples of one tree follow each other in the container, so each tree is a slice of
    // _applesPerTree entries. A set drops duplicates, so it has the full size only when all the
    // pictures differ.
    for (std::size_t t = 0; t < all.size(); t += static_cast<std::size_t>(apples->_applesPerTree)) {
        std::set<const engine::Picture*> tree;
        for (int k = 0; k < apples->_applesPerTree; ++k)
            tree.insert(SpriteOf(all[t + static_cast<std::size_t>(k)])->picture);
        EXPECT_EQ(tree.size(), static_cast<std::size_t>(apples->_applesPerTree)) << "tree " << t;
        // A missing picture would also count as one distinct entry, so it is ruled out separately.
        EXPECT_EQ(tree.count(nullptr), 0u);
    }
}

// --- The background -------------------------------------------------------------------------------

// Each layer's frames cover the widest view (22:9, 26.4 units across) at every point of the layer's
// run, row by row without a gap, and the jump back shows the same pictures as before it: the last frame
// repeats the first, and the extra windows beyond the ends repeat the neighbours they stand for.
TEST_F(Game7, EveryLayerCoversTheWidestViewAllTheWayAndJumpsBackUnseen) {
    Open();
    constexpr float kHalfView = 13.2f;
    const auto pictureOf = [&](engine::SceneObject* frame,
                               const std::string& name) -> const engine::Picture* {
        // Gives null for a part that the frame lacks, so comparing it with a real picture fails as
        // a plain expectation instead of crashing.
        engine::SceneObject* o = frame->FindDescendant(name);
        return o ? SpriteOf(o)->picture : nullptr;
    };
    for (std::size_t i = 0; i < runner->layers().size(); ++i) {
        engine::SceneObject* layer = runner->layers()[i]._layer;
        const std::size_t n = layer->ChildCount();
        // The last frame repeats the first, so at least one more is needed between them to be the
        // middle frame read below.
        ASSERT_GE(n, 3u) << "layer " << i;
        // The rows are the pictures of a middle frame (the first also carries the apples and the egg).
        std::set<std::string> rows;
        for (engine::SceneObject* part : layer->Child(1)->children())
            if (part->GetComponent<engine::Sprite>()) rows.insert(part->name);
        ASSERT_FALSE(rows.empty());
        for (const std::string& row : rows) {
            // With four frames, 3 must show what 0 shows, the "Before" window on frame 0 what 2
            // shows, and the "After" window on frame 3 what 1 shows.
            EXPECT_EQ(pictureOf(layer->Child(n - 1), row), pictureOf(layer->Child(0), row))
                << i << " " << row;
            EXPECT_EQ(pictureOf(layer->Child(0), row + "Before"), pictureOf(layer->Child(n - 2), row)) << row;
            EXPECT_EQ(pictureOf(layer->Child(n - 1), row + "After"), pictureOf(layer->Child(1), row)) << row;
        }
        const float width = runner->layers()[i]._width;
        for (float s = 0; s <= width; s += 0.3f) {
            // The layer is moved by hand without a step, so nothing scrolls or wraps between the
            // samples. The position is kept a thousandth short of the full width, the last place
            // before the jump.
            layer->SetWorldPosition({-std::min(s, width - 1e-3f), 0, 0});
            for (const std::string& row : rows) {
                std::vector<std::pair<float, float>> spans;
                for (engine::SceneObject* frame : layer->children())
                    for (engine::SceneObject* part : frame->children())
                        if (part->name.rfind(row, 0) == 0 && part->GetComponent<engine::Sprite>()) {
                            const engine::Bounds b = SpriteOf(part)->WorldBounds();
                            spans.emplace_back(b.min.x, b.max.x);
                        }
                // The single pass below needs the spans from left to right. Spans -14 to -4, -4 to
                // 6 and 6 to 14 move the covered edge from -13.2 to -4, 6 and 14, which passes. If
                // the second began at -3.9, the edge would stay at -4 and the check would fail.
                std::sort(spans.begin(), spans.end());
                float covered = -kHalfView;
                for (auto [a, b] : spans)
                    if (a <= covered + 1e-3f) covered = std::max(covered, b);
                ASSERT_GE(covered, kHalfView) << "layer " << i << " row " << row << " at " << s;
            }
        }
    }
    // The orchard reaches below a 4:3 view, and its two rows overlap.
    engine::SceneObject* frame = runner->layers()[0]._layer->Child(0);
    const engine::Bounds top = SpriteOf(frame->FindDescendant("Top"))->WorldBounds();
    const engine::Bounds ground = SpriteOf(frame->FindDescendant("Ground"))->WorldBounds();
    EXPECT_LE(ground.min.y, -7.2f);
    // y grows upwards, so the upper row's lower edge lying below the ground's upper edge means
    // that no strip is left open between them.
    EXPECT_LT(top.min.y, ground.max.y);
}

// --- The frame's cost ---------------------------------------------------------------------------------

TEST_F(Game7, AWalkingFrameAllocatesNothingOnceWarm) {
    Open();
    trace.reset(); // a trace line is text; the game's own frames are measured
    // One whole run of the orchard warms every list up to the most apples ever in view at once; then
    // twenty seconds of walking, scrolling, apples coming into view and going out of it, and the
    // colour called and spoken again, allocate nothing.
    app.StepSeconds(80);
    const std::size_t before = AllocationCount();
    // Twenty seconds are 1200 frames, so at least two calls, 500 frames apart, fall into the
    // measured time.
    app.StepSeconds(20);
    EXPECT_EQ(AllocationCount() - before, 0u);
}

// --- The chicks' voices -------------------------------------------------------------------------------

TEST_F(Game7, OnlyTheFirstThreeChicksPeepButEveryHatchIsApplauded) {
    Open(1);
    for (int n = 1; n <= 4; ++n) {
        // An apple offered while she eats or while a complete colour is still called would be
        // ignored. Waiting for the earlier applause and then for her to walk again makes sure that
        // a new colour is called.
        ASSERT_TRUE(
            StepUntil([&] { return !runner->_pause && !Eating() && Hen()->GetBool("isWalking"); }, 10));
        Feed(manager->currentColorIndex());
        ASSERT_TRUE(
            StepUntil([&] { return Count("play scene applause") == static_cast<std::size_t>(n); }, 12))
            << "chick " << n;
        EXPECT_EQ(manager->numberOfChicksActivated(), n);
    }
    const auto voices = [&](const char* name) { return trace->Lines(std::string("play scene ") + name); };
    ASSERT_EQ(voices("chick1").size(), 1u);
    ASSERT_EQ(voices("chick2").size(), 1u);
    ASSERT_EQ(voices("chick3").size(), 1u);
    const auto applause = voices("applause");
    // The n-th voice is checked against the n-th applause, so a voice coming with the wrong chick
    // would fail too.
    EXPECT_EQ(voices("chick1")[0].frame, applause[0].frame);
    EXPECT_EQ(voices("chick2")[0].frame, applause[1].frame);
    EXPECT_EQ(voices("chick3")[0].frame, applause[2].frame);
    // Counting by the beginning "play scene chick" also takes in the clucking and the eggs, which
    // begin with "chicken". Subtracting those leaves the voices alone.
    EXPECT_EQ(Count("play scene chick") - Count("play scene chicken"), 3u)
        << "the fourth chick is greeted by applause alone";
}

// --- The child's touches ------------------------------------------------------------------------------

TEST_F(Game7, ATouchedAppleOfTheCalledColourHopsOntoThePathOnceAndAnotherColourSaysUhah) {
    Open();
    WaitForFirstCall();
    const int called = manager->currentColorIndex();
    const auto inView = ApplesInView();
    engine::SceneObject* wrong = inView.at(2);
    // Three colours on from the called one, wrapped at 9: with 7 called this paints colour 1.
    Paint(wrong, (called + 3) % 9);
    const engine::Vec3 w = wrong->WorldPosition();
    app.TouchBegan(w.x, w.y);
    app.Step();
    app.TouchEnded(w.x, w.y);
    app.Step();
    EXPECT_EQ(Count("play scene uhah"), 1u);
    EXPECT_EQ(Count("play scene plop"), 0u);
    EXPECT_EQ(wrong->WorldPosition(), wrong->parent()->WorldPosition()) << "it stays on its tree";

    engine::SceneObject* apple = inView.at(4);
    Paint(apple, called);
    const engine::Vec3 start = apple->WorldPosition();
    app.TouchBegan(start.x, start.y);
    app.Press(start.x, start.y); // a tap comes as a touch and a press
    app.Step();
    // One sound for a touch and a press together shows that the pair starts a single drop.
    EXPECT_EQ(Count("play scene plop"), 1u);
    app.TouchEnded(start.x, start.y);
    app.Release(start.x, start.y);
    app.StepSeconds(0.5f);
    // A second touch while it falls, where it is now, starts no second drop.
    const engine::Vec3 falling = apple->WorldPosition();
    app.TouchBegan(falling.x, falling.y);
    app.Step();
    app.TouchEnded(falling.x, falling.y);
    app.Step();
    EXPECT_EQ(Count("play scene plop"), 1u);
    // The second jump sound marks the landing. The place is fixed in the world when the apple is
    // touched, so the scrolling during the fall doesn't shift it: from x = 3 it lands at 5, and
    // one frame at 1.5 units a second leaves it at 4.975.
    ASSERT_TRUE(StepUntil([&] { return Count("play scene jump") == 2; }, 2));
    // It landed two units right of where it hung and has rolled one frame's way on since.
    EXPECT_NEAR(apple->WorldPosition().x, start.x + 2 - 1.5f / 60, 1e-4);
    EXPECT_NEAR(apple->WorldPosition().y, -2.7f, 1e-5);
    EXPECT_FALSE(apple->GetComponent<Droppable>()->active);
    // It lies on the path now and rolls with it; a touch there does nothing at all.
    const float x = apple->WorldPosition().x;
    app.Step(30);
    EXPECT_LT(apple->WorldPosition().x, x);
    const engine::Vec3 lying = apple->WorldPosition();
    app.TouchBegan(lying.x, lying.y);
    app.Step();
    app.TouchEnded(lying.x, lying.y);
    app.Step();
    // Neither sound may come again: an apple on the path is neither dropped anew nor judged by its
    // colour.
    EXPECT_EQ(Count("play scene plop"), 1u);
    EXPECT_EQ(Count("play scene uhah"), 1u);
}

TEST_F(Game7, ADroppedAppleRollsToTheHenAndIsEatenWhenTheWindowChangesShapeOnTheWay) {
    Open();
    WaitForFirstCall();
    const int called = manager->currentColorIndex();
    // The first apple in front of her beak that will land before it.
    engine::SceneObject* apple = nullptr;
    // An apple lands two units to the right, so one that hangs at most half a unit behind the beak
    // still comes down at least 1.5 in front of it. With the beak at -4, an apple at -4.4 lands at
    // -2.4 and qualifies.
    for (engine::SceneObject* a : ApplesInView())
        if (a->WorldPosition().x + 2 > Beak().x + 1.5f) {
            apple = a;
            break;
        }
    ASSERT_NE(apple, nullptr);
    Paint(apple, called);
    const engine::Vec3 p = apple->WorldPosition();
    app.TouchBegan(p.x, p.y);
    app.Step();
    app.TouchEnded(p.x, p.y);
    app.Step(30);
    // Half a second after the touch the apple is still falling, so the first change of shape meets
    // it in the air. The fall and the roll must not depend on the old view.
    app.backend.SetScreenSize({1024, 768});
    app.Step(30);
    app.backend.SetScreenSize({2400, 1080});
    ASSERT_TRUE(StepUntil([&] { return Count("play scene apple") == 1; }, 20));
    EXPECT_EQ(manager->_numberOfEachColor[static_cast<std::size_t>(called)], 1);
    EXPECT_EQ(SpriteOf(apple)->tint.a, 0.f);
}

// While no colour is called, before the first call, a tap on an apple does nothing: no sound, no drop.
TEST_F(Game7, ATapBeforeTheFirstCallDoesNothing) {
    Open();
    app.StepSeconds(1);
    // The colour is chosen from the first frame on, although it is neither shown nor spoken yet.
    // Having an index is therefore not enough to make touches count.
    const int chosen = manager->currentColorIndex();
    const auto inView = ApplesInView();
    engine::SceneObject* right = inView.at(2);
    engine::SceneObject* other = inView.at(4);
    Paint(right, chosen);
    Paint(other, (chosen + 4) % 9);
    for (engine::SceneObject* apple : {right, other}) {
        Tap(apple->WorldPosition());
        // Its holder scrolls with the orchard, so equal positions mean that the apple is still
        // carried along and was not let go.
        EXPECT_EQ(apple->WorldPosition(), apple->parent()->WorldPosition()) << "it stays on its tree";
    }
    EXPECT_EQ(Count("play scene uhah"), 0u);
    EXPECT_EQ(Count("play scene plop"), 0u);
    // The same apple is tapped again after the call, which shows that the earlier tap left it able
    // to drop.
    WaitForFirstCall();
    Paint(right, manager->currentColorIndex());
    Tap(right->WorldPosition());
    EXPECT_EQ(Count("play scene plop"), 1u) << "once called, the colour's apple drops";
}

// An apple drops two units to the right of its tree, but never out of the view, on any screen.
struct Screen {
    const char* name;
    engine::Vec2 size;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

class Game7Edge : public Game7, public ::testing::WithParamInterface<Screen> {};

TEST_P(Game7Edge, AnAppleTappedNearTheRightEdgeLandsInsideTheView) {
    // Set before the scene opens, so that it starts with this shape of view.
    app.backend.SetScreenSize(GetParam().size);
    Open();
    WaitForFirstCall();
    const engine::Camera& camera = app.engine->mainCamera();
    // Half the view's width is the half height times the aspect: a half height of 5.4 at 16:9
    // gives 9.6.
    const float right = camera.position.x + camera.orthographicSize * camera.Aspect();
    engine::SceneObject* apple = nullptr;
    // Waits for an apple still on its tree with its middle 0.7 to 1.2 inside the right edge. The
    // full two units would carry it 0.8 to 1.3 past the edge, so the landing has to be shortened.
    // The limit on y keeps it far enough below the top to be tapped.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (engine::SceneObject* a : AllApples()) {
                const engine::Vec3 p = a->WorldPosition();
                if (a->ActiveInHierarchy() && a->GetComponent<Droppable>()->active && p.x < right - 0.7f &&
                    p.x > right - 1.2f && p.y < camera.orthographicSize - 0.6f) {
                    apple = a;
                    return true;
                }
            }
            return false;
        },
        20))
        << "an apple near the right edge";
    Paint(apple, manager->currentColorIndex());
    // The drawn width can be negative for a mirrored sprite, hence the absolute value.
    const float half = std::fabs(SpriteOf(apple)->DrawSize().x) / 2;
    Tap(apple->WorldPosition());
    ASSERT_EQ(Count("play scene plop"), 1u);
    ASSERT_TRUE(StepUntil([&] { return Count("play scene jump") == 2; }, 2));
    // Half the width is added because the whole apple must stay in view, not just its middle.
    EXPECT_LE(apple->WorldPosition().x + half, right + 1e-3f) << "landed past the edge";
    EXPECT_NEAR(apple->WorldPosition().y, AppleManager::kGroundY, 1e-5f);
}

// Width to height runs from 1.33 to 2.44 here, so the right edge, and with it the shortened
// landing place, is different in each case.
INSTANTIATE_TEST_SUITE_P(Screens, Game7Edge,
                         ::testing::Values(Screen{"Wide16by9", {1920, 1080}},
                                           Screen{"Tablet4by3", {1024, 768}},
                                           Screen{"Phone20by9", {2400, 1080}},
                                           Screen{"Widest22by9", {2640, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace barnlark::test
