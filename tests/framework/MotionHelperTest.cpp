// Timed motion: when the start value is read, the first and last updates, the easing and arc curves,
// the callback one frame after the last update, zero durations, removal and stopping.
#include "ParamNames.h"
#include "TestApp.h"

#include "framework/MotionHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace barnlark::test {
namespace {

// Drives the sequences built by MotionHelper on a bare scene object and checks position or scale
// frame by frame. An operation only builds a sequence; Start() hands it to the helper component,
// which makes the first update at once, and app.Step() makes the later ones. Record() supplies a
// callback that notes its argument and frame, so that tests can compare the callback with the last
// visible change. Because the start counts as an update, n steps after it amount to n + 1 updates,
// and the frame counts below rest on that.
struct MotionFixture : ::testing::Test {
    TestApp app;
    MotionHelper* motion = nullptr;
    engine::SceneObject* mover = nullptr;
    std::vector<engine::SceneObject*> called; // what each callback received
    std::vector<std::uint64_t> calledAt;      // in which frame

    void SetUp() override {
        engine::Scene& scene = app.EmptyScene();
        motion = scene.CreateObject("Helper")->AddComponent<MotionHelper>();
        mover = scene.CreateObject("Mover");
        app.Step(); // a frame has run, so frame time is set as in play
    }
    MotionHelper::Callback Record() {
        return [this](engine::SceneObject* o) {
            called.push_back(o);
            calledAt.push_back(app.engine->time().frame);
        };
    }
    engine::SequenceHandle Start(engine::Sequence s) { return motion->StartSequence(std::move(s)); }
    // Steps until the sequence ends; returns the position after every frame, the start frame first.
    std::vector<engine::Vec3> RunToEnd(engine::SequenceHandle h, int maxFrames = 600) {
        // The first entry is taken after Start() has made its update, so it is already one step
        // into the movement, and path[n] belongs to the start frame + n.
        std::vector<engine::Vec3> path{mover->WorldPosition()};
        for (int i = 0; i < maxFrames && motion->IsRunning(h); ++i) {
            app.Step();
            path.push_back(mover->WorldPosition());
        }
        return path;
    }
    std::uint64_t frame() const { return app.engine->time().frame; }
};

TEST_F(MotionFixture, StartValueIsReadWhenTheSequenceFirstRunsNotWhenBuilt) {
    mover->localPosition = {1, 1, 0};
    engine::Sequence built = motion->MoveGameObjectTowardsTarget(mover, {7, 1, 0}, 1.f);
    app.Step(3);
    EXPECT_EQ(mover->WorldPosition(), (engine::Vec3{1, 1, 0})) << "a built sequence must not run";
    mover->localPosition = {4, 1, 0};
    Start(std::move(built));
    // The first update is made in the start frame, one frame time into the movement from (4, 1).
    EXPECT_NEAR(mover->WorldPosition().x, 4 + 3 * app.dt(), 1e-5f);
}

TEST_F(MotionFixture, MoveEndsExactlyOnTargetAndCallsBackOneFrameLaterWithTheSource) {
    mover->localPosition = {0.3f, -2.7f, 0};
    // The depth differs from the mover's 0 as well, so the exact comparison below also requires z
    // to arrive.
    const engine::Vec3 target{5.1f, 3.3f, 0.7f};
    const std::uint64_t startFrame = frame();
    auto h = Start(motion->MoveGameObjectTowardsTarget(mover, target, 0.5f, Record()));
    auto path = RunToEnd(h);
    ASSERT_EQ(called.size(), 1u);
    EXPECT_EQ(called[0], mover);
    EXPECT_EQ(mover->WorldPosition(), target) << "exactly on the target";
    // 0.5 s at 60 frames a second: 30 updates (31 if the sum of frame times falls just short), the first in
    // the start frame; the callback in the frame after the last update, which did not move the object.
    std::size_t firstOnTarget = 0;
    while (path[firstOnTarget] != target)
        ++firstOnTarget;
    // path[0] holds the first update, so the 30th is path[29] and a 31st would be path[30]. With
    // index 29 the callback is due in startFrame + 30.
    EXPECT_GE(firstOnTarget, 29u);
    EXPECT_LE(firstOnTarget, 30u);
    EXPECT_EQ(calledAt[0], startFrame + firstOnTarget + 1);
    // Constant speed along the way.
    for (std::size_t i = 1; i < firstOnTarget; ++i)
        EXPECT_NEAR(path[i].x - path[i - 1].x, (target.x - 0.3f) * app.dt() / 0.5f, 1e-4f) << "frame " << i;
}

struct EaseCase {
    // Exponent applied to the elapsed fraction of the duration: at half time a factor of 2 gives
    // 0.5^2 = 0.25 of the way, and 0.5 gives 0.5^0.5 = 0.70711, ahead of an even movement.
    float factor;
    float fractionAtHalfTime;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << "factor " << c.factor << ": " << c.fractionAtHalfTime << " at half time";
}

class EaseTest : public MotionFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, AtHalfTimeTheDistanceCoveredFollowsThePower) {
    const EaseCase c = GetParam();
    mover->localPosition = {-4, 0, 0};
    Start(motion->AccelerateGameObjectTowardsTarget(mover, {4, 0, 0}, 1.f, c.factor));
    app.Step(29); // 30 updates of 1/60 s
    // The way from -4 to 4 is 8 long, so for factor 2 the mover should be at x -2: (-2 + 4) / 8 =
    // 0.25.
    EXPECT_NEAR((mover->WorldPosition().x + 4) / 8, c.fractionAtHalfTime, 2e-3f);
    // Goes well past the 60 updates that 1 s needs, so the end value is checked at rest.
    app.Step(40);
    EXPECT_EQ(mover->WorldPosition().x, 4.f);
}

INSTANTIATE_TEST_SUITE_P(Factors, EaseTest,
                         ::testing::Values(EaseCase{1, 0.5f}, EaseCase{2, 0.25f}, EaseCase{0.5f, 0.70711f},
                                           EaseCase{3, 0.125f}),
                         [](const auto& info) { return "Factor" + NumberName(info.param.factor); });

TEST_F(MotionFixture, ArcIsAmplitudeAboveTheLineAtHalfTimeAndEndsJustBelowTheTarget) {
    mover->localPosition = {0, 1, 0};
    auto h = Start(motion->ArcGameObjectTowardsTarget(mover, {6, -1, 0}, 2.f, 1.f, Record()));
    app.Step(29);
    engine::Vec3 p = mover->WorldPosition();
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_NEAR(p.y, 0 + 2, 1e-3f) << "2 above the straight line, which is at y 0 half way";
    RunToEnd(h);
    ASSERT_EQ(called.size(), 1u);
    p = mover->WorldPosition();
    EXPECT_EQ(p.x, 6.f);
    EXPECT_LE(p.y, -1.f) << "the sine of the last, slightly late, update dips below the target";
    // Past the end the sine is negative. Two frames late would put the arc 2 * sin(0.105), about
    // 0.21, below the target, so y must stay above about -1.21.
    EXPECT_GT(p.y, -1.f - 2 * std::sin(3.1415927f * 2 * app.dt()));
}

TEST_F(MotionFixture, NegativeAmplitudeDips) {
    Start(motion->ArcGameObjectTowardsTarget(mover, {4, 0, 0}, -1.5f, 1.f));
    app.Step(29);
    EXPECT_NEAR(mover->WorldPosition().y, -1.5f, 1e-3f);
}

TEST_F(MotionFixture, ScaleFromOneToZeroEndsAtOrJustBelowZeroWithFlatDepth) {
    mover->localScale = {1, 3, 1}; // only x is read
    const std::uint64_t startFrame = frame();
    auto h = Start(motion->ScaleGameObject(mover, 0.f, 0.5f, Record()));
    // From 1 to 0 in 0.5 s each update takes off 1/30, which leaves about 0.967 after the one made
    // by the start.
    EXPECT_NEAR(mover->localScale.x, 1 - app.dt() / 0.5f, 1e-5f);
    EXPECT_EQ(mover->localScale.y, mover->localScale.x);
    EXPECT_EQ(mover->localScale.z, 0.f);
    std::uint64_t lastChange = startFrame;
    float previous = mover->localScale.x;
    for (int i = 0; i < 60 && motion->IsRunning(h); ++i) {
        app.Step();
        // The frame that runs the callback leaves the scale alone, so lastChange stays at the last
        // real update and the callback must come exactly one frame later.
        if (mover->localScale.x != previous) lastChange = frame();
        previous = mover->localScale.x;
    }
    ASSERT_EQ(called.size(), 1u);
    EXPECT_LE(mover->localScale.x, 0.f);
    // The scale is not held at its end value as a move is; the last update may overshoot by up to
    // one step, 1/30 here.
    EXPECT_GE(mover->localScale.x, -app.dt() / 0.5f - 1e-5f);
    EXPECT_EQ(mover->localScale.y, mover->localScale.x);
    EXPECT_EQ(mover->localScale.z, 0.f);
    EXPECT_EQ(calledAt[0], lastChange + 1);
}

// Every operation with a duration of 0 or less: nothing moves, the callback runs inside the start.
TEST_F(MotionFixture, NoDurationLeavesTheObjectAndCallsBackAtOnce) {
    using Build = std::function<engine::Sequence(float duration, MotionHelper::Callback)>;
    // The targets differ from the values reset before each run, so that any update would show. The
    // argument order differs too: the arc takes its amplitude before the duration, the
    // acceleration its factor after it.
    const std::vector<std::pair<const char*, Build>> operations = {
        {"move",
         [&](float d, auto cb) {
             return motion->MoveGameObjectTowardsTarget(mover, {5, 5, 0}, d, cb);
         }},
        {"accelerate",
         [&](float d, auto cb) {
             return motion->AccelerateGameObjectTowardsTarget(mover, {5, 5, 0}, d, 2, cb);
         }},
        {"arc",
         [&](float d, auto cb) {
             return motion->ArcGameObjectTowardsTarget(mover, {5, 5, 0}, 3, d, cb);
         }},
        {"scale", [&](float d, auto cb) { return motion->ScaleGameObject(mover, 4, d, cb); }},
    };
    for (float duration : {0.f, -1.f}) {
        for (auto& [name, build] : operations) {
            mover->localPosition = {1, 2, 0};
            mover->localScale = {2, 2, 1};
            called.clear();
            calledAt.clear();
            auto h = Start(build(duration, Record()));
            EXPECT_EQ(called.size(), 1u) << name << " " << duration;
            EXPECT_EQ(calledAt.empty() ? 0 : calledAt[0], frame()) << name;
            EXPECT_FALSE(motion->IsRunning(h)) << name;
            EXPECT_EQ(mover->WorldPosition(), (engine::Vec3{1, 2, 0})) << name;
            // A single update of the scale operation would also have flattened z to 0, so the 1 in
            // z shows that none was made.
            EXPECT_EQ(mover->localScale, (engine::Vec3{2, 2, 1})) << name;
        }
    }
}

TEST_F(MotionFixture, RemovedSourceEndsTheSequenceWithoutTheCallback) {
    auto h = Start(motion->MoveGameObjectTowardsTarget(mover, {5, 0, 0}, 1.f, Record()));
    app.Step(10);
    mover->Destroy();
    app.Step();
    EXPECT_FALSE(motion->IsRunning(h));
    // Together with the frames before, this is more than the 60 the move would have taken, so a
    // callback that was merely late would be caught.
    app.Step(70);
    EXPECT_TRUE(called.empty());
}

TEST_F(MotionFixture, StoppedSequenceLeavesTheObjectWhereItWasAndNeverCallsBack) {
    auto h = Start(motion->MoveGameObjectTowardsTarget(mover, {5, 0, 0}, 1.f, Record()));
    app.Step(10);
    motion->StopSequence(h);
    const engine::Vec3 stopped = mover->WorldPosition();
    // The start and ten steps make 11 updates, 5 * 11 / 60 = 0.92 of the way in units, so the
    // mover was clearly under way when it was stopped.
    EXPECT_GT(stopped.x, 0.5f);
    app.Step(70);
    EXPECT_EQ(mover->WorldPosition(), stopped);
    EXPECT_TRUE(called.empty());
}

TEST_F(MotionFixture, MovesInWorldSpaceUnderAMovedParent) {
    engine::SceneObject* parent = app.scene().CreateObject("Parent");
    parent->localPosition = {10, 10, 0};
    parent->localScale = {2, 2, 1};
    mover->SetParent(parent);
    mover->localPosition = {1, 0, 0}; // world (12, 10)
    // The target is in world units. To reach the world origin the local position has to end at
    // (-5, -5), because 10 + 2 * -5 = 0; writing the target straight into localPosition would
    // leave the mover at (10, 10).
    auto h = Start(motion->MoveGameObjectTowardsTarget(mover, {0, 0, 0}, 0.25f));
    RunToEnd(h);
    EXPECT_NEAR(mover->WorldPosition().x, 0, 1e-4f);
    EXPECT_NEAR(mover->WorldPosition().y, 0, 1e-4f);
}

TEST_F(MotionFixture, RandomDirectionIsAlwaysAThousandAwayAndGoesEveryWay) {
    int quadrants[4] = {0, 0, 0, 0};
    for (int i = 0; i < 400; ++i) {
        engine::Vec3 d = motion->ChooseRandomDirection();
        EXPECT_NEAR(d.Length(), 1000, 1e-2f);
        EXPECT_EQ(d.z, 0.f);
        // Bit 0 is set for a negative x and bit 1 for a negative y: (-707, 707) counts in quadrant
        // 1, (-707, -707) in 3.
        ++quadrants[(d.x >= 0 ? 0 : 1) + (d.y >= 0 ? 0 : 2)];
    }
    // An even spread gives about 100 of the 400 draws to each quadrant, with a standard deviation
    // near 8.7, so a limit of 60 leaves more than four deviations for chance.
    for (int q : quadrants)
        EXPECT_GT(q, 60);
}

// The hens' walk and the orchard chicks' drift: a step of at most maxStep along the straight line, and
// the target itself once it is within reach, so that a walk ends exactly there.
TEST(MoveTowards, StepsAtMostMaxStepAlongTheLineAndLandsOnTheTarget) {
    const engine::Vec3 from{1, 1, 0}, to{4, 5, 0}; // five units apart
    const engine::Vec3 step = MotionHelper::MoveTowards(from, to, 1);
    EXPECT_NEAR(step.x, 1.6f, 1e-6f);
    EXPECT_NEAR(step.y, 1.8f, 1e-6f);
    EXPECT_EQ(MotionHelper::MoveTowards(from, to, 5), to);
    EXPECT_EQ(MotionHelper::MoveTowards(from, to, 7), to) << "no overshoot";
    EXPECT_EQ(MotionHelper::MoveTowards(to, to, 1), to);
    EXPECT_EQ(MotionHelper::MoveTowards(from, to, 0), from) << "no step, no move";
}

} // namespace
} // namespace barnlark::test
