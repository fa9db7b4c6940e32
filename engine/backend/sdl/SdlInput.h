#pragma once
#include "engine/Input.h"
#include "engine/Math.h"

#include <SDL.h>

#include <array>

namespace engine {

class SdlWindow;

// SDL's events as the engine's input: fingers in slots of their own, the left mouse button as the
// pointer, Escape and the phone's back key as one key, F11, and the window's own events (its close
// asked for, the focus lost and regained, minimised and back). Every other key is dropped here.
class SdlInput {
public:
    explicit SdlInput(const SdlWindow& window) : _window(window) {}

    // From now on the mouse counts as at rest until it moves (the pointer hides after a while).
    void Start() { _lastMouseMotion = SDL_GetTicks64(); }
    // Moves the waiting events into `input`; false once the system asks the app to end (SDL_QUIT:
    // SIGTERM, SIGINT, a logout). The window's close button is no such ask: it arrives in `input`.
    bool Poll(Input& input);
    // SDL ticks of the last real mouse movement (a touch's own pointer motion does not count).
    Uint64 lastMouseMotion() const { return _lastMouseMotion; }

private:
    static constexpr int kMaxFingers = 16;
    struct Finger {
        bool used = false;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
    };

    int AcquireFinger(SDL_TouchID touch, SDL_FingerID id);
    int FindFinger(SDL_TouchID touch, SDL_FingerID id) const;
    void CancelTouches(Input& input);

    const SdlWindow& _window;
    bool _focusLost = false;
    std::array<Finger, kMaxFingers> _fingers{};
    bool _pointerHeld = false; // the left button, as last reported
    Uint64 _lastMouseMotion = 0;
    Vec2 _pointerAt;
};

} // namespace engine
