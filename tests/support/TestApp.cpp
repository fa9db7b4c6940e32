/*
 * Wires an engine to its headless backend and test platform, then plays the player's part.
 * Touches, presses and the key are queued as input events, and a later Step runs the frames that
 * take them in; the two drags do that stepping themselves. World points become screen points
 * through the main camera at the moment of queueing, so the scene and its camera must be in place
 * first.
 */
#include "TestApp.h"

#include "GameComponents.h"

namespace barnlark::test {

TestApp::TestApp(const std::string& assets, const std::string& settingsDir) : settings(settingsDir) {
    RegisterAllComponents(registry);
    content = std::make_unique<engine::ContentLibrary>(assets, registry);
    engine = std::make_unique<engine::Engine>(backend, platform, *content, settings);
    appWide = std::make_unique<AppWide>(*engine);
}

TestApp::~TestApp() {
    // What was built on the engine goes first, then the engine, while the content and settings it
    // refers to still exist.
    appWide.reset();
    engine.reset();
}

engine::Scene& TestApp::EmptyScene() {
    engine->LoadEmptyScene("Test");
    return scene();
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine->Step(dt());
}

void TestApp::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame, since a quotient just under a whole number would
    // lose one when cut: 0.25 s at 60 frames a second gives 15.
    Step(static_cast<int>(seconds / dt() + 0.5f));
}

void TestApp::Queue(engine::InputEvent::Kind kind, float x, float y, int finger) {
    engine::InputEvent e{kind};
    e.finger = finger;
    e.position = engine->mainCamera().WorldToScreenPoint({x, y, 0});
    engine->input().Queue(e);
}

void TestApp::TouchBegan(float x, float y, int finger) {
    Queue(engine::InputEvent::Kind::TouchBegan, x, y, finger);
}
void TestApp::Drag(engine::Vec3 from, engine::Vec3 to, int steps, int finger) {
    DragAlong(
        from, to, steps,
        [&](float t) {
            return engine::Vec3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0};
        },
        finger);
}

void TestApp::DragTwoFingers(engine::Vec3 from0, engine::Vec3 to0, engine::Vec3 from1, engine::Vec3 to1,
                             int steps) {
    TouchBegan(from0.x, from0.y, 0);
    TouchBegan(from1.x, from1.y, 1);
    Step();
    // k starts at 1 because both fingers already rest on their starting points. Both moves are
    // queued before one Step, so they share a frame; with 30 steps the first covers 1/30 of the
    // way.
    for (int k = 1; k <= steps; ++k) {
        const float t = float(k) / float(steps);
        TouchMoved(from0.x + (to0.x - from0.x) * t, from0.y + (to0.y - from0.y) * t, 0);
        TouchMoved(from1.x + (to1.x - from1.x) * t, from1.y + (to1.y - from1.y) * t, 1);
        Step();
    }
    TouchEnded(to0.x, to0.y, 0);
    Step();
    TouchEnded(to1.x, to1.y, 1);
    Step(3);
}

void TestApp::TouchMoved(float x, float y, int finger) {
    Queue(engine::InputEvent::Kind::TouchMoved, x, y, finger);
}
void TestApp::TouchEnded(float x, float y, int finger) {
    Queue(engine::InputEvent::Kind::TouchEnded, x, y, finger);
}
void TestApp::Press(float x, float y) {
    Queue(engine::InputEvent::Kind::PointerDown, x, y, 0);
}
void TestApp::Release(float x, float y) {
    Queue(engine::InputEvent::Kind::PointerUp, x, y, 0);
}
void TestApp::Key(bool down) {
    engine::InputEvent e{down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp};
    e.key = engine::Key::Escape;
    engine->input().Queue(e);
}

} // namespace barnlark::test
