// Game 8 in its real scene: what each level deals out, how the chicks take and refuse toys, the
// rhythm of ten levels, and the door that stands open only while the chicks pass it.
#include "GameScene.h"

#include "framework/Droppable.h"
#include "framework/HelpingHand.h"
#include "games/counting/Chick8.h"
#include "games/counting/Chick8Manager.h"
#include "games/counting/Game8Manager.h"
#include "games/counting/ToyManager.h"

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

struct Game8 : GameScene<Game8Manager> {
    Chick8Manager* chicks = nullptr;
    ToyManager* toys = nullptr;

    void Open(unsigned seed = 7, const std::string& language = "en") {
        app.platform.language = language;
        ASSERT_NO_FATAL_FAILURE(OpenScene("Game8", seed));
        chicks = manager->gameObject().GetComponent<Chick8Manager>();
        toys = manager->gameObject().GetComponent<ToyManager>();
        ASSERT_NE(chicks, nullptr);
        ASSERT_NE(toys, nullptr);
    }
    Chick8* Chick(int k) const {
        return k == 1 ? chicks->chick1() : k == 2 ? chicks->chick2() : chicks->chick3();
    }
    int Wants(int k) const {
        return k == 1   ? chicks->_chick1NrOfItems
               : k == 2 ? chicks->_chick2NrOfItems
                        : chicks->_chick3NrOfItems;
    }
    int ToyIndex(int k) const {
        return k == 1 ? chicks->_chick1ToyIndex : k == 2 ? chicks->_chick2ToyIndex : chicks->_chick3ToyIndex;
    }
    DropTarget* Target(int k) const { return Chick(k)->gameObject().GetComponent<DropTarget>(); }
    // The toys dealt to chick k in this level, in list order.
    std::vector<Droppable*> ToysOf(int k) const {
        std::vector<Droppable*> out;
        for (engine::SceneObject* t : toys->toys())
            if (t->GetComponent<Droppable>()->dropTarget == Target(k))
                out.push_back(t->GetComponent<Droppable>());
        return out;
    }
    Droppable* LyingToyOf(int k) const {
        for (Droppable* d : ToysOf(k))
            if (d->active) return d;
        return nullptr;
    }
    bool ChestOpen() const { return toys->toyChest()->Child(1)->activeSelf(); }
    // Waits for the next level's toys: the chest opens, the nine toys come out, the chest closes.
    bool WaitForToys() {
        return StepUntil([&] { return ChestOpen(); }, 40) && StepUntil([&] { return !ChestOpen(); }, 30);
    }

    // A finger takes the object at its centre and carries it in small steps to `to`.
    void Carry(engine::SceneObject& o, engine::Vec3 to) { app.Drag(o.WorldPosition(), to, 30); }
    void GiveTo(int k, Droppable& toy) { Carry(toy.gameObject(), Target(k)->GetDropTargetPosition()); }
    // Gives every chick as many of its toys as it asks for.
    void GiveAll() {
        for (int k = 1; k <= 3; ++k)
            for (int i = 0; i < Wants(k); ++i)
                if (Droppable* toy = LyingToyOf(k)) GiveTo(k, *toy);
    }
};

TEST_F(Game8, EveryLevelAsksForOneTwoAndThreeOfThreeToysAndDealsOneSpareEach) {
    std::set<std::vector<int>> orders;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        Open(seed);
        std::map<int, int> asked; // toy index -> levels in which it was asked for
        for (int level = 0; level < 10; ++level) {
            ASSERT_TRUE(WaitForToys()) << "seed " << seed << " level " << level;
            EXPECT_EQ(manager->levelIndex(), level);
            const std::vector<int> numbers = {Wants(1), Wants(2), Wants(3)};
            EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), (std::set<int>{1, 2, 3}));
            orders.insert(numbers);
            std::set<int> kinds;
            for (int k = 1; k <= 3; ++k) {
                kinds.insert(ToyIndex(k));
                ++asked[ToyIndex(k)];
                EXPECT_EQ(Chick(k)->numberOfItems(), Wants(k));
                // n + 1 toys of the chick's own picture, its only target, the other two as wrong ones.
                const auto dealt = ToysOf(k);
                EXPECT_EQ(static_cast<int>(dealt.size()), Wants(k) + 1) << "chick " << k;
                const std::vector<DropTarget*> others =
                    k == 1   ? std::vector<DropTarget*>{Target(2), Target(3)}
                    : k == 2 ? std::vector<DropTarget*>{Target(1), Target(3)}
                             : std::vector<DropTarget*>{Target(1), Target(2)};
                for (Droppable* d : dealt) {
                    EXPECT_EQ(d->gameObject().GetComponent<engine::Sprite>()->picture,
                              toys->_toySprites[static_cast<std::size_t>(ToyIndex(k))]);
                    EXPECT_EQ(d->invalidTargets, others);
                    EXPECT_TRUE(d->active) << "every toy lies ready once the chest has closed";
                }
                // The bubble shows the number and that many pictures of the wanted toy.
                const engine::SceneObject& o = Chick(k)->gameObject();
                EXPECT_EQ(o.Child(0)->GetComponent<engine::Sprite>()->picture,
                          chicks->_numbers[static_cast<std::size_t>(Wants(k) - 1)]);
                for (int g = 1; g <= 3; ++g)
                    EXPECT_EQ(o.Child(static_cast<std::size_t>(g + 1))->activeSelf(), g == Wants(k));
                for (engine::SceneObject* icon : o.Child(static_cast<std::size_t>(Wants(k) + 1))->children())
                    EXPECT_EQ(icon->GetComponent<engine::Sprite>()->picture,
                              toys->_toySprites[static_cast<std::size_t>(ToyIndex(k))]);
            }
            EXPECT_EQ(kinds.size(), 3u) << "three different toys in a level";
            GiveAll();
        }
        ASSERT_EQ(asked.size(), 15u) << "seed " << seed;
        for (const auto& [toy, times] : asked)
            EXPECT_EQ(times, 2) << "toy " << toy << ", seed " << seed;
    }
    EXPECT_GT(orders.size(), 3u) << "the numbers are shuffled among the chicks";
}

TEST_F(Game8, EachNumberIsShownWithABellAndSpokenInTheCurrentLanguage) {
    Open(3, "fr");
    ASSERT_TRUE(StepUntil([&] { return ChestOpen(); }, 40));
    const auto lines = trace->Lines("play scene ");
    std::vector<std::string> shown;
    for (const auto& l : lines)
        if (l.event.rfind("play scene bell", 0) == 0 || l.event.find(" fr") != std::string::npos)
            shown.push_back(l.event);
    const char* words[] = {"", "one", "two", "three"};
    ASSERT_EQ(shown.size(), 6u);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(shown[static_cast<std::size_t>(2 * k - 2)], "play scene bell -");
        EXPECT_EQ(shown[static_cast<std::size_t>(2 * k - 1)],
                  std::string("play scene ") + words[Wants(k)] + " fr");
    }
    // One chick after the other, a second apart.
    const auto bells = FramesOf("play scene bell -");
    ASSERT_EQ(bells.size(), 3u);
    EXPECT_EQ(bells[1] - bells[0], 60u);
    EXPECT_EQ(bells[2] - bells[1], 60u);
}

TEST_F(Game8, AFullChickAndAChickOfAnotherKindRefuseAndTheToyStaysDraggable) {
    Open(5);
    ASSERT_TRUE(WaitForToys());
    int one = 1;
    while (Wants(one) != 1)
        ++one;
    const int other = one == 3 ? 1 : one + 1;
    // The chick that wants one toy takes its first and is full.
    GiveTo(one, *LyingToyOf(one));
    EXPECT_EQ(toys->_droppedToys, 1);
    EXPECT_TRUE(Chick(one)->IsFull());
    EXPECT_EQ(ToysOf(one)[0]->gameObject().WorldPosition(), Chick(one)->_toyPosition1);

    // Its spare is refused: back to its place, still draggable, not counted.
    struct Case {
        const char* what;
        int chick;
    };
    for (const Case& c :
         {Case{"the spare on its own full chick", one}, Case{"a toy on another kind's chick", other}}) {
        Droppable* toy = LyingToyOf(one);
        ASSERT_NE(toy, nullptr) << c.what;
        const engine::Vec3 rest = toy->gameObject().WorldPosition();
        const std::size_t uhahs = FramesOf("play scene uhah -").size();
        GiveTo(c.chick, *toy);
        EXPECT_EQ(toys->_droppedToys, 1) << c.what;
        EXPECT_EQ(FramesOf("play scene uhah -").size(), uhahs + 1) << c.what;
        EXPECT_EQ(toy->gameObject().WorldPosition(), rest) << c.what;
        EXPECT_TRUE(toy->active) << c.what;
        EXPECT_EQ(toy->gameObject().GetComponent<engine::Sprite>()->order, ToyManager::kRestOrder) << c.what;
    }
    EXPECT_EQ(Chick(other)->amountOfItems(), 0);
    // The level still ends: the other chicks take their own toys.
    GiveAll();
    EXPECT_EQ(toys->_droppedToys, 6);
    EXPECT_EQ(FramesOf("play scene plop -").size(), 6u);
}

TEST_F(Game8, ATapAndADragOfTwoToysOnOneChickAtOnceCountEachToyOnce) {
    Open(9);
    ASSERT_TRUE(WaitForToys());
    int two = 1;
    while (Wants(two) != 2)
        ++two;
    // Two toys of the same kind let go on the chick that wants two, in the same frame: one by the
    // mouse, one by a finger.
    auto dealt = ToysOf(two);
    const engine::Vec3 at = Target(two)->GetDropTargetPosition();
    const engine::Vec3 a = dealt[0]->gameObject().WorldPosition(), b = dealt[1]->gameObject().WorldPosition();
    app.Press(a.x, a.y);
    app.TouchBegan(b.x, b.y);
    app.Step();
    for (int s = 1; s <= 30; ++s) {
        const float t = s / 30.f;
        app.Press(a.x + (at.x - 0.3f - a.x) * t, a.y + (at.y - a.y) * t);
        app.TouchMoved(b.x + (at.x + 0.3f - b.x) * t, b.y + (at.y - b.y) * t);
        app.Step();
    }
    app.Release(at.x - 0.3f, at.y);
    app.TouchEnded(at.x + 0.3f, at.y);
    app.Step();
    EXPECT_EQ(toys->_droppedToys, 2);
    EXPECT_EQ(Chick(two)->amountOfItems(), 2);
    EXPECT_TRUE(Chick(two)->IsFull());
    // The third toy of that kind, now a spare, is refused by the full chick.
    Droppable* spare = LyingToyOf(two);
    ASSERT_NE(spare, nullptr);
    GiveTo(two, *spare);
    EXPECT_EQ(toys->_droppedToys, 2);
    EXPECT_EQ(FramesOf("play scene plop -").size(), 2u);
}

TEST_F(Game8, AToyHeldWhileTheToysBurstIsNotCountedAndTheNextLevelStartsClean) {
    Open(11);
    ASSERT_TRUE(WaitForToys());
    // Everything but the last toy of the last chick, then a spare taken up and held.
    for (int k = 1; k <= 3; ++k)
        for (int i = 0; i < Wants(k) - (k == 3 ? 1 : 0); ++i)
            GiveTo(k, *LyingToyOf(k));
    ASSERT_EQ(toys->_droppedToys, 5);
    // A finger takes up a spare and holds it.
    Droppable* held = LyingToyOf(1);
    ASSERT_NE(held, nullptr);
    const engine::Vec3 p = held->gameObject().WorldPosition();
    app.TouchBegan(p.x, p.y);
    app.Step();
    app.TouchMoved(p.x, p.y + 0.5f);
    app.Step();
    // The mouse brings the last toy while the finger still holds the spare.
    Droppable* last = LyingToyOf(3);
    const engine::Vec3 from = last->gameObject().WorldPosition(), to = Target(3)->GetDropTargetPosition();
    app.Press(from.x, from.y);
    app.Step();
    for (int s = 1; s <= 20; ++s) {
        app.Press(from.x + (to.x - from.x) * s / 20, from.y + (to.y - from.y) * s / 20);
        app.Step();
    }
    app.Release(to.x, to.y);
    app.Step();
    ASSERT_EQ(toys->_droppedToys, 6);
    EXPECT_EQ(held->gameObject().WorldPosition().y, p.y + 0.5f) << "the spare is still held";
    // The applause freezes the toys; the spare is carried onto its own chick and let go while the
    // toys burst.
    ASSERT_TRUE(StepUntil([&] { return !FramesOf("play scene air -").empty(); }, 3));
    EXPECT_FALSE(held->active);
    const engine::Vec3 on = Target(1)->GetDropTargetPosition();
    for (int s = 1; s <= 20; ++s) {
        app.TouchMoved(p.x + (on.x - p.x) * s / 20, p.y + 0.5f + (on.y - p.y - 0.5f) * s / 20);
        app.Step();
    }
    EXPECT_EQ(held->gameObject().WorldPosition().y, p.y + 0.5f) << "a frozen toy does not follow the finger";
    app.TouchEnded(on.x, on.y);
    app.Step();
    EXPECT_EQ(toys->_droppedToys, 6);
    EXPECT_EQ(FramesOf("play scene plop -").size(), 6u);
    EXPECT_TRUE(FramesOf("play scene uhah -").empty());
    // Every toy, given or not, bursts and is back in the chest, hidden, at the order of a toy at rest.
    ASSERT_TRUE(StepUntil(
        [&] { return Chick(1)->numberOfItems() == 0 || !Chick(1)->gameObject().Child(0)->activeSelf(); }, 3));
    for (engine::SceneObject* t : toys->toys()) {
        EXPECT_FALSE(t->activeSelf());
        EXPECT_EQ(t->WorldPosition(), ToyManager::kToysPosition);
        EXPECT_EQ(t->GetComponent<engine::Sprite>()->order, ToyManager::kRestOrder);
        EXPECT_TRUE(t->GetComponent<engine::Sprite>()->enabled);
    }
    // The next level counts from zero, and the spare that was held does not follow the pointer.
    ASSERT_TRUE(StepUntil([&] { return ChestOpen(); }, 10));
    EXPECT_EQ(toys->_droppedToys, 0);
    ASSERT_TRUE(WaitForToys() || !ChestOpen());
    for (std::size_t i = 0; i < toys->toys().size(); ++i)
        EXPECT_EQ(toys->toys()[i]->WorldPosition(), toys->toyEndPositions()[i]) << "toy " << i;
    GiveAll();
    EXPECT_EQ(toys->_droppedToys, 6);
}

// One hand keeps a spare toy down through the end of the level, the burst and the next level's deal,
// while the other hand gives the last toy; in the next level the spare must lie at its own place.
class Game8Held : public Game8, public ::testing::WithParamInterface<bool> {};

TEST_P(Game8Held, AToyStillHeldWhenTheNextLevelsToysLandStaysAtItsPlace) {
    const bool pointerHolds = GetParam();
    auto pointerTo = [&](engine::Vec3 at) {
        engine::InputEvent e{engine::InputEvent::Kind::PointerMove};
        e.position = app.engine->mainCamera().WorldToScreenPoint(at);
        app.engine->input().Queue(e);
    };
    auto holdAt = [&](engine::Vec3 at) { pointerHolds ? pointerTo(at) : app.TouchMoved(at.x, at.y); };
    Open(11);
    ASSERT_TRUE(WaitForToys());
    for (int k = 1; k <= 3; ++k)
        for (int i = 0; i < Wants(k) - (k == 3 ? 1 : 0); ++i)
            GiveTo(k, *LyingToyOf(k));
    Droppable* held = LyingToyOf(1);
    ASSERT_NE(held, nullptr);
    const engine::Vec3 p = held->gameObject().WorldPosition();
    const engine::Vec3 nudge{p.x + 0.1f, p.y, 0};
    if (pointerHolds)
        app.Press(p.x, p.y);
    else
        app.TouchBegan(p.x, p.y);
    app.Step();
    holdAt(nudge);
    app.Step();
    ASSERT_EQ(held->gameObject().WorldPosition(), nudge) << "the spare is in the hand";
    // The other hand brings the last toy.
    Droppable* last = LyingToyOf(3);
    const engine::Vec3 from = last->gameObject().WorldPosition(), to = Target(3)->GetDropTargetPosition();
    if (pointerHolds) {
        Carry(last->gameObject(), to);
    } else {
        app.Press(from.x, from.y);
        app.Step();
        for (int s = 1; s <= 20; ++s) {
            pointerTo(from + (to - from) * (static_cast<float>(s) / 20));
            app.Step();
        }
        app.Release(to.x, to.y);
        app.Step();
    }
    ASSERT_EQ(toys->_droppedToys, 6);
    ASSERT_TRUE(StepUntil([&] { return ChestOpen(); }, 20));
    ASSERT_TRUE(WaitForToys());
    ASSERT_TRUE(held->active);
    holdAt({nudge.x + 0.1f, nudge.y, 0});
    app.Step(3);
    for (std::size_t i = 0; i < toys->toys().size(); ++i)
        EXPECT_EQ(toys->toys()[i]->WorldPosition(), toys->toyEndPositions()[i]) << "toy " << i;
    pointerHolds ? app.Release(nudge.x, nudge.y) : app.TouchEnded(nudge.x, nudge.y);
    app.Step();
}

INSTANTIATE_TEST_SUITE_P(Hands, Game8Held, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Pointer" : "Finger"); });

TEST_F(Game8, TenLevelsTwoSecondsApartAndNoneAfterTheTenth) {
    Open(2);
    for (int level = 0; level < 10; ++level) {
        ASSERT_TRUE(WaitForToys()) << "level " << level;
        GiveAll();
        ASSERT_EQ(toys->_droppedToys, 6) << "level " << level;
    }
    ASSERT_TRUE(StepUntil([&] { return app.scene().name() != "Game8"; }, 60));
    const auto applause = FramesOf("play scene applause -");
    const auto bursts = FramesOf("play scene air -");
    const auto bells = FramesOf("play scene bell -");
    const auto doors = FramesOf("play scene door-open -");
    ASSERT_EQ(applause.size(), 11u);
    ASSERT_EQ(bursts.size(), 10u);
    ASSERT_EQ(bells.size(), 30u);
    ASSERT_EQ(doors.size(), 2u);
    for (std::size_t level = 0; level < 10; ++level) {
        // The sixth toy, the applause in the same frame, a second, the burst.
        EXPECT_EQ(bursts[level] - applause[level], 60u) << "level " << level;
        if (level < 9) {
            // Two seconds of burst, two of pause, then the next level's first number.
            EXPECT_NEAR(static_cast<double>(bells[3 * (level + 1)] - bursts[level]), 240.0, 1.0)
                << "level " << level;
        }
    }
    // After the tenth: the burst's two seconds, then at once the door's second of waiting.
    EXPECT_NEAR(static_cast<double>(doors[1] - bursts[9]), 180.0, 1.0);
    EXPECT_GT(applause[10], doors[1]);
}

TEST_F(Game8, TheDoorIsOpenOnlyWhileTheChicksPassIt) {
    Open(4);
    engine::SceneObject* door = manager->door();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->activeSelf()) << "closed from the start";
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(Chick(k)->gameObject().activeSelf()) << "the chicks wait inside";
    // Open from its sound on, while the three chicks jump out, until its closing sound.
    std::vector<bool> openFrames;
    int landed = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            openFrames.push_back(door->activeSelf());
            landed = 0;
            for (int k = 1; k <= 3; ++k)
                landed +=
                    Chick(k)->gameObject().activeSelf() && Chick(k)->gameObject().Child(1)->activeSelf();
            return ChestOpen();
        },
        30));
    const auto opened = FramesOf("play scene door-open -"), closed = FramesOf("play scene door-closed -");
    const auto takeOffs = FramesOf("play scene springy -");
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_GE(takeOffs.size(), 3u);
    EXPECT_EQ(opened[0], 61u) << "a second after the start";
    EXPECT_EQ(takeOffs[0] - opened[0], 60u) << "the first chick leaves a second later";
    for (std::size_t f = 0; f < openFrames.size(); ++f)
        EXPECT_EQ(openFrames[f], f >= opened[0] && f < closed[0]) << "frame " << f;
    EXPECT_EQ(landed, 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Chick(k)->gameObject().WorldPosition(), k == 1   ? Chick8Manager::kChick1Place
                                                          : k == 2 ? Chick8Manager::kChick2Place
                                                                   : Chick8Manager::kChick3Place);

    // Through the ten levels it stays shut; it opens again only for the way back.
    for (int level = 0; level < 10; ++level) {
        ASSERT_TRUE(WaitForToys());
        EXPECT_FALSE(door->activeSelf());
        GiveAll();
    }
    ASSERT_TRUE(StepUntil([&] { return door->activeSelf(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return !door->activeSelf(); }, 10));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(Chick(k)->gameObject().activeSelf())
            << "chick " << k << " is back inside before the door shuts";
        EXPECT_EQ(Chick(k)->gameObject().WorldPosition().x, Chick8Manager::kChickStartposition.x);
    }
}

// The scene's layout keeps the rules safe: a toy at rest is never inside a chick's catch square (a
// finger lifted anywhere drops every toy), a toy given to a chick never covers the touch area of a
// toy still lying on the grass, and the content has the numbers, the fifteen toys and the nine toys
// the code reads.
TEST_F(Game8, TheToysRestClearOfEveryChickAndTheContentIsComplete) {
    Open();
    ASSERT_EQ(chicks->_numbers.size(), 3u);
    ASSERT_EQ(chicks->_toys.size(), 15u);
    EXPECT_EQ(chicks->_toys, toys->_toySprites);
    EXPECT_EQ(std::set<const engine::Picture*>(chicks->_toys.begin(), chicks->_toys.end()).size(), 15u);
    const engine::SceneObject* parent = manager->gameObject().Child(5);
    ASSERT_EQ(parent->ChildCount(), 9u);
    for (const engine::SceneObject* t : parent->children())
        for (int k = 1; k <= 3; ++k) {
            // The chicks are still at the door: test against their places.
            const DropTarget* target = Target(k);
            const engine::Vec3 place = k == 1   ? Chick8Manager::kChick1Place
                                       : k == 2 ? Chick8Manager::kChick2Place
                                                : Chick8Manager::kChick3Place;
            const engine::Vec3 c = place + target->dropTargetOffset;
            const engine::Vec3 p = t->WorldPosition();
            EXPECT_FALSE(std::abs(c.x - p.x) < target->dropTargetRadius &&
                         std::abs(c.y - p.y) < target->dropTargetRadius)
                << t->name << " rests in chick " << k << "'s square";
        }
    const float toySize = parent->Child(0)->GetComponent<engine::BoxCollider>()->size.x;
    EXPECT_GE(toySize, 1.2f) << "a toy is big enough for a small finger";
    for (const engine::SceneObject* t : parent->children())
        for (int k = 1; k <= 3; ++k)
            for (engine::Vec3 given :
                 {Chick(k)->_toyPosition1, Chick(k)->_toyPosition2, Chick(k)->_toyPosition3}) {
                const engine::Vec3 p = t->WorldPosition();
                EXPECT_FALSE(std::abs(given.x - p.x) < toySize && std::abs(given.y - p.y) < toySize)
                    << "a toy given to chick " << k << " covers " << t->name;
            }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GE(Target(k)->dropTargetRadius, 0.6f) << "a catch square at least 1.2 units across";
        EXPECT_NE(Chick(k)->gameObject().Child(4), nullptr);
        EXPECT_EQ(Chick(k)->gameObject().Child(4)->ChildCount(), 3u);
    }
    EXPECT_NE(toys->helpingHand, nullptr);
}

// The toys fly out of the chest high over the chicks; where one crosses a chick's bubble (the number
// and the toys it asks for), the bubble is drawn over it, so that no bubble seems to ask for a toy
// flying by. A toy in a finger is drawn over the bubbles.
TEST_F(Game8, TheCountBubblesAreDrawnOverTheToysFlyingOutOfTheChest) {
    Open();
    ASSERT_TRUE(StepUntil([&] { return ChestOpen(); }, 40));
    // Every picture of a chick's bubble: its number and the toys it asks for, not the chick or its shadow.
    std::vector<const engine::Sprite*> bubbles;
    std::function<void(const engine::SceneObject&)> collect = [&](const engine::SceneObject& o) {
        if (o.name == "Shadow") return;
        if (const auto* sprite = o.GetComponent<engine::Sprite>()) bubbles.push_back(sprite);
        for (const engine::SceneObject* child : o.children())
            collect(*child);
    };
    for (int k = 1; k <= 3; ++k)
        for (const engine::SceneObject* child : Chick(k)->gameObject().children())
            collect(*child);
    ASSERT_FALSE(bubbles.empty());
    int crossings = 0, inFront = 0;
    std::string first;
    while (ChestOpen()) {
        app.Step();
        for (const engine::SceneObject* t : toys->toys()) {
            const auto* toy = t->GetComponent<engine::Sprite>();
            if (!t->ActiveInHierarchy() || !toy->enabled) continue;
            const engine::Bounds a = toy->WorldBounds();
            for (const engine::Sprite* b : bubbles) {
                if (!b->gameObject().ActiveInHierarchy()) continue;
                const engine::Bounds c = b->WorldBounds();
                if (a.max.x < c.min.x || c.max.x < a.min.x || a.max.y < c.min.y || c.max.y < a.min.y)
                    continue;
                ++crossings;
                const bool under = b->layerIndex() > toy->layerIndex() ||
                                   (b->layerIndex() == toy->layerIndex() && b->order > toy->order);
                if (under) continue;
                if (inFront++ == 0) first = t->name + " in front of " + b->gameObject().Path();
            }
        }
    }
    EXPECT_EQ(inFront, 0) << first;
    EXPECT_GT(crossings, 0) << "the flights cross the bubbles";
    for (const engine::Sprite* b : bubbles)
        EXPECT_LT(b->order, ToyManager::kDragOrder) << "a toy in a finger is drawn over the bubbles";
}

} // namespace
} // namespace barnlark::test
