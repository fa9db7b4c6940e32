// Tap-then-tap in every game that drags. Each game's own player plays it to its end by taps alone and
// does every task the same number of times as by drags. In each game a piece lifted by a tap and tapped
// onto its own place, or onto a wrong one, is answered as the same drag would be: the same drop status,
// the same sounds. And a piece lifted when the child leaves by the back key is in no hand in the farm.
#include "Program.h"
#include "TestApp.h"
#include "TraceCapture.h"

#include "Games.h"
#include "framework/Droppable.h"
#include "framework/TapToMove.h"
#include "framework/autoplay/Autoplayer.h"

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

const char* const kDragGames[] = {"Game1", "Game4", "Game5", "Game6", "Game8", "Game9", "Game10"};

// How many times each event came, the lift's sound and the music's ducking (which follows the timing of
// the words) left out.
std::map<std::string, int> Counts(const std::vector<std::string>& trace) {
    std::map<std::string, int> counts;
    for (const std::string& e : Events(trace))
        if (e != "play global lift -" && e.rfind("music-duck ", 0) != 0) ++counts[e];
    return counts;
}

class ByTaps : public ::testing::TestWithParam<const char*> {};

TEST_P(ByTaps, TheGamesPlayerFinishesItByTapsWithTheSameCountsAsByDrags) {
    const std::vector<std::string> args = {"--scene", GetParam(), "--autoplay", "--until-left",
                                           "--seconds", "1500", "--seed", "1"};
    auto drags = RunProgram(args);
    std::vector<std::string> tapArgs = args;
    tapArgs.push_back("--tap-to-move");
    auto taps = RunProgram(tapArgs);
    ASSERT_EQ(drags.exitCode, 0) << drags.err;
    ASSERT_EQ(taps.exitCode, 0) << taps.err;
    ASSERT_EQ(Events(taps.trace, "scene ").back(), "scene World") << "finished by taps";
    EXPECT_EQ(Counts(taps.trace), Counts(drags.trace));
    EXPECT_GT(Events(taps.trace, "play global lift").size(), 0u) << "every piece was lifted by a tap";
    EXPECT_EQ(Events(drags.trace, "play global lift").size(), 0u) << "a drag lifts nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryDragGame, ByTaps, ::testing::ValuesIn(kDragGames),
                         [](const auto& info) { return std::string(info.param); });

// A real game scene, played by its own player until a piece lies still where a finger can take it.
struct PieceInAGame {
    TestApp app;
    std::unique_ptr<TraceCapture> trace;
    Droppable* piece = nullptr;
    std::vector<int> statuses;

    bool Open(const char* scene) {
        app.engine->random().Seed(1);
        if (!app.Load(scene)) return false;
        trace = std::make_unique<TraceCapture>(*app.engine);
        std::unique_ptr<Autoplayer> player = MakeAutoplayer(scene);
        TouchDriver fingers;
        std::vector<Droppable*> all;
        std::map<Droppable*, std::pair<engine::Vec3, int>> still; // where it was, and for how many frames
        for (int frame = 0; frame < 120 * 60; ++frame) {
            all.clear();
            app.scene().FindAll(all);
            for (Droppable* d : all) {
                const engine::Vec3 at = d->gameObject().WorldPosition();
                const engine::Collider* top = app.engine->OverlapPoint({at.x, at.y});
                auto& [was, frames] = still[d];
                const bool free = d->active && d->Mode == Droppable::Modes::Draggable && d->dropTarget &&
                                  top && &top->gameObject() == &d->gameObject() && at.x == was.x && at.y == was.y;
                was = at;
                frames = free ? frames + 1 : 0;
                // Taken from the player once no finger of its is down: what it meant to do next is
                // forgotten.
                const engine::Input& input = app.engine->input();
                if (frames >= 3 && input.touchCount() == 0 && !input.mouseHeld()) {
                    fingers.Clear();
                    piece = d;
                    piece->OnDrop.Subscribe([this](Droppable&, int status) { statuses.push_back(status); });
                    return true;
                }
            }
            if (player && !fingers.busy()) player->Plan(*app.engine, fingers);
            fingers.Feed(*app.engine, app.dt());
            app.Step();
        }
        return false;
    }
    engine::Vec3 At() const { return piece->gameObject().WorldPosition(); }
    // Each returns how many events the trace held as the finger lifted.
    std::size_t Tap(engine::Vec3 at) {
        app.TouchBegan(at.x, at.y);
        app.Step(2);
        const std::size_t lifting = trace->Events().size();
        app.TouchEnded(at.x, at.y);
        app.Step();
        return lifting;
    }
    std::size_t DragTo(engine::Vec3 to) {
        const engine::Vec3 from = At();
        app.TouchBegan(from.x, from.y);
        app.Step();
        for (int s = 1; s <= 20; ++s) {
            const float t = static_cast<float>(s) / 20;
            app.TouchMoved(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            app.Step();
        }
        const std::size_t lifting = trace->Events().size();
        app.TouchEnded(to.x, to.y);
        app.Step();
        return lifting;
    }
    // A place that is the piece's own target when `right`, else a wrong one: one of its wrong targets
    // if it has any shown, else bare ground far from its target.
    engine::Vec3 Place(bool right, int& status) {
        if (right) {
            status = 1;
            return piece->dropTarget->GetDropTargetPosition();
        }
        for (DropTarget* t : piece->invalidTargets)
            if (t && t->IsActive() && !piece->dropTarget->Contains(t->GetDropTargetPosition())) {
                status = 0;
                return t->GetDropTargetPosition();
            }
        status = -1;
        for (float x = -8; x <= 8; x += 0.5f)
            for (float y = -4.5f; y <= 4.5f; y += 0.5f) {
                const engine::Vec3 p{x, y, 0};
                if (!app.engine->OverlapPoint({x, y}) && !piece->dropTarget->Contains(p)) return p;
            }
        return {0, 0, 0};
    }
};

struct PlaceCase {
    const char* scene;
    bool right;
};

class TapTap : public ::testing::TestWithParam<PlaceCase> {};

// What the game answers the drop with: in its frame and the two after it (later come the game's own
// doings, at times of their own).
std::vector<std::string> Answer(PieceInAGame& g, std::size_t from) {
    g.app.Step(2);
    std::vector<std::string> out;
    const auto events = g.trace->Events();
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i] != "play global lift -" && events[i].rfind("music-duck ", 0) != 0) out.push_back(events[i]);
    return out;
}

TEST_P(TapTap, OnAPlaceItIsAnsweredAsTheDragThereWouldBe) {
    const PlaceCase& c = GetParam();
    PieceInAGame dragged, tapped;
    ASSERT_TRUE(dragged.Open(c.scene)) << "no piece to take";
    ASSERT_TRUE(tapped.Open(c.scene));
    int status = 2;
    const engine::Vec3 place = dragged.Place(c.right, status);
    const engine::Vec3 rest = dragged.At();

    const std::size_t dropped = dragged.DragTo(place);
    ASSERT_EQ(dragged.statuses, std::vector<int>{status}) << "the drag itself";
    const auto byDrag = Answer(dragged, dropped);

    TapToMove::Of(*tapped.app.engine).SetForRun(true);
    tapped.Tap(tapped.At());
    ASSERT_TRUE(tapped.piece->tapLifted());
    EXPECT_TRUE(tapped.statuses.empty()) << "lifting drops nothing";
    tapped.app.StepSeconds(0.3f);
    const std::size_t placed = tapped.Tap(place);
    EXPECT_EQ(tapped.statuses, std::vector<int>{status});
    EXPECT_FALSE(tapped.piece->tapLifted());
    EXPECT_EQ(Answer(tapped, placed), byDrag);
    if (status != 1) {
        EXPECT_NEAR(tapped.At().x, rest.x, 1e-4f) << "back where it was";
        EXPECT_NEAR(tapped.At().y, rest.y, 1e-4f);
    }
}

std::vector<PlaceCase> PlaceCases() {
    std::vector<PlaceCase> out;
    for (const char* scene : kDragGames)
        for (bool right : {true, false})
            out.push_back({scene, right});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryDragGame, TapTap, ::testing::ValuesIn(PlaceCases()), [](const auto& info) {
    return std::string(info.param.scene) + (info.param.right ? "OwnPlace" : "WrongPlace");
});

class LeftLifted : public ::testing::TestWithParam<const char*> {};

TEST_P(LeftLifted, APieceLiftedWhenTheBackKeyLeavesIsInNoHandOnTheFarm) {
    PieceInAGame g;
    ASSERT_TRUE(g.Open(GetParam()));
    TapToMove::Of(*g.app.engine).SetForRun(true);
    const engine::Vec3 at = g.At();
    g.Tap(at);
    ASSERT_TRUE(g.piece->tapLifted());
    g.app.Key(true);
    g.app.Step();
    g.app.Key(false);
    // The tap that would have placed it comes while the game fades out, and again on the farm.
    g.Tap(g.piece->dropTarget->GetDropTargetPosition());
    ASSERT_TRUE(g.app.StepUntil([&] { return g.app.scene().name() == "World"; }, 10));
    g.app.Step(30);
    g.Tap(at);
    g.app.Step(30);
    const TapHand* hand = TapHand::Of(g.app.scene(), false);
    EXPECT_TRUE(!hand || !hand->lifted) << "nothing is lifted in " << g.app.scene().name();
}

INSTANTIATE_TEST_SUITE_P(EveryDragGame, LeftLifted, ::testing::ValuesIn(kDragGames),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace barnlark::test
