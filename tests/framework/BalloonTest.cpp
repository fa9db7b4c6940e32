// The balloon celebration with the game's own balloon template: the release rhythm, the pool, the
// spacing of releases, the colours, and a pop from touch to the event that the games listen to.
#include "TestApp.h"
#include "TraceCapture.h"

#include "audio/GlobalAudio.h"
#include "framework/Balloon.h"
#include "framework/BalloonSpawner.h"
#include "framework/MotionHelper.h"

#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {
namespace {

// A frame time that adds up exactly: 0.5 s is 32 frames.
constexpr float kStep = 1.f / 64;
// Releases start at this height, and kEndY goes into endY, so a full rise is 13 units. At the
// default 6 s (384 frames) that is about 0.034 units a frame, which the height limits in the tests
// lean on.
constexpr float kSpawnerY = -6;
constexpr float kEndY = 7;

// One record for each OnBalloonPopped event. The frame and the state of the sound are read inside
// the callback, since both would have moved on by the time a test looks at them.
struct Pop {
    int color;
    engine::Vec3 position;
    std::uint64_t frame;
    bool soundPlaying;
};

struct Balloons : ::testing::Test {
    TestApp app;
    // Must stay below app: members are built in order and the capture needs the engine. They are
    // destroyed in reverse, so the capture goes first.
    TraceCapture trace{*app.engine};
    BalloonSpawner* spawner = nullptr;
    std::vector<Pop> pops;

    struct Setup {
        int poolSize = 12;
        int totalBalloons = 5;
        float interval = 0.5f;
        float floatDuration = 6;
        float minX = -8, maxX = 8;
        float width = 1.3f;
        bool globalAudio = true;
    };

    // Can be called again within a test, and spawner then points to the newest one. Neither pops
    // nor the trace is cleared here, so a test that builds in a loop has to allow for earlier
    // rounds.
    void Build(const Setup& s) {
        engine::Scene& scene = app.EmptyScene();
        if (s.globalAudio) scene.Instantiate(app.content->GetTemplate("shared/GlobalAudio"));
        spawner = AddSpawner(scene, s);
        spawner->Initialize();
        spawner->OnBalloonPopped.Subscribe([this](int color, engine::Vec3 position) {
            const GlobalAudio* global = GlobalAudio::Running(*app.engine);
            bool playing = false;
            // Without the catalogue there is nothing to search and playing stays false, so the
            // same callback serves the silent setup.
            if (global)
                for (const GlobalSound& g : global->sounds)
                    if (g.name == "balloon") playing = g.source->isPlaying();
            pops.push_back({color, position, app.engine->time().frame, playing});
        });
        // This frame has passed before a test starts, so the tests count from a frame() they take
        // themselves and not from zero.
        Step();
    }
    BalloonSpawner* AddSpawner(engine::Scene& scene, const Setup& s) {
        engine::SceneObject* o = scene.CreateObject("Spawner");
        // The object stays inactive until its fields are filled, so nothing on it runs with
        // default values in between.
        o->SetActive(false);
        o->localPosition = {0, kSpawnerY, 0};
        o->AddComponent<MotionHelper>();
        auto* b = o->AddComponent<BalloonSpawner>();
        b->balloon = &app.content->GetTemplate("shared/Balloon");
        b->poolSize = s.poolSize;
        b->totalBalloons = s.totalBalloons;
        b->spawnIntervalInSeconds = s.interval;
        b->balloonFloatDuration = s.floatDuration;
        b->minX = s.minX;
        b->maxX = s.maxX;
        b->endY = kEndY;
        b->balloonWidth = s.width;
        o->SetActive(true);
        return b;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            app.engine->Step(kStep);
    }
    std::uint64_t frame() const { return app.engine->time().frame; }
    // The sequence runs up to its first wait inside this call. The first balloon is therefore out
    // before any Step, and a sequence with nothing to release has already ended when the handle
    // comes back.
    engine::SequenceHandle Release() { return spawner->StartSequence(spawner->SpawnBalloons()); }
    // Counts active pool objects, not balloons in flight: a balloon that has risen all the way
    // stays active, while a popped one does not.
    int Active() const {
        int n = 0;
        for (auto* b : spawner->balloonPool())
            n += b->activeSelf();
        return n;
    }
    // This name hides the class Balloon inside the fixture and its tests, which is why they write
    // barnlark::Balloon for the component. An index past the pool throws.
    engine::SceneObject* Balloon(std::size_t i) const { return spawner->balloonPool().at(i); }
    // Aims at where the balloon is now, so it has to be called right before the Step that handles
    // the touch. The finger stays down until a TouchEnded.
    void Touch(engine::SceneObject* b) {
        engine::Vec3 p = b->WorldPosition();
        app.TouchBegan(p.x, p.y + 0.2f); // the body sits a little above the picture's centre
    }
};

TEST_F(Balloons, PoolIsMadeOnceAndHidden) {
    Build({.poolSize = 4});
    // Build has already called Initialize once, so a second pool would show here as 8 objects.
    spawner->Initialize();
    ASSERT_EQ(spawner->balloonPool().size(), 4u) << "a second call must not make a second pool";
    EXPECT_EQ(Active(), 0);
    for (auto* b : spawner->balloonPool())
        EXPECT_NE(b->GetComponent<barnlark::Balloon>(), nullptr);
}

TEST_F(Balloons, FiveReleasesHalfASecondApartEndTwoAndAHalfSecondsAfterTheStart) {
    Build({.poolSize = 12, .totalBalloons = 5, .interval = 0.5f});
    const std::uint64_t start = frame();
    auto h = Release();
    EXPECT_EQ(Active(), 1) << "the first release comes with the start";
    // Releases fall on frames 0, 32, 64, 96 and 128 after the start. Stopping at 31 and then
    // taking one more frame pins each of them to its exact frame.
    for (int k = 1; k < 5; ++k) {
        Step(31);
        EXPECT_EQ(Active(), k) << "before release " << k;
        Step();
        EXPECT_EQ(Active(), k + 1) << "release " << k << " at frame " << frame() - start;
    }
    // The last release is at frame 128 and its wait runs to 160, which is 5 x 32 frames or 2.5 s.
    // At 159 the sequence must still be running.
    Step(31);
    EXPECT_TRUE(spawner->IsRunning(h)) << "the wait after the last release is part of it";
    Step();
    EXPECT_EQ(frame() - start, 160u);
    EXPECT_FALSE(spawner->IsRunning(h));
    EXPECT_EQ(Active(), 5);
    // Two more intervals, enough for a sixth and a seventh release to show if the count were not
    // kept.
    Step(64);
    EXPECT_EQ(Active(), 5) << "nothing more is released";
    EXPECT_GT(Balloon(4)->WorldPosition().y, kSpawnerY) << "released balloons rise on after the end";
}

TEST_F(Balloons, NoCountReleasesUntilStoppedAndANegativeCountNothing) {
    Build({.poolSize = 30, .totalBalloons = 0, .interval = 0.25f});
    auto h = Release();
    // 0.25 s is 16 frames, so 20 intervals and the release at the start make 21. The pool of 30 is
    // larger than that, so it does not limit the number.
    Step(16 * 20);
    EXPECT_EQ(Active(), 21);
    EXPECT_TRUE(spawner->IsRunning(h));
    spawner->StopSequence(h);
    Step(64);
    EXPECT_EQ(Active(), 21);

    Build({.poolSize = 3, .totalBalloons = -2});
    h = Release();
    EXPECT_FALSE(spawner->IsRunning(h));
    EXPECT_EQ(Active(), 0);
}

TEST_F(Balloons, FullPoolSkipsReleasesUntilABalloonHasRisenAllTheWay) {
    // One balloon; it rises in 0.5 s and a release is due every 0.375 s.
    Build({.poolSize = 1, .totalBalloons = 0, .interval = 0.375f, .floatDuration = 0.5f});
    Release();
    engine::SceneObject* b = Balloon(0);
    Step(23);
    const float before = b->WorldPosition().y;
    Step(); // frame 25: a release is due, but the only balloon is still rising
    EXPECT_GT(b->WorldPosition().y, before) << "the release was skipped, the balloon not taken back";
    Step(12); // frame 37: the rise ended a few frames ago
    EXPECT_TRUE(b->activeSelf()) << "a balloon that has risen stays active above the view";
    EXPECT_FLOAT_EQ(b->WorldPosition().y, kEndY);
    Step(12); // frame 49: the next release takes it again
    // A fresh rise covers 13 / 32 = 0.41 units a frame here, so a balloon just taken again is
    // still well within one unit of the start.
    EXPECT_LT(b->WorldPosition().y, kSpawnerY + 1);
}

TEST_F(Balloons, FullPoolTakesAPoppedBalloonAgain) {
    Build({.poolSize = 2, .totalBalloons = 0, .interval = 0.25f, .floatDuration = 6});
    Release();
    // Releases at frames 0 and 16 use up the pool and the one at 32 finds nothing free. The next
    // ones are due at 48, 64 and 80.
    Step(40);
    ASSERT_EQ(Active(), 2);
    const float first = Balloon(0)->WorldPosition().y;
    Step(16);
    EXPECT_GT(Balloon(0)->WorldPosition().y, first) << "releases are skipped while both are in the air";
    Touch(Balloon(1));
    // The touch comes after 56 frames and the pop takes 23 steps, so it ends at 79 and the release
    // at 80 finds the balloon free. A longer pop would push the reuse to frame 96, past the check
    // below.
    Step(23); // the pop ends in the frame before the next release is due
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_FALSE(Balloon(1)->activeSelf());
    Step(16);
    EXPECT_TRUE(Balloon(1)->activeSelf()) << "the popped balloon is released again";
    EXPECT_LT(Balloon(1)->WorldPosition().y, kSpawnerY + 1);
}

// A colour asked for (the garden's request) comes by the last release before the time is up, whatever
// the draws; the releases outside the asks stay as random as ever.
TEST_F(Balloons, AColourAskedForComesByTheLastReleaseBeforeTheTimeIsUpAndTheRestStayRandom) {
    // A balloon for every release of the test, none taken back: release k is balloon k.
    Build({.poolSize = 170, .totalBalloons = 0, .interval = 0.5f, .floatDuration = 200});
    Release();
    auto colour = [&](int k) {
        return Balloon(static_cast<std::size_t>(k))->GetComponent<barnlark::Balloon>()->colorIndex();
    };
    std::set<int> free;
    int asked = 0, forced = 0;
    for (int turn = 0; turn < 40; ++turn) {
        const int c = turn % 9;
        // Right after release 4 * turn: the releases 0.5 and 1 s later fall within 1.2 s.
        spawner->AskForColor(c, 1.2f);
        // Two seconds bring four releases. The first two fall inside the 1.2 s of the ask; the
        // third, at 1.5 s, and the fourth come after it and count as free draws.
        Step(128);
        const int first = colour(4 * turn + 1), second = colour(4 * turn + 2);
        EXPECT_TRUE(first == c || second == c) << "turn " << turn;
        asked += (first == c) + (second == c);
        // Counts the turns in which the first release had another colour, so that the second had
        // to bring the one asked for. With even draws over nine colours that is about 8 in 9, or
        // some 35 of the 40 turns.
        forced += first != c;
        free.insert(colour(4 * turn + 3));
        free.insert(colour(4 * turn + 4));
    }
    EXPECT_GT(forced, 20) << "most asks need the last release; a lucky draw comes first in some";
    EXPECT_LT(forced, 40);
    // 80 free draws are collected. Seven of nine colours leaves room for chance, yet fails if an
    // ask kept influencing the releases after it was met.
    EXPECT_GE(free.size(), 7u) << "the other releases keep drawing every colour";

    // A colour that the releases do not offer is not forced on them.
    spawner->SetAvailableColors({2});
    spawner->AskForColor(5, 1.2f);
    Step(128);
    for (int k = 161; k <= 164; ++k)
        EXPECT_EQ(colour(k), 2);
}

TEST_F(Balloons, ReleaseWithinHalfAWidthOfThePreviousMovesOneWidthLeftNearTheRightEnd) {
    // x is fixed by an empty range. The first release is tested against 0, where nothing was released.
    struct Case {
        float x, expected;
    };
    // Half a width is 0.65. At 0.3 the release is too near 0, and 1.6 would pass maxX, so it goes
    // left to -1.0, although that lies below minX. At 0.7 it is far enough away and stays.
    for (Case c : {Case{0.3f, 0.3f - 1.3f}, Case{0.7f, 0.7f}}) {
        Build({.poolSize = 2, .totalBalloons = 1, .minX = c.x, .maxX = c.x});
        Release();
        EXPECT_FLOAT_EQ(Balloon(0)->WorldPosition().x, c.expected) << c.x;
        // The balloon has already risen by one frame when Release returns: 13 / 384 above the
        // spawner, the 6 being the default duration.
        EXPECT_FLOAT_EQ(Balloon(0)->WorldPosition().y, kSpawnerY + (kEndY - kSpawnerY) * kStep / 6) << c.x;
    }
    // Against the previous release: 2.5 lies within half a width of 2, and 2.5 + 1.3 is past maxX.
    Build({.poolSize = 2, .totalBalloons = 1, .minX = 2, .maxX = 2});
    Release();
    // The range is read at the release, so it can be changed on a live spawner. The previous x is
    // kept from one sequence to the next, so 2.5 is compared with 2 and becomes 1.2.
    spawner->minX = spawner->maxX = 2.5f;
    Release();
    EXPECT_FLOAT_EQ(Balloon(0)->WorldPosition().x, 2);
    EXPECT_FLOAT_EQ(Balloon(1)->WorldPosition().x, 2.5f - 1.3f);
}

TEST_F(Balloons, ReleaseWithinHalfAWidthMovesOneWidthRightWhereThereIsRoom) {
    // First releases drawn from [-0.4, 2]: one that falls within 0.65 of 0 goes right by 1.3. The
    // draws are followed with a generator of the same seed: the colour first, then x.
    int moved = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Build({.poolSize = 1, .totalBalloons = 1, .minX = -0.4f, .maxX = 2});
        // Seeded after Build, so that draws made while building cannot shift the two generators
        // apart. A new draw in the spawner before x, or a changed order, must be repeated in the
        // lines below.
        app.engine->random().Seed(seed);
        engine::Random draws(seed);
        draws.Range(0, 9);
        const float drawn = draws.Range(-0.4f, 2.f);
        // A near draw is at most 0.65, and 0.65 + 1.3 = 1.95 still fits under maxX of 2, so a move
        // to the right has room for every seed.
        const bool near = drawn > -0.65f && drawn < 0.65f;
        moved += near;
        Release();
        EXPECT_FLOAT_EQ(Balloon(0)->WorldPosition().x, near ? drawn + 1.3f : drawn) << "seed " << seed;
    }
    // Without this the test would pass even if no seed led to a move.
    EXPECT_GT(moved, 0) << "no draw fell near 0; the case was not exercised";
}

TEST_F(Balloons, ColoursComeFromTheAvailableListOfZeroToEight) {
    Build({.poolSize = 10, .totalBalloons = 10, .interval = 0.1f});
    spawner->SetAvailableColors({});
    EXPECT_EQ(spawner->availableColors(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}))
        << "an empty list changes nothing";
    // Numbers outside 0 to 8 are dropped and the rest keep their order.
    spawner->SetAvailableColors({9, 4, -1, 6, 12});
    EXPECT_EQ(spawner->availableColors(), (std::vector<int>{4, 6}));
    Release();
    // 0.1 s is 6.4 frames, so a wait takes at most 7. The nine waits before the tenth release need
    // at most 63 frames, and the whole pool is out when it is checked.
    Step(64);
    const engine::Picture* blue = &app.content->GetPicture("shared/balloon_blue");
    const engine::Picture* pink = &app.content->GetPicture("shared/balloon_pink");
    for (auto* b : spawner->balloonPool()) {
        const int c = b->GetComponent<barnlark::Balloon>()->colorIndex();
        EXPECT_TRUE(c == 4 || c == 6) << c;
        EXPECT_EQ(b->GetComponent<engine::Sprite>()->picture, c == 4 ? blue : pink);
    }
}

// The index is the colour number. The names also build the animator states and the picture names,
// so the order here must match the one the balloon uses.
constexpr std::array<const char*, 9> kColorNames{"red",    "orange", "yellow", "green", "blue",
                                                 "purple", "pink",   "white",  "black"};

TEST_F(Balloons, TouchedBalloonPlaysThePopOfItsColourThenTheSoundAndTheEvent) {
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(kColorNames[static_cast<std::size_t>(c)]);
        // Build keeps the pops of the round before, and the size check below expects exactly one.
        pops.clear();
        Build({.poolSize = 1, .totalBalloons = 1, .minX = 3, .maxX = 3});
        spawner->SetAvailableColors({c});
        Release();
        Step(30);
        engine::SceneObject* b = Balloon(0);
        const float touchedAt = b->WorldPosition().y;
        Touch(b);
        // The touch is handled in this frame and the first pop picture is already up at its end,
        // so the count to the event starts here.
        Step();
        const std::uint64_t touched = frame();
        auto* animator = b->GetComponent<engine::Animator>();
        EXPECT_TRUE(animator->enabled);
        EXPECT_EQ(animator->CurrentStateName(),
                  std::string("pop_") + kColorNames[static_cast<std::size_t>(c)]);
        EXPECT_EQ(b->GetComponent<engine::Sprite>()->picture,
                  &app.content->GetPicture(std::string("shared/balloon_pop_") +
                                           kColorNames[static_cast<std::size_t>(c)] + "_0"));
        // One frame, the pop's 0.3 s (20 frames at 1/64 s), one more frame.
        Step(21);
        EXPECT_TRUE(pops.empty());
        EXPECT_TRUE(b->activeSelf());
        Step();
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_EQ(pops[0].frame, touched + 22);
        EXPECT_EQ(pops[0].color, c);
        EXPECT_TRUE(pops[0].soundPlaying) << "the sound starts before the event";
        EXPECT_FLOAT_EQ(pops[0].position.x, 3);
        EXPECT_FLOAT_EQ(pops[0].position.y, b->WorldPosition().y) << "where it vanished";
        // At 13 / 384 units a frame the 22 frames of the pop add about 0.75, so 0.5 tells a
        // balloon that kept rising from one that stopped at the touch.
        EXPECT_GT(pops[0].position.y, touchedAt + 0.5f) << "it rose on while it burst";
        EXPECT_FALSE(b->activeSelf());
        EXPECT_FALSE(animator->enabled);
        EXPECT_EQ(animator->GetInteger("color"), -1);
        // The trace runs on through all nine rounds, so the newest line is compared and not the
        // number of lines.
        const auto sounds = trace.Lines("play global balloon");
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back().frame, touched + 22);
        // Lifts the finger before the next round touches again with the same one. The place does
        // not matter.
        app.TouchEnded(0, 0);
        Step();
    }
}

TEST_F(Balloons, OneTapIsOnePopAlsoWhenItArrivesTwiceOrTheBalloonIsTouchedAgain) {
    Build({.poolSize = 1, .totalBalloons = 1, .minX = -2, .maxX = -2});
    Release();
    Step(30);
    engine::SceneObject* b = Balloon(0);
    engine::Vec3 p = b->WorldPosition();
    app.TouchBegan(p.x, p.y + 0.2f);
    app.Press(p.x, p.y + 0.2f);
    Step(3);
    app.TouchEnded(p.x, p.y);
    app.Release(p.x, p.y);
    // Five frames after the tap the pop of 23 frames is still going on. The second finger then
    // meets a balloon that is visible but already bursting.
    Step(2);
    p = b->WorldPosition();
    app.TouchBegan(p.x, p.y + 0.2f, 1);
    Step(40);
    EXPECT_EQ(pops.size(), 1u);
    EXPECT_EQ(trace.Lines("play global balloon").size(), 1u);
}

TEST_F(Balloons, WithoutTheGlobalCatalogueThePopIsSilentButReported) {
    Build({.poolSize = 1, .totalBalloons = 1, .minX = 1, .maxX = 1, .globalAudio = false});
    Release();
    Step(10);
    // A pointer press without a touch pops the balloon as well. The 30 frames that follow are more
    // than the 23 a pop needs.
    app.Press(1, Balloon(0)->WorldPosition().y);
    Step(30);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_TRUE(trace.Lines("play global").empty());
}

} // namespace
} // namespace barnlark::test
