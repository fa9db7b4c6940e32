// barnlark in a browser page. The page calls barnlark_play() when the child taps its "play" picture
// (browsers allow sound only after a touch); each frame then runs from the browser's animation
// callback, and when the game quits the page gets its "play" picture back.
#include "App.h"

#include <emscripten.h>

#include <iostream>
#include <memory>

namespace {

barnlark::app::Options g_options;
bool g_optionsOk = false;
std::unique_ptr<barnlark::app::AppRun> g_run;

EM_JS(void, TellPageRunEnded, (int code), {
    if (Module.onRunEnded) Module.onRunEnded(code);
});

void EndRun() {
    emscripten_cancel_main_loop();
    const int code = g_run->Finish();
    g_run.reset();
    std::cout.flush();
    TellPageRunEnded(code);
}

void Frame(void*) {
    if (!g_run->Step()) EndRun();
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
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
    return 1;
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
