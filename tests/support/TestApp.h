#pragma once
// A headless engine for tests: the real component registry, a fixed frame step, a settings store in
// memory (or a folder), and content from the test fixtures or from the game's own assets.
#include "AppWide.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "headless/HeadlessBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace barnlark::test {

class TestPlatform : public engine::Platform {
public:
    std::string language = "en";
    int year = 2026;
    std::string date = "2026-03-14"; // a test moves the clock by setting another day
    std::string lastUrl;
    bool quit = false;
    std::string UiLanguage() override { return language; }
    int LocalYear() override { return year; }
    std::string LocalDate() override { return date; }
    bool OpenUrl(const std::string& url) override {
        lastUrl = url;
        return true;
    }
    void Quit() override { quit = true; }
    bool QuitRequested() const override { return quit; }
    // Answers for PrepareScene, one a call, the last one repeating; empty: everything is on hand.
    std::vector<ContentState> contentStates;
    std::vector<std::string> preparedScenes;
    ContentState PrepareScene(const std::string& scene) override {
        preparedScenes.push_back(scene);
        if (contentStates.empty()) return ContentState::Ready;
        ContentState s = contentStates.front();
        if (contentStates.size() > 1) contentStates.erase(contentStates.begin());
        return s;
    }
    // Every language whose voices were asked for, in order.
    std::vector<std::string> preparedVoices;
    ContentState PrepareVoices(const std::string& languageCode) override {
        preparedVoices.push_back(languageCode);
        return ContentState::Ready;
    }
};

struct TestApp {
    // `assets`: the folder to load from; fixtures() and gameAssets() name the two usual ones.
    explicit TestApp(const std::string& assets = gameAssets(), const std::string& settingsDir = "");
    ~TestApp();

    static std::string gameAssets() { return BARNLARK_ASSET_DIR; }
    static std::string fixtures() { return BARNLARK_FIXTURE_DIR; }

    engine::Scene& scene() { return *engine->activeScene(); }
    // A scene with nothing in it, for tests that build their objects in code.
    engine::Scene& EmptyScene();
    bool Load(const std::string& sceneName) { return engine->LoadSceneNow(sceneName); }
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps a frame at a time until `done` holds, for at most `seconds`; false when it never did.
    template <class F> bool StepUntil(F done, float seconds = 60) {
        for (int i = 0; i < static_cast<int>(seconds * _framesPerSecond); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The fixed frame time of Step: 1/60 s unless a test asks for a rate whose frames add up exactly
    // (64 a second), to know the frame of each timed step without rounding.
    void SetFramesPerSecond(int framesPerSecond) { _framesPerSecond = framesPerSecond; }
    float dt() const { return 1.f / static_cast<float>(_framesPerSecond); }

    // Synthetic input at a world point of the active scene's camera.
    void TouchBegan(float x, float y, int finger = 0);
    void TouchMoved(float x, float y, int finger = 0);
    void TouchEnded(float x, float y, int finger = 0);
    // A finger goes down on `from`, slides to `to` in `steps` frames of equal steps (small ones keep it
    // on the piece it carries) and lifts there; one frame follows the lift.
    void Drag(engine::Vec3 from, engine::Vec3 to, int steps, int finger = 0);
    // The same along a path of the finger's own: `path(t)` for t from 1/steps to 1.
    template <class Path>
    void DragAlong(engine::Vec3 from, engine::Vec3 to, int steps, Path path, int finger = 0) {
        TouchBegan(from.x, from.y, finger);
        Step();
        for (int s = 1; s <= steps; ++s) {
            const engine::Vec3 p = path(static_cast<float>(s) / static_cast<float>(steps));
            TouchMoved(p.x, p.y, finger);
            Step();
        }
        TouchEnded(to.x, to.y, finger);
        Step();
    }
    // Fingers 0 and 1 go down together on `from0` and `from1`, slide in `steps` frames to `to0` and
    // `to1`, and lift one frame apart, the first finger first; three frames follow the last lift.
    void DragTwoFingers(engine::Vec3 from0, engine::Vec3 to0, engine::Vec3 from1, engine::Vec3 to1,
                        int steps = 30);
    void Press(float x, float y);
    void Release(float x, float y);
    void Key(bool down);

    engine::ComponentRegistry registry;
    engine::HeadlessBackend backend;
    TestPlatform platform;
    engine::Settings settings;
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::Engine> engine;
    // What outlives a scene; a test that wants a new run's state makes a new one.
    std::unique_ptr<AppWide> appWide;

private:
    void Queue(engine::InputEvent::Kind kind, float x, float y, int finger);

    int _framesPerSecond = 60;
};

} // namespace barnlark::test
