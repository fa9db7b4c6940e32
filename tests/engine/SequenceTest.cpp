// Sequences: when their steps run, how waits end, nesting, stopping, and their pooled frames.
#include "EngineTestSupport.h"
#include "ParamNames.h"

#include "engine/Scene.h"
#include "engine/Sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace barnlark::test {
namespace {

using Frames = std::vector<std::uint64_t>;
using Lines = std::vector<std::string>;

// Notes the frame number on both sides of the wait, so the difference of the two marks is the
// length of the wait in frames. The sequence keeps only the pointers, so the engine and the list
// must outlive it.
engine::Sequence MarkAroundWait(const engine::Engine* e, float seconds, Frames* marks) {
    marks->push_back(e->time().frame);
    co_await engine::WaitSeconds(seconds);
    marks->push_back(e->time().frame);
}

TEST(Sequence, IsOnlyBuiltByItsOperationAndRunsItsFirstStepAtOnceWhenStarted) {
    EngineApp app;
    app.EmptyScene();
    Host& host = MakeHost(app);
    Frames marks;
    // Calling the function only builds the sequence; its body does not begin, so three frames pass
    // without a mark.
    engine::Sequence built = MarkAroundWait(app.engine.get(), 1, &marks);
    app.Step(3);
    EXPECT_TRUE(marks.empty());
    host.StartSequence(std::move(built));
    // Three frames have run, so the mark is 3, and it is there without another Step.
    EXPECT_EQ(marks, (Frames{3})) << "the first step runs inside StartSequence";
}

// A wait ends in the first frame at or past its time: 0.25 s in frames of 0.1 s is not over after
// 0.2 s, so it takes 3 frames.
struct WaitCase {
    float dt;
    float seconds;
    std::uint64_t frames; // from the frame of the start to the frame of the resumption
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << "wait " << c.seconds << " s in frames of " << c.dt << " s: " << c.frames << " frames";
}

class WaitSecondsTiming : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitSecondsTiming, ResumesInTheFirstFrameThatIsThatMuchLaterAndNeverInTheSameFrame) {
    const WaitCase c = GetParam();
    EngineApp app;
    app.EmptyScene();
    Host& host = MakeHost(app);
    app.engine->Step(c.dt);
    Frames marks;
    host.StartSequence(MarkAroundWait(app.engine.get(), c.seconds, &marks));
    // The limit ends the loop should the wait never finish; the longest case needs 60 frames.
    for (int i = 0; i < 200 && marks.size() < 2; ++i)
        app.engine->Step(c.dt);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1] - marks[0], c.frames);
}

// Waits of 0 and -1 still cost one frame. The exact fits guard against rounding: three steps of
// 0.1f add up to a hair less than 0.3f, yet the wait must end in frame 3, not 4.
INSTANTIATE_TEST_SUITE_P(Sequence, WaitSecondsTiming,
                         ::testing::Values(WaitCase{1 / 60.f, 0, 1}, WaitCase{1 / 60.f, -1, 1},
                                           WaitCase{1 / 60.f, 1 / 60.f, 1}, WaitCase{1 / 60.f, 0.02f, 2},
                                           WaitCase{1 / 60.f, 0.1f, 6}, WaitCase{1 / 60.f, 0.5f, 30},
                                           WaitCase{1 / 60.f, 1, 60}, WaitCase{0.1f, 0.25f, 3},
                                           WaitCase{0.1f, 0.3f, 3}, WaitCase{0.05f, 1, 20}),
                         [](const auto& info) {
                             // The rate is rounded to a whole number, since 1 / (1 / 60.f) need
                             // not be exactly 60 and a test name may not hold a decimal point.
                             const WaitCase& c = info.param;
                             return "Wait" + NumberName(c.seconds) + "sAt" +
                                    std::to_string(std::lround(1 / c.dt)) + "FramesASecondIs" +
                                    std::to_string(c.frames) + "Frames";
                         });

// Marks first and waits after, so n steps leave marks in n frames, and the sequence itself ends
// one frame after its last mark.
engine::Sequence EveryFrame(const engine::Engine* e, int steps, Frames* marks) {
    for (int i = 0; i < steps; ++i) {
        marks->push_back(e->time().frame);
        co_await engine::NextFrame();
    }
}

TEST(Sequence, NextFrameResumesInTheVeryNextFrame) {
    EngineApp app;
    app.EmptyScene();
    Host& host = MakeHost(app);
    app.Step();
    Frames marks;
    host.StartSequence(EveryFrame(app.engine.get(), 4, &marks));
    app.Step(5);
    // Started after frame 1 and before frame 2, so the first mark is 1, and each resumption
    // follows without a gap. The fifth Step shows that no mark comes after the fourth.
    EXPECT_EQ(marks, (Frames{1, 2, 3, 4}));
}

// With waits false it reaches its end without ever suspending, the case in which an awaiting
// caller must go on at once.
engine::Sequence Inner(EngineApp* app, bool waits) {
    app->log.Add(*app->engine, "inner-first", "");
    if (waits) co_await engine::NextFrame();
    app->log.Add(*app->engine, "inner-end", "");
}

engine::Sequence Outer(EngineApp* app, bool innerWaits) {
    app->log.Add(*app->engine, "outer-first", "");
    // The inner sequence takes its first step inside this await, in the same frame. The caller
    // goes on when the inner one ends, not a frame later.
    co_await Inner(app, innerWaits);
    app->log.Add(*app->engine, "outer-after", "");
    co_await engine::NextFrame();
    app->log.Add(*app->engine, "outer-end", "");
}

TEST(Sequence, AnAwaitedSubSequenceRunsNestedAndTheCallerGoesOnInTheFrameInWhichItEnds) {
    for (bool innerWaits : {true, false}) {
        EngineApp app;
        app.EmptyScene();
        MakeHost(app).StartSequence(Outer(&app, innerWaits));
        app.Step(3);
        // The inner wait moves everything after it by one frame: outer-after goes from 0 to 1 and
        // outer-end from 1 to 2. Frame 0 is the state before any Step, in which the sequence is
        // started.
        if (innerWaits)
            EXPECT_EQ(app.log.lines, (Lines{"outer-first  @0", "inner-first  @0", "inner-end  @1",
                                            "outer-after  @1", "outer-end  @2"}));
        else
            EXPECT_EQ(app.log.lines, (Lines{"outer-first  @0", "inner-first  @0", "inner-end  @0",
                                            "outer-after  @0", "outer-end  @1"}));
    }
}

// Levels deep, the innermost waiting a frame; then two in a row that end in their first step.
engine::Sequence Nest(EngineApp* app, int depth) {
    // Only the leaf waits. Everything the levels above it log must therefore fall in the one frame
    // in which the leaf goes on.
    if (depth == 0) {
        co_await engine::NextFrame();
        app->log.Add(*app->engine, "leaf-end", "");
        co_return;
    }
    co_await Nest(app, depth - 1);
    // Awaited right after another sequence has handed back, this one ends without waiting, so the
    // level must go on a second time in the same frame.
    co_await Inner(app, false);
    app->log.Add(*app->engine, "level-" + std::to_string(depth), "");
}

TEST(Sequence, AnEndingInnermostSequenceHandsBackThroughEveryLevelInTheSameFrame) {
    EngineApp app;
    app.EmptyScene();
    MakeHost(app).StartSequence(Nest(&app, 3));
    app.Step(3);
    Lines expected{"leaf-end  @1"};
    // The levels finish from the inside out, so level-1, which awaited the leaf, comes first, and
    // each logs the two lines of its Inner before its own.
    for (const char* level : {"level-1  @1", "level-2  @1", "level-3  @1"}) {
        expected.insert(expected.end(), {"inner-first  @1", "inner-end  @1", level});
    }
    EXPECT_EQ(app.log.lines, expected);
    // The outermost sequence has ended too, and nothing is left in the scheduler.
    EXPECT_EQ(app.engine->scheduler().RunningCount(), 0u);
}

// With 0 frames it ends inside StartSequence itself, before the caller has its handle.
engine::Sequence EndAfterFrames(EngineApp* app, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame();
    app->log.Add(*app->engine, "target-end", "");
}

// Takes the handle by pointer and reads it only after its delay, so a target started after the
// waiter is still found, provided the delay is at least one frame.
engine::Sequence WaitForAfterFrames(EngineApp* app, const engine::SequenceHandle* target, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame();
    co_await engine::WaitFor(*target);
    app->log.Add(*app->engine, "waiter-on", "");
}

// Each case fixes who starts first and when the target ends; the expected lines carry the frame
// numbers.
struct WaitForCase {
    const char* name;
    bool targetFirst;     // the target is started before the waiter
    int targetFrames;     // frames until the target ends (-1: never started)
    int waiterDelay;      // frames the waiter waits before waiting for the target
    bool stopTargetEarly; // the test stops the target between frames 2 and 3
    Lines expected;
};

void PrintTo(const WaitForCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitForTiming : public ::testing::TestWithParam<WaitForCase> {};

TEST_P(WaitForTiming, ResumesInTheFrameInWhichTheOtherSequenceEnds) {
    const WaitForCase& c = GetParam();
    EngineApp app;
    app.EmptyScene();
    Host& host = MakeHost(app);
    app.Step();
    // Stays as made when targetFrames is -1, so that case waits for a handle that never belonged
    // to a sequence.
    engine::SequenceHandle target;
    if (c.targetFirst && c.targetFrames >= 0)
        target = host.StartSequence(EndAfterFrames(&app, c.targetFrames));
    host.StartSequence(WaitForAfterFrames(&app, &target, c.waiterDelay));
    if (!c.targetFirst && c.targetFrames >= 0)
        target = host.StartSequence(EndAfterFrames(&app, c.targetFrames));
    app.Step();
    // Falls between frames 2 and 3, so the waiter, already waiting since frame 2, goes on in frame
    // 3, and the target never logs its end.
    if (c.stopTargetEarly) host.StopSequence(target);
    app.Step(4);
    EXPECT_EQ(app.log.lines, c.expected);
}

// All start in frame 1. A target of 3 frames ends in frame 4, and the waiter goes on in that frame
// whichever of the two was started first. If the target is over or was never there, the wait costs
// no frame: after a delay of 1 the waiter goes on in frame 2, without a delay in frame 1.
INSTANTIATE_TEST_SUITE_P(
    Sequence, WaitForTiming,
    ::testing::Values(
        WaitForCase{"TargetStartedFirst", true, 3, 1, false, {"target-end  @4", "waiter-on  @4"}},
        WaitForCase{"TargetStartedAfterTheWaiter", false, 3, 1, false, {"target-end  @4", "waiter-on  @4"}},
        WaitForCase{"TargetAlreadyOver", true, 0, 1, false, {"target-end  @1", "waiter-on  @2"}},
        WaitForCase{"NoTargetAtAll", true, -1, 0, false, {"waiter-on  @1"}},
        WaitForCase{"TargetStopped", true, 5, 1, true, {"waiter-on  @3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts how many of its kind are alive: the locals of a stopped sequence must end with it.
struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    ~Alive() { --*count; }
    // A copy would lower the count when it ends without ever having raised it.
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
};

// Holds one Alive in its own frame and one in the nested frame, so the count is 2 while it runs
// and 0 only when both frames are gone. It logs once at its start and then once a frame from the
// inner loop.
engine::Sequence HoldsLocalsForEver(EngineApp* app, int* alive) {
    Alive outer(alive);
    app->log.Add(*app->engine, "step", "");
    // The lambda takes its pointers as parameters, which a coroutine copies into its own frame,
    // and captures nothing.
    co_await [](EngineApp* a, int* n) -> engine::Sequence {
        Alive inner(n);
        for (;;) {
            co_await engine::NextFrame();
            a->log.Add(*a->engine, "step", "");
        }
    }(app, alive);
}

TEST(Sequence, AStoppedSequenceNeverResumesAndItsNestedFramesEnd) {
    EngineApp app;
    app.EmptyScene();
    Host& host = MakeHost(app);
    int alive = 0;
    engine::SequenceHandle h = host.StartSequence(HoldsLocalsForEver(&app, &alive));
    app.Step(2);
    EXPECT_EQ(alive, 2);
    EXPECT_TRUE(host.IsRunning(h));
    host.StopSequence(h);
    // Checked before the next Step: stopping ends both frames at once and does not leave them for
    // the scheduler to clear later.
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(host.IsRunning(h));
    app.Step(3);
    EXPECT_EQ(app.log.lines, (Lines{"step  @0", "step  @1", "step  @2"}));
}

engine::Sequence StopsItself(EngineApp* app, Host* host, const engine::SequenceHandle* self) {
    // Needed before the handle is read: the first step runs inside StartSequence, when the
    // caller's variable has not yet been given the new handle.
    co_await engine::NextFrame();
    // The sequence is running at this moment, so its frame cannot go yet. The line after it is
    // still logged, and the end comes at the next wait.
    host->StopSequence(*self);
    app->log.Add(*app->engine, "after-stop", "");
    co_await engine::NextFrame();
    app->log.Add(*app->engine, "never", "");
}

TEST(Sequence, ASequenceThatStopsItselfRunsOnToItsNextWaitAndEndsThere) {
    EngineApp app;
    app.EmptyScene();
    Host& host = MakeHost(app);
    // Declared before the start, so that its address can be given to the sequence that will later
    // read it.
    engine::SequenceHandle h;
    h = host.StartSequence(StopsItself(&app, &host, &h));
    app.Step(3);
    EXPECT_EQ(app.log.lines, (Lines{"after-stop  @1"}));
    EXPECT_FALSE(host.IsRunning(h));
}

TEST(Sequence, AHandleOfAnEndedSequenceNeverStopsTheSequenceThatReusesItsPlace) {
    EngineApp app;
    app.EmptyScene();
    Host& host = MakeHost(app);
    Frames first, second;
    engine::SequenceHandle old = host.StartSequence(EveryFrame(app.engine.get(), 1, &first));
    // With one step the sequence marks at its start and ends when it is resumed in frame 1, so its
    // place is free afterwards.
    app.Step(2);
    ASSERT_FALSE(host.IsRunning(old));
    engine::SequenceHandle fresh = host.StartSequence(EveryFrame(app.engine.get(), 3, &second));
    // The old handle must be seen as out of date; if it named only the place, this call would stop
    // the fresh sequence.
    host.StopSequence(old);
    EXPECT_TRUE(host.IsRunning(fresh));
    app.Step(3);
    EXPECT_EQ(second.size(), 3u);
}

struct OwnerCase {
    const char* name;
    enum Action {
        DeactivateOwner,
        DeactivateParent,
        DestroyOwner,
        DestroyParent,
        DeactivateOtherObject
    } action;
    // Whether the action must end the sequence; the one case that leaves it running shows that
    // another object's state does not matter.
    bool stops;
};

void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.name;
}

class OwnerLifetime : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerLifetime, SequencesStopWithTheObjectOfTheComponentThatStartedThem) {
    const OwnerCase& c = GetParam();
    EngineApp app;
    app.EmptyScene();
    engine::SceneObject* parent = app.scene().CreateObject("parent");
    // The owner is a child, so the two parent cases show that hiding or destroying an object
    // reaches the sequences of the objects below it.
    engine::SceneObject* owner = app.scene().CreateObject("owner", parent);
    engine::SceneObject* other = app.scene().CreateObject("other");
    Host* host = owner->AddComponent<Host>();
    int alive = 0;
    engine::SequenceHandle h = host->StartSequence(HoldsLocalsForEver(&app, &alive));
    app.Step();
    switch (c.action) {
    case OwnerCase::DeactivateOwner: owner->SetActive(false); break;
    case OwnerCase::DeactivateParent: parent->SetActive(false); break;
    case OwnerCase::DestroyOwner: owner->Destroy(); break;
    case OwnerCase::DestroyParent: parent->Destroy(); break;
    case OwnerCase::DeactivateOtherObject: other->SetActive(false); break;
    }
    app.Step(2);
    // Showing the object again does not bring a stopped sequence back.
    if (!owner->IsDestroyed()) {
        // Both are switched on, since the owner stays hidden as long as its parent is.
        owner->SetActive(true);
        parent->SetActive(true);
    }
    app.Step(2);
    EXPECT_EQ(host->IsRunning(h), !c.stops);
    EXPECT_EQ(alive, c.stops ? 0 : 2);
    // One line at the start and one from the first frame make 2. A sequence left running adds one
    // in each of the 4 later frames, which makes 6.
    EXPECT_EQ(app.log.lines.size(), c.stops ? 2u : 6u);
}

INSTANTIATE_TEST_SUITE_P(Sequence, OwnerLifetime,
                         ::testing::Values(OwnerCase{"DeactivateOwner", OwnerCase::DeactivateOwner, true},
                                           OwnerCase{"DeactivateParent", OwnerCase::DeactivateParent, true},
                                           OwnerCase{"DestroyOwner", OwnerCase::DestroyOwner, true},
                                           OwnerCase{"DestroyParent", OwnerCase::DestroyParent, true},
                                           OwnerCase{"DeactivateOtherObject",
                                                     OwnerCase::DeactivateOtherObject, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses a nested sequence and both kinds of frame and time waits, so the warm round goes through
// several paths that could allocate. Only a sequence that runs to its end is counted.
engine::Sequence Nap(int frames, int* ended) {
    co_await [](int n) -> engine::Sequence {
        for (int i = 0; i < n; ++i)
            co_await engine::NextFrame();
    }(frames);
    co_await engine::WaitSeconds(0.01f);
    ++*ended;
}

TEST(Sequence, StartingSequencesInAWarmGameDoesNotTouchTheHeap) {
    EngineApp app;
    app.EmptyScene();
    Host& host = MakeHost(app);
    std::vector<engine::SequenceHandle> handles;
    handles.reserve(64);
    int ended = 0;
    auto round = [&] {
        // Clearing keeps the room reserved above, so the list of handles adds no allocation of its
        // own.
        handles.clear();
        for (int i = 0; i < 64; ++i)
            handles.push_back(host.StartSequence(Nap(i % 4, &ended)));
        // Stops every third one, numbers 0 to 63, before any Step. That is 22 of 64, which leaves
        // 42 to end by themselves.
        for (int i = 0; i < 64; i += 3)
            host.StopSequence(handles[static_cast<std::size_t>(i)]);
        app.Step(8);
    };
    round(); // fills the pool and the scheduler's lists
    const int endedInFirstRound = ended;
    const std::size_t before = AllocationCount();
    round();
    // Worked out before the checks that follow, so whatever they allocate is not counted.
    const std::size_t allocations = AllocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(endedInFirstRound, 42);
    // Twice 42: the second round ended as many as the first, so it did the same work without the
    // heap.
    EXPECT_EQ(ended, 84);
}

} // namespace
} // namespace barnlark::test
