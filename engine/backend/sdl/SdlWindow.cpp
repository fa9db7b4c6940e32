#include "sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine {

SdlWindow::~SdlWindow() {
    if (_imgInit) IMG_Quit();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

void SdlWindow::Open(const SdlBackend::Options& options) {
    _hideCursorAfterSeconds = options.hideCursorAfterSeconds;
    // Batching must be asked for explicitly once a driver is chosen by hint.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (!options.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, options.mouseMakesTouches ? "1" : "0");
    // The window's close button is the game's to answer (full screen, a grown-up is asked first); a
    // quit that SDL reports stays the system's (SIGTERM, SIGINT, a logout).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // With the keyboard grabbed in full screen SDL would minimise the window on Alt+Tab; the game's way
    // out for a grown-up is F11 or the door, both behind the gate.
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    // Reaching no display, SDL falls back on a driver that draws into memory, and the game would play
    // on unseen; such a driver serves only when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool unseen = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    if (unseen && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        throw std::runtime_error("no display to open a window on: "
                                 "neither DISPLAY nor WAYLAND_DISPLAY leads to one");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Display 0 is the primary one; a full-screen window covers it at the desktop's resolution. It
    // is made at that size from the start: a window that grows into full screen after the renderer
    // exists keeps drawing into its first size with some drivers.
    int width = options.width, height = options.height;
    _windowWidth = std::max(1, width);
    _windowHeight = std::max(1, height);
    SDL_DisplayMode desktop;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        width = desktop.w;
        height = desktop.h;
    }
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                         SDL_WINDOWPOS_CENTERED_DISPLAY(0), std::max(1, width), std::max(1, height), flags);
    if (!_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());

    Uint32 rflags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    _renderer = SDL_CreateRenderer(_window, -1, rflags);
    if (!_renderer && rflags) _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        int side = std::min(info.max_texture_width, info.max_texture_height);
        if (side > 0) _maxTextureSide = side;
    }

    if (options.fullscreen) SDL_SetWindowKeyboardGrab(_window, SDL_TRUE);

    // PNG for the screenshots (the SVG reader needs no start).
    _imgInit = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
}

Vec2 SdlWindow::OutputSize() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) return info.name;
    return "";
}

bool SdlWindow::fullScreen() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullScreen(bool on) {
#ifdef __EMSCRIPTEN__
    // In a browser the page asks for full screen itself, with the tap that starts the game: SDL's ask
    // would come later, after a run that may have ended.
    (void)on;
    return;
#else
    if (!_window || on == fullScreen()) return;
    if (!on) SDL_SetWindowKeyboardGrab(_window, SDL_FALSE);
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "barnlark: cannot %s full screen: %s\n", on ? "go" : "leave", SDL_GetError());
        if (!on && fullScreen()) SDL_SetWindowKeyboardGrab(_window, SDL_TRUE);
        return;
    }
    if (on) {
        SDL_SetWindowKeyboardGrab(_window, SDL_TRUE);
    } else {
        // A window made full screen from the start would come back as large as the display.
        SDL_SetWindowSize(_window, _windowWidth, _windowHeight);
        const int display = std::max(0, SDL_GetWindowDisplayIndex(_window));
        SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
#endif
}

// A child playing full screen should not see an arrow left over the farm; a grown-up who moves the
// mouse gets it back at once. In a window the pointer always shows.
void SdlWindow::UpdateCursor(Uint64 lastMouseMotion) {
    const bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
    const double idle = static_cast<double>(SDL_GetTicks64() - lastMouseMotion) / 1000.0;
    const bool hide = fullscreen && _hideCursorAfterSeconds > 0 && idle >= _hideCursorAfterSeconds;
    if (hide == _cursorHidden) return;
    _cursorHidden = hide;
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

} // namespace engine
