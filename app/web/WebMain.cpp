// barnlark in a browser page. The page calls barnlark_play() when the child taps its "play" picture
// (browsers allow sound only after a touch); each frame then runs from the browser's animation
// callback, and when the game quits the page gets its "play" picture back.
#include "App.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

barnlark::app::Options g_options;
bool g_optionsOk = false;
std::unique_ptr<barnlark::app::AppRun> g_run;

EM_JS(void, TellPageRunEnded, (int code), {
    if (Module.onRunEnded) Module.onRunEnded(code);
});

// The page fetches the rest of the game in the background, but never while a scene loads: it is
// told each scene that becomes active ("Loading" while one loads).
EM_JS(void, TellPageSceneActive, (const char* name), {
    if (Module.barnlarkSceneActive) Module.barnlarkSceneActive(UTF8ToString(name));
});

const engine::Scene* g_shownScene = nullptr;
std::string g_shownName;

void NoteActiveScene() {
    const engine::Scene* scene = g_run->engine() ? g_run->engine()->activeScene() : nullptr;
    if (!scene || (scene == g_shownScene && scene->name() == g_shownName)) return;
    g_shownScene = scene;
    g_shownName = scene->name();
    TellPageSceneActive(g_shownName.c_str());
}

void EndRun() {
    emscripten_cancel_main_loop();
    const int code = g_run->Finish();
    g_run.reset();
    std::cout.flush();
    TellPageRunEnded(code);
}

void Frame(void*) {
    if (!g_run->Step()) {
        EndRun();
        return;
    }
    NoteActiveScene();
}

} // namespace

// Starts a run of the game; returns false when one is already running or it could not start.
extern "C" EMSCRIPTEN_KEEPALIVE int barnlark_play() {
    if (!g_optionsOk || g_run) return 0;
    g_run = std::make_unique<barnlark::app::AppRun>(g_options, std::cout, std::cerr);
    if (!g_run->Start()) {
        g_run->Finish();
        g_run.reset();
        return 0;
    }
    g_shownScene = nullptr;
    NoteActiveScene();
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
    return 1;
}

// For the page's own test: where an object of the running scene (by its path, "Canvas/PrivacyButton")
// is on the canvas, as "x y" in the canvas's pixels from its top-left corner; "" when the object is
// not there or not shown. The test touches it like a finger would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* barnlark_where(const char* path) {
    static char answer[64];
    answer[0] = '\0';
    engine::Engine* engine = g_run ? g_run->engine() : nullptr;
    engine::Scene* scene = engine ? engine->activeScene() : nullptr;
    engine::SceneObject* object = scene && path ? scene->Find(path) : nullptr;
    if (!object || !object->ActiveInHierarchy()) return answer;
    const engine::Camera& camera = scene->camera;
    const engine::Vec2 p = camera.WorldToScreenPoint(object->WorldPosition());
    std::snprintf(answer, sizeof answer, "%.1f %.1f", p.x, camera.screenSize.y - p.y);
    return answer;
}

// For the page's own test too: asks the platform to open an address, as the game's links do; 1 when
// it opened, 0 when it was refused.
extern "C" EMSCRIPTEN_KEEPALIVE int barnlark_open(const char* url) {
    engine::Engine* engine = g_run ? g_run->engine() : nullptr;
    return engine && url && engine->platform().OpenUrl(url) ? 1 : 0;
}

// Reads the options the page passes (the same as the desktop program's); the run waits for the tap.
int main(int argc, char** argv) {
    if (auto error = barnlark::app::ParseOptions({argv + 1, argv + argc}, g_options)) {
        std::cerr << "barnlark: " << *error << "\n";
        return 2;
    }
    g_optionsOk = true;
    return 0;
}
