#pragma once
// The real farm scene with its grown-ups' corner, driven by synthetic touches.
#include "TestApp.h"
#include "TraceCapture.h"

#include "framework/Button.h"
#include "gate/AgeVerifier.h"
#include "gate/GateRest.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace barnlark::test {

struct CornerFixture : ::testing::Test {
    std::unique_ptr<TestApp> app;
    std::unique_ptr<TraceCapture> trace;

    void SetUp() override { Start(); }

    void Start(const std::string& settingsDir = "") {
        trace.reset();
        app = std::make_unique<TestApp>(TestApp::gameAssets(), settingsDir);
        app->platform.year = 2026;
        ASSERT_TRUE(app->Load("World"));
        trace = std::make_unique<TraceCapture>(*app->engine);
        app->Step(2);
    }

    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* o = app->scene().Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    AgeVerifier& gate() { return *Find("AgeGate").GetComponent<AgeVerifier>(); }

    // A finger down and up at a world point, one frame each; a press reaches its button by then.
    void TapAt(float x, float y) {
        app->TouchBegan(x, y);
        app->Step();
        app->TouchEnded(x, y);
        app->Step();
    }
    void Tap(const std::string& path) {
        const engine::Vec3 p = Find(path).WorldPosition();
        TapAt(p.x, p.y);
    }
    void BackKey() {
        app->Key(true);
        app->Step();
        app->Key(false);
        app->Step();
    }

    // The keypad key of a digit (wherever the shuffle has put it), or of "back" / "exit".
    engine::SceneObject& Key(const std::string& which) {
        for (engine::SceneObject* key : Find("AgeGate/Keypad").children()) {
            auto* b = key->GetComponent<Button>();
            if (!b) continue;
            if (b->textValue.empty() ? std::to_string(static_cast<int>(b->numberValue)) == which
                                     : b->textValue == which)
                return *key;
        }
        ADD_FAILURE() << "no key " << which;
        return Find("AgeGate");
    }
    void Press(const std::string& which) {
        const engine::Vec3 p = Key(which).WorldPosition();
        TapAt(p.x, p.y);
    }
    // Digits as text ("1980"); "<" is the delete key, "x" the close key.
    void Type(const std::string& keys) {
        for (char c : keys)
            Press(c == '<' ? "back" : c == 'x' ? "exit" : std::string(1, c));
    }

    bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    // Plays on until the gate takes years again after a wrong one.
    void WaitOutTheRest() {
        EXPECT_TRUE(app->StepUntil([&] { return !GateRest::Of(*app->engine).resting(); }, 2 * 3600));
    }
    std::size_t Count(const std::string& prefix) { return trace->Events(prefix).size(); }
};

} // namespace barnlark::test
