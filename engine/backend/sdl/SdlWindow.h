#pragma once
#include "engine/Math.h"
#include "sdl/SdlBackend.h"

#include <SDL.h>

#include <string>

namespace engine {

// SDL itself, the window and its renderer, and the mouse pointer over it. SDL starts in Open and
// ends with this object, after every other room has given back what it made with it.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Throws std::runtime_error when no window or renderer can be made.
    void Open(const SdlBackend::Options& options);

    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    int maxTextureSide() const { return _maxTextureSide; }
    // The renderer's output in pixels (larger than the window on a high-DPI screen).
    Vec2 OutputSize() const;
    std::string rendererName() const;

    // Full screen on the window's display at the desktop's resolution, with the keyboard grabbed (the
    // system's shortcuts reach the game where the desktop allows it), or a window of the size asked
    // for at the start, keyboard free.
    bool fullScreen() const;
    void SetFullScreen(bool on);

    // Hides the pointer after a rest in full screen, shows it when the mouse moved; `lastMouseMotion`
    // is in SDL ticks.
    void UpdateCursor(Uint64 lastMouseMotion);
    bool cursorVisible() const { return !_cursorHidden; }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _maxTextureSide = 8192;
    bool _imgInit = false;
    float _hideCursorAfterSeconds = 3;
    int _windowWidth = 1280, _windowHeight = 720; // the window's size out of full screen
    bool _cursorHidden = false;
};

} // namespace engine
