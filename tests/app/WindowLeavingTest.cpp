// The window backend and the farm together on SDL's offscreen driver, fed SDL's own events: full
// screen the keyboard is grabbed, and a child's hands on the whole keyboard, the door and Escape for a
// minute let nothing quit and open nothing; the window's close opens the gate full screen and quits in
// a window; F11 goes from one to the other. SIGTERM ends the real program at once, its settings kept.
#include "Program.h"
#include "TestApp.h"
#include "TraceCapture.h"

#include "GameComponents.h"
#include "sdl/SdlBackend.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace barnlark::test {
namespace {

// The whole app over a real window: the game's content and components, a platform that only records.
struct WindowApp {
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SdlBackend> backend;
    TestPlatform platform;
    engine::Settings settings{""};
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<AppWide> appWide;

    explicit WindowApp(bool fullScreen) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        engine::SdlBackend::Options o;
        o.width = 960;
        o.height = 540;
        o.fullscreen = fullScreen;
        o.mute = true;
        o.vsync = false;
        o.renderDriver = "software";
        o.fixedDt = 1.f / 60.f;
        backend = std::make_unique<engine::SdlBackend>(o);
        RegisterAllComponents(registry);
        content = std::make_unique<engine::ContentLibrary>(TestApp::gameAssets(), registry);
        engine = std::make_unique<engine::Engine>(*backend, platform, *content, settings);
        appWide = std::make_unique<AppWide>(*engine);
    }
    ~WindowApp() {
        appWide.reset();
        engine.reset();
        backend.reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Step(1.f / 60.f);
    }
    bool GateOpen() const {
        engine::SceneObject* gate = engine->activeScene()->Find("AgeGate");
        return gate && gate->ActiveInHierarchy();
    }
};

void Key(bool down, SDL_Keycode sym, SDL_Scancode code, Uint16 mod, bool repeat = false) {
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.repeat = repeat ? 1 : 0;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = code;
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
}

void Click(bool down, int x, int y) {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
}

void WindowEvent(SDL_WindowEventID what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    SDL_PushEvent(&ev);
}

// Where a world point of the farm is in the window's own coordinates (top-left origin).
void WindowPoint(WindowApp& app, float x, float y, int& wx, int& wy) {
    const engine::Vec2 p = app.engine->mainCamera().WorldToScreenPoint({x, y, 0});
    const engine::Vec2 out = app.backend->ScreenSize();
    int w = 1, h = 1;
    SDL_Window* window = SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : SDL_GetMouseFocus();
    if (window) SDL_GetWindowSize(window, &w, &h);
    else {
        w = static_cast<int>(out.x);
        h = static_cast<int>(out.y);
    }
    wx = static_cast<int>(p.x * static_cast<float>(w) / out.x);
    wy = static_cast<int>((out.y - p.y) * static_cast<float>(h) / out.y);
}

// The grab is asked for; SDL holds it whenever the window has the keyboard's focus (which windows of
// the offscreen driver never get).
TEST(WindowLeaving, FullScreenGrabsTheKeyboardAndAWindowLetsItGo) {
    WindowApp full(true);
    ASSERT_TRUE(full.backend->fullScreen());
    EXPECT_TRUE(full.backend->keyboardGrabbed());
    full.backend->SetFullScreen(false);
    EXPECT_FALSE(full.backend->fullScreen());
    EXPECT_FALSE(full.backend->keyboardGrabbed());
    full.backend->SetFullScreen(true);
    EXPECT_TRUE(full.backend->keyboardGrabbed());
}

TEST(WindowLeaving, AMinuteOfEveryKeyTheDoorAndEscapeHeldFullScreenQuitsNothingAndOpensNothing) {
    WindowApp app(true);
    ASSERT_TRUE(app.engine->LoadSceneNow("World"));
    TraceCapture trace(*app.engine);
    app.Step(2);
    int doorX = 0, doorY = 0;
    WindowPoint(app, 8.7f, 4.5f, doorX, doorY);
    // Every key code SDL has: the scancodes with their keys, and the plain character codes, under the
    // modifiers a child's other hand might hold (Alt+F4, Ctrl+Alt+Delete, Super and the like among them).
    std::vector<std::pair<SDL_Keycode, SDL_Scancode>> keys;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        keys.emplace_back(SDL_SCANCODE_TO_KEYCODE(sc), static_cast<SDL_Scancode>(sc));
    for (int c = 0; c < 128; ++c)
        keys.emplace_back(static_cast<SDL_Keycode>(c), SDL_SCANCODE_UNKNOWN);
    const Uint16 mods[] = {KMOD_NONE, KMOD_LALT, KMOD_LCTRL | KMOD_LALT, KMOD_LGUI, KMOD_LSHIFT | KMOD_LCTRL, KMOD_RALT};
    const int frames = 60 * 60;
    std::size_t next = 0;
    int doorTaps = 0;
    bool gateOpened = false;
    for (int frame = 0; frame < frames; ++frame) {
        // Two keys a frame, each down and up, every modifier in turn: the whole keyboard over and over.
        for (int k = 0; k < 2; ++k, ++next) {
            const auto& [sym, code] = keys[next % keys.size()];
            const Uint16 mod = mods[(next / keys.size()) % std::size(mods)];
            Key(true, sym, code, mod);
            Key(false, sym, code, mod);
        }
        // Escape held down for the second quarter of the minute, repeating as a held key does.
        if (frame == frames / 4) Key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE);
        if (frame > frames / 4 && frame < frames / 2) Key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, true);
        if (frame == frames / 2) Key(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE);
        // Twenty taps on the door, one every three seconds.
        if (frame % 180 == 90 && doorTaps < 20) {
            Click(true, doorX, doorY);
            Click(false, doorX, doorY);
            ++doorTaps;
        }
        app.Step();
        gateOpened = gateOpened || app.GateOpen();
        ASSERT_FALSE(app.platform.quit) << "quit in frame " << frame;
    }
    EXPECT_EQ(doorTaps, 20);
    EXPECT_TRUE(gateOpened) << "the door and the keys never reached the game";
    EXPECT_TRUE(app.platform.lastUrl.empty()) << app.platform.lastUrl;
    EXPECT_TRUE(trace.Events("open-url").empty());
    EXPECT_TRUE(trace.Events("quit").empty());
    EXPECT_TRUE(app.backend->fullScreen());
    EXPECT_EQ(app.engine->activeScene()->name(), "World");
}

TEST(WindowLeaving, TheWindowsCloseOpensTheGateFullScreenAndQuitsInAWindow) {
    for (bool fullScreen : {true, false}) {
        WindowApp app(fullScreen);
        ASSERT_TRUE(app.engine->LoadSceneNow("World"));
        app.Step(2);
        WindowEvent(SDL_WINDOWEVENT_CLOSE);
        app.Step(2);
        EXPECT_EQ(app.platform.quit, !fullScreen) << (fullScreen ? "full screen" : "a window");
        EXPECT_EQ(app.GateOpen(), fullScreen) << (fullScreen ? "full screen" : "a window");
    }
}

TEST(WindowLeaving, F11InAWindowFillsTheScreenAndFromFullScreenOnlyOpensTheGate) {
    WindowApp app(false);
    ASSERT_TRUE(app.engine->LoadSceneNow("World"));
    app.Step(2);
    Key(true, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    Key(false, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    app.Step(3);
    EXPECT_TRUE(app.backend->fullScreen());
    EXPECT_TRUE(app.backend->keyboardGrabbed());
    EXPECT_FALSE(app.GateOpen());
    Key(true, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    Key(false, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    app.Step(3);
    EXPECT_TRUE(app.backend->fullScreen()) << "left full screen without a grown-up";
    EXPECT_TRUE(app.GateOpen());
}

TEST(WindowLeaving, AMinimisedWindowHoldsTheGame) {
    WindowApp app(true);
    ASSERT_TRUE(app.engine->LoadSceneNow("World"));
    app.Step(2);
    const double now = app.engine->time().now;
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    app.Step(5);
    EXPECT_TRUE(app.engine->paused());
    EXPECT_EQ(app.engine->time().now, now);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    app.Step(2); // SDL hands over events pushed during its wait in the frame after
    EXPECT_FALSE(app.engine->paused());
    EXPECT_GT(app.engine->time().now, now);
}

TEST(WindowLeaving, SigtermEndsTheProgramAtOnceWithItsSettingsKept) {
    TempFolder settings;
    // The language button, then the third flag of the first page (French): a setting is written.
    std::string script = "0.5 touch-began 3.5 4.55\n0.5 press 3.5 4.55\n0.6 touch-ended\n0.6 release\n"
                         "1.0 touch-began 2.3 1.65\n1.0 press 2.3 1.65\n1.1 touch-ended\n1.1 release\n";
    auto run = RunWindowProgramUntilSignal({"--fullscreen", "--dt", "0.0166667", "--seconds", "600", "--mute",
                                            "--settings", settings.path(), "--render-driver", "software"},
                                           script, SIGTERM, "settings-write language fr");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.trace.empty()) << run.err;
    EXPECT_EQ(EventOf(run.trace.back()), "quit");
    EXPECT_LT(TimeOf(run.trace.back()), 60) << "it played on after SIGTERM";
    std::ifstream stored(settings.File("settings.json"));
    std::stringstream text;
    text << stored.rdbuf();
    EXPECT_NE(text.str().find("fr"), std::string::npos) << "settings: " << text.str();
}

} // namespace
} // namespace barnlark::test
