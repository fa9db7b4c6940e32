// The farm going to sleep when the play time is up: dusk comes over the fall time, without a jump,
// the music fades into the lullaby, the hen sleeps, the entries open nothing and answer a tap with the
// sleepy sound; woken, it all comes back. With the wind-down off the farm never sleeps.
#include "AllocationCounter.h"
#include "TestApp.h"
#include "TraceCapture.h"

#include "framework/EnterSceneButton.h"
#include "framework/WindDown.h"
#include "world/WorldSleep.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace barnlark::test {
namespace {

constexpr float kFallTime = 6; // as World's content has it

struct SleepingFarm : ::testing::Test {
    TestApp app;
    std::unique_ptr<TraceCapture> trace;

    void SetUp() override {
        ASSERT_TRUE(app.Load("World"));
        trace = std::make_unique<TraceCapture>(*app.engine);
        app.Step(2);
    }
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* o = app.scene().Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    engine::Sprite& SpriteOf(const std::string& path) { return *Find(path).GetComponent<engine::Sprite>(); }
    float Dusk() { return SpriteOf("Dusk").enabled ? SpriteOf("Dusk").tint.a : 0; }
    WindDown& windDown() { return WindDown::Of(*app.engine); }
    void TapAt(engine::Vec3 p) {
        app.TouchBegan(p.x, p.y);
        app.Step();
        app.TouchEnded(p.x, p.y);
        app.Step();
    }
    std::size_t Count(const std::string& prefix) { return trace->Events(prefix).size(); }
    // The play time is up at once.
    void TimeUp() {
        windDown().SetForRun(1.0 / 60);
        app.StepSeconds(1.05f);
    }
};

TEST_F(SleepingFarm, DuskComesOverTheFallTimeWithoutAJumpAndTheMusicGivesWayToTheLullaby) {
    const engine::Color daySky = SpriteOf("Sky").tint;
    TimeUp();
    ASSERT_EQ(Count("wind-down"), 1u);
    std::vector<float> dusk;
    for (int f = 0; f < static_cast<int>((kFallTime + 1) * 60); ++f) {
        dusk.push_back(Dusk());
        app.Step();
    }
    float biggest = 0;
    for (std::size_t i = 1; i < dusk.size(); ++i) {
        EXPECT_GE(dusk[i], dusk[i - 1]) << "frame " << i << ": night only deepens";
        biggest = std::max(biggest, dusk[i] - dusk[i - 1]);
    }
    const float full = dusk.back();
    EXPECT_GT(full, 0.3f) << "the farm is dark";
    EXPECT_LT(biggest, full * 1.6f / (kFallTime * 60)) << "no step bigger than an eased frame's";
    EXPECT_LT(dusk[60], full * 0.1f) << "it begins slowly";
    EXPECT_NEAR(dusk[static_cast<std::size_t>(kFallTime * 30)], full / 2, full * 0.05f)
        << "half way at half time";

    const engine::Color nightSky = SpriteOf("Sky").tint;
    EXPECT_LT(nightSky.r, daySky.r * 0.5f);
    EXPECT_TRUE(SpriteOf("Moon").enabled);
    EXPECT_GT(SpriteOf("Moon").tint.a, 0.99f);
    EXPECT_LT(SpriteOf("Sun").tint.a, 0.01f);
    EXPECT_LT(Find("Sun").WorldPosition().y, 3.f) << "the sun has set";

    const auto events = trace->Events();
    const auto stop = std::find(events.begin(), events.end(), "stop scene Main");
    ASSERT_NE(stop, events.end()) << "the music fades out";
    EXPECT_NE(std::find(stop, events.end(), "play scene lullaby -"), events.end()) << "then the lullaby";
    EXPECT_EQ(Count("wind-down"), 1u) << "it falls asleep once";
}

TEST_F(SleepingFarm, TheHenSleepsAndTheEntriesAnswerSleepilyAndOpenNothing) {
    TimeUp();
    app.StepSeconds(kFallTime);
    EXPECT_EQ(Find("Landscape/WorldChicken").GetComponent<engine::Animator>()->CurrentStateName(), "sleep");
    for (engine::SceneObject* entry : Find("Landscape/EntryButtons").children())
        EXPECT_TRUE(entry->GetComponent<EnterSceneButton>()->closed()) << entry->name;
    TapAt(Find("Landscape/EntryButtons/Game1Button").WorldPosition());
    app.StepSeconds(2);
    EXPECT_EQ(app.scene().name(), "World");
    EXPECT_EQ(Count("scene "), 0u) << "no scene opened";
    EXPECT_EQ(Count("play scene sleepy -"), 1u);
    EXPECT_EQ(Count("play global click"), 0u) << "a sleepy sound, not the entry's click";
}

TEST_F(SleepingFarm, WokenByTheGateItAllComesBack) {
    TimeUp();
    app.StepSeconds(kFallTime + 4);
    windDown().SetForRun(10); // a play time long enough to see the farm awake again
    windDown().GatePassed();
    app.StepSeconds(4);
    EXPECT_EQ(Dusk(), 0);
    EXPECT_FALSE(SpriteOf("Moon").enabled);
    EXPECT_GT(SpriteOf("Sun").tint.a, 0.99f);
    EXPECT_EQ(Find("Landscape/WorldChicken").GetComponent<engine::Animator>()->CurrentStateName(), "laying");
    EXPECT_EQ(Count("stop scene lullaby"), 1u);
    EXPECT_EQ(trace->Events("play scene Main").size(), 1u) << "the music is back";
    TapAt(Find("Landscape/EntryButtons/Game1Button").WorldPosition());
    app.Step(3);
    EXPECT_EQ(Count("scene Loading"), 1u) << "the entry opens its game again";
}

TEST_F(SleepingFarm, FallingAsleepAndSleepingTakeNoHeapInAFrameOnceWarm) {
    // A first night and a morning warm the engine's lists up; the second night is measured.
    TimeUp();
    app.StepSeconds(kFallTime + 4);
    windDown().SetForRun(10);
    windDown().GatePassed();
    app.StepSeconds(4);
    windDown().SetForRun(1.0 / 60);
    app.Step(10); // the first frames of the night store the day's total
    ASSERT_TRUE(windDown().asleep());
    trace.reset(); // a trace line is text; the farm's own frames are measured
    const std::size_t before = barnlark::AllocationCount();
    app.StepSeconds(kFallTime + 4); // dusk, the music's fade, the lullaby's, and the night
    EXPECT_EQ(barnlark::AllocationCount() - before, 0u);
}

TEST_F(SleepingFarm, WithTheWindDownOffTheFarmNeverSleeps) {
    app.StepSeconds(120);
    EXPECT_EQ(Count("wind-down"), 0u);
    EXPECT_EQ(Dusk(), 0);
    EXPECT_FALSE(Find("WorldSleep").GetComponent<WorldSleep>()->sleeping());
    EXPECT_EQ(Count("settings-write"), 0u);
}

} // namespace
} // namespace barnlark::test
