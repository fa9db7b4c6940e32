#pragma once
// The common part of a fixture that plays a game in its real scene: the test app, the game's manager,
// the trace from the scene's start, and stepping until something holds.
#include "TestApp.h"
#include "TraceCapture.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace barnlark::test {

template <class Manager> struct GameScene : ::testing::Test {
    TestApp app;
    Manager* manager = nullptr;
    std::unique_ptr<TraceCapture> trace;
    // How long StepUntil waits when it is not told.
    float stepLimit = 60;

    // Loads `scene` afresh, with the random generator seeded first when a seed is given, finds the
    // manager and starts the trace.
    void OpenScene(const std::string& scene, std::optional<unsigned> seed) {
        trace.reset();
        if (seed) app.engine->random().Seed(*seed);
        ASSERT_TRUE(app.Load(scene));
        manager = app.scene().template FindFirst<Manager>();
        ASSERT_NE(manager, nullptr);
        trace = std::make_unique<TraceCapture>(*app.engine);
    }

    std::uint64_t frame() const { return app.engine->time().frame; }
    // Steps until `done` holds, at most `seconds` (else `stepLimit`); false when it never did.
    template <class F> bool StepUntil(F done) { return app.StepUntil(done, stepLimit); }
    template <class F> bool StepUntil(F done, float seconds) { return app.StepUntil(done, seconds); }
    std::vector<std::uint64_t> FramesOf(const std::string& event) const { return trace->FramesOf(event); }
};

} // namespace barnlark::test
