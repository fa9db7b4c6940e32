#include "TestApp.h"

#include "GameComponents.h"

namespace barnlark::test {

TestApp::TestApp(const std::string& assets, const std::string& settingsDir) : settings(settingsDir) {
    RegisterAllComponents(registry);
    content = std::make_unique<engine::ContentLibrary>(assets, registry);
    engine = std::make_unique<engine::Engine>(backend, platform, *content, settings);
    ResetAppWideState(*engine);
}

TestApp::~TestApp() {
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
