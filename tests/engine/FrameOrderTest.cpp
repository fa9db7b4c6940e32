// The frame: start steps, then updates, then sequences; objects made during a frame start in the next
// one; a scene switch asked for during a frame happens at the next frame's switch step.
#include "EngineTestSupport.h"

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

#include <gtest/gtest.h>

#include <ostream>

namespace barnlark::test {
namespace {

using Lines = std::vector<std::string>;

// Writes its start step and updates, and runs a sequence that writes one line per frame.
class Stepper : public engine::Component {
public:
    std::string label;

protected:
    void OnStart() override {
        Recorder::log->Add(engine(), "start", label);
        StartSequence(Steps(this));
    }
    void Update() override { Recorder::log->Add(engine(), "update", label); }

private:
    static engine::Sequence Steps(Stepper* self) {
        for (;;) {
            Recorder::log->Add(self->engine(), "seq", self->label);
            co_await engine::NextFrame();
        }
    }
};

TEST(FrameOrder, StartStepsComeBeforeUpdatesAndUpdatesBeforeSequences) {
    EngineApp app;
    app.EmptyScene();
    for (const char* name : {"A", "B"})
        app.scene().CreateObject(name)->AddComponent<Stepper>()->label = name;
    app.Step(2);
    // A sequence started in a start step runs its first step there and then.
    EXPECT_EQ(app.log.InFrame(1), (Lines{"start A", "seq A", "start B", "seq B", "update A", "update B"}));
    EXPECT_EQ(app.log.InFrame(2), (Lines{"update A", "update B", "seq A", "seq B"}));
}

// Makes an object with a Recorder in its update of frame `at`, and another from a sequence step.
class Spawner : public engine::Component {
public:
    std::uint64_t at = 0;

protected:
    void Update() override {
        if (engine().time().frame != at) return;
        Make("made-in-update");
        StartSequence(MakeLater(this));
    }

private:
    void Make(const char* label) { scene().CreateObject(label)->AddComponent<Recorder>(label); }
    static engine::Sequence MakeLater(Spawner* self) {
        co_await engine::NextFrame();
        self->Make("made-in-sequence");
    }
};

TEST(FrameOrder, ObjectsMadeDuringAFrameStartInTheNextFrame) {
    EngineApp app;
    app.EmptyScene();
    app.scene().CreateObject("spawner")->AddComponent<Spawner>()->at = 2;
    app.Step(4);
    // The creation step runs when the object is made; start and first update wait for the next frame.
    EXPECT_EQ(app.log.InFrame(2), (Lines{"create made-in-update"}));
    EXPECT_EQ(app.log.InFrame(3),
              (Lines{"start made-in-update", "update made-in-update", "create made-in-sequence"}));
    EXPECT_EQ(app.log.InFrame(4),
              (Lines{"start made-in-sequence", "update made-in-update", "update made-in-sequence"}));
}

TEST(FrameOrder, AnInactiveObjectIsCreatedWhenFirstActivatedAndStartsInTheFollowingFrame) {
    EngineApp app;
    app.EmptyScene();
    engine::SceneObject* parent = app.scene().CreateObject("parent");
    parent->SetActive(false);
    engine::SceneObject* child = app.scene().CreateObject("child", parent);
    child->AddComponent<Recorder>("child");
    app.Step(2);
    EXPECT_TRUE(app.log.lines.empty()) << "an object under an inactive parent must not run";
    parent->SetActive(true); // between frames 2 and 3
    EXPECT_EQ(app.log.lines, (Lines{"create child @2"}));
    app.Step();
    EXPECT_EQ(app.log.InFrame(3), (Lines{"start child", "update child"}));
    parent->SetActive(false);
    parent->SetActive(true);
    app.Step();
    EXPECT_EQ(app.log.InFrame(4), (Lines{"update child"})) << "creation and start steps run once";
}

// Asks for the scene "Second" in frame `at`, from the place that `from` names.
class Switcher : public engine::Component {
public:
    enum class From { Update, Sequence, Press };
    From from = From::Update;
    std::uint64_t at = 0;

protected:
    void OnStart() override {
        if (from == From::Sequence) StartSequence(AskLater(this));
    }
    void Update() override {
        if (from == From::Update && engine().time().frame == at) engine().LoadScene("Second");
        Recorder::log->Add(engine(), "update", "first");
    }
    void OnPressBegan() override {
        if (from == From::Press) engine().LoadScene("Second");
    }

private:
    static engine::Sequence AskLater(Switcher* self) {
        while (self->engine().time().frame < self->at)
            co_await engine::NextFrame();
        self->engine().LoadScene("Second");
    }
};

struct SwitchCase {
    const char* name;
    Switcher::From from;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SceneSwitch, HappensAtTheSwitchStepOfTheFrameAfterTheRequest) {
    EngineApp app;
    TempDir dir;
    ASSERT_TRUE(app.engine->trace().Open(dir.File("trace.txt")));
    app.EmptyScene();
    engine::SceneObject* o = app.scene().CreateObject("switcher");
    o->AddComponent<engine::BoxCollider>()->size = {2, 2};
    auto* s = o->AddComponent<Switcher>();
    s->from = GetParam().from;
    s->at = 2;
    app.Step();
    if (GetParam().from == Switcher::From::Press) app.Press(0, 0); // routed in frame 2
    app.Step(2);
    app.engine->trace().Close();
    EXPECT_TRUE(app.log.Has("update first @2"));
    EXPECT_FALSE(app.log.Has("update first @3"));
    EXPECT_EQ(app.log.InFrame(3), (Lines{"create second", "start second", "update second"}));
    auto trace = ReadLines(dir.File("trace.txt"));
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_NE(trace[1].find(" frame=3 scene Second"), std::string::npos) << trace[1];
}

INSTANTIATE_TEST_SUITE_P(FrameOrder, SceneSwitch,
                         ::testing::Values(SwitchCase{"FromAnUpdate", Switcher::From::Update},
                                           SwitchCase{"FromASequence", Switcher::From::Sequence},
                                           SwitchCase{"FromAPressCallback", Switcher::From::Press}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameOrder, ASceneAskedForBetweenFramesIsActiveInTheNextFrameAndItsWatchedSwitchReportsDoneThen) {
    EngineApp app;
    app.EmptyScene();
    app.Step();
    auto load = app.engine->LoadSceneAndWatch("Second");
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(app.scene().name(), "Test");
    app.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(app.scene().name(), "Second");
    EXPECT_EQ(app.log.InFrame(2), (Lines{"create second", "start second", "update second"}));
}

TEST(FrameOrder, ASceneThatCannotBeLoadedLeavesTheActiveSceneInPlace) {
    EngineApp app;
    app.EmptyScene();
    app.engine->LoadScene("NoSuchScene");
    app.Step(); // must not crash; the missing scene is reported in the developer log
    ASSERT_NE(app.engine->activeScene(), nullptr);
    EXPECT_EQ(app.scene().name(), "Test");
}

// Removes `victim` in its update.
class Remover : public engine::Component {
public:
    engine::SceneObject* victim = nullptr;

protected:
    void Update() override {
        if (victim) victim->Destroy();
        victim = nullptr;
    }
};

TEST(FrameOrder, AnObjectRemovedDuringAFrameIsGoneAtOnceButItsMemoryStaysUntilTheSceneEnds) {
    EngineApp app;
    app.EmptyScene();
    engine::SceneObject* remover = app.scene().CreateObject("remover");
    engine::SceneObject* parent = app.scene().CreateObject("parent");
    engine::SceneObject* victim = app.scene().CreateObject("victim", parent);
    victim->AddComponent<Recorder>("victim");
    app.Step();
    remover->AddComponent<Remover>()->victim = victim;
    app.Step(2);
    // The remover comes first in the scene: in frame 2 it removes the victim before the victim's turn.
    EXPECT_TRUE(app.log.Has("update victim @1"));
    EXPECT_FALSE(app.log.Has("update victim @2"));
    EXPECT_FALSE(app.log.Has("update victim @3"));
    EXPECT_TRUE(victim->IsDestroyed());
    EXPECT_FALSE(victim->ActiveInHierarchy());
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_EQ(victim->name, "victim");
}

} // namespace
} // namespace barnlark::test
