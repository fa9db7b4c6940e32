/*
 * Drains SDL's event queue once per call and turns it into engine input events whose positions are
 * in output pixels with y running upwards. Each finger holds a numbered slot from its first
 * contact until it lifts or the focus goes, and a finger without a slot is ignored. Button, key
 * and window events are queued as they are read, while finger motion is held back and merged, then
 * sent before that finger's lift or at the end of the call. Finger slots, the held button and the
 * focus state outlive the call, so a press can begin in one call and end in another.
 */
#include "sdl/SdlInput.h"

#include "sdl/SdlWindow.h"

#include <cstddef>

namespace engine {

// Returns the slot this finger already holds, or else takes the lowest free one; -1 when all are
// taken. The scan runs to the end before a free slot is used, because the finger may already sit
// in a higher one.
int SdlInput::AcquireFinger(SDL_TouchID touch, SDL_FingerID id) {
    int free = -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        const Finger& f = _fingers[static_cast<std::size_t>(i)];
        if (f.used && f.touch == touch && f.finger == id) return i;
        if (!f.used && free < 0) free = i;
    }
    if (free >= 0) _fingers[static_cast<std::size_t>(free)] = {true, touch, id};
    return free;
}

// Takes no slot, unlike AcquireFinger: a motion or lift of a finger that got none, or whose touch
// was cancelled, yields -1 and is dropped by Poll.
int SdlInput::FindFinger(SDL_TouchID touch, SDL_FingerID id) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Finger& f = _fingers[static_cast<std::size_t>(i)];
        if (f.used && f.touch == touch && f.finger == id) return i;
    }
    return -1;
}

// Frees the slots as well as reporting the cancel, so fingers still on the glass send nothing more
// until they come down again.
void SdlInput::CancelTouches(Input& input) {
    for (int i = 0; i < kMaxFingers; ++i) {
        Finger& f = _fingers[static_cast<std::size_t>(i)];
        if (!f.used) continue;
        f.used = false;
        InputEvent e{};
        e.kind = InputEvent::Kind::TouchCanceled;
        e.finger = i;
        input.Queue(e);
    }
}

bool SdlInput::Poll(Input& input) {
    bool running = true;
    Vec2 out = _window.OutputSize();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(_window.window(), &winW, &winH);
    // SDL gives the mouse in window units from the top left. With a 1280x720 window and a
    // 2560x1440 output, (320, 180) is doubled to (640, 360) and flipped to (640, 1080).
    auto mouseToScreen = [&](float x, float y) {
        float sx = winW > 0 ? out.x / static_cast<float>(winW) : 1.f;
        float sy = winH > 0 ? out.y / static_cast<float>(winH) : 1.f;
        return Vec2{x * sx, out.y - y * sy};
    };
    // SDL's finger positions are fractions of the window, so only the output size matters: (0.25,
    // 0.25) on 2560x1440 gives (640, 1080).
    auto fingerToScreen = [&](float x, float y) { return Vec2{x * out.x, (1.f - y) * out.y}; };
    // A touch screen or a fast mouse reports motion several times a frame, and the touch list takes
    // one change per finger and frame; a finger's motions are therefore merged into the last one
    // until another event of that finger, so that a steady drag never falls behind.
    std::array<bool, kMaxFingers> moved{};
    // Holds a position only while the slot's `moved` flag is set.
    std::array<Vec2, kMaxFingers> movedTo{};
    auto flushMove = [&](int slot) {
        auto i = static_cast<std::size_t>(slot);
        if (!moved[i]) return;
        moved[i] = false;
        InputEvent m{};
        m.kind = InputEvent::Kind::TouchMoved;
        m.finger = slot;
        m.position = movedTo[i];
        input.Queue(m);
    };
    auto queue = [&](InputEvent::Kind kind) { input.Queue(InputEvent{kind}); };
    // Held-back motions are dropped first, or the flush at the end of Poll would send a move after
    // the touch's cancel. Several losses can come in a row, as when the app goes to the
    // background; the flags keep the held button's release from being sent twice.
    auto lose = [&] {
        moved.fill(false);
        if (!_focusLost) CancelTouches(input);
        // The release of a button held while the focus went may never come: the press ends here.
        if (_pointerHeld) {
            InputEvent up{};
            up.kind = InputEvent::Kind::PointerUp;
            up.position = _pointerAt;
            input.Queue(up);
            _pointerHeld = false;
        }
        _focusLost = true;
        queue(InputEvent::Kind::FocusLost);
    };
    auto regain = [&] {
        _focusLost = false;
        queue(InputEvent::Kind::FocusGained);
    };

    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        InputEvent e{};
        switch (ev.type) {
        // The loop still drains the queue after a quit, so the events behind it reach `input` too.
        case SDL_QUIT: running = false; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            lose();
            queue(InputEvent::Kind::Minimised);
            break;
        // Mirrors the way out: there the focus goes before Minimised, here Restored comes before
        // the focus.
        case SDL_APP_DIDENTERFOREGROUND:
            queue(InputEvent::Kind::Restored);
            regain();
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: lose(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: regain(); break;
            // Hidden covers a window put away on another workspace, and a browser tab out of sight.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: queue(InputEvent::Kind::Minimised); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: queue(InputEvent::Kind::Restored); break;
            // The close button, Alt+F4, the window list: the app decides (SDL is told not to make a
            // quit of it).
            case SDL_WINDOWEVENT_CLOSE: queue(InputEvent::Kind::CloseRequested); break;
            // The position lambdas read these sizes by reference, so events later in the same
            // queue are already scaled to the new size.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                out = _window.OutputSize();
                SDL_GetWindowSize(_window.window(), &winW, &winH);
                break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            e.kind =
                ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
            e.position = mouseToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            // Remembered with the position so that losing the focus can end the press where the
            // pointer last was.
            _pointerHeld = ev.type == SDL_MOUSEBUTTONDOWN;
            _pointerAt = e.position;
            input.Queue(e);
            break;
        case SDL_MOUSEMOTION:
            // SDL marks motion it makes up from a touch with this id; counting it would keep the
            // mouse pointer shown while only fingers are in use.
            if (ev.motion.which != SDL_TOUCH_MOUSEID) _lastMouseMotion = SDL_GetTicks64();
            e.kind = InputEvent::Kind::PointerMove;
            e.position = mouseToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            _pointerAt = e.position;
            input.Queue(e);
            break;
        case SDL_FINGERDOWN: {
            int slot = AcquireFinger(ev.tfinger.touchId, ev.tfinger.fingerId);
            if (slot < 0) break; // more fingers than a child has
            e.kind = InputEvent::Kind::TouchBegan;
            e.finger = slot;
            e.position = fingerToScreen(ev.tfinger.x, ev.tfinger.y);
            input.Queue(e);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = FindFinger(ev.tfinger.touchId, ev.tfinger.fingerId);
            if (slot < 0) break;
            if (ev.type == SDL_FINGERMOTION) {
                moved[static_cast<std::size_t>(slot)] = true;
                movedTo[static_cast<std::size_t>(slot)] = fingerToScreen(ev.tfinger.x, ev.tfinger.y);
                break;
            }
            flushMove(slot); // the object under the finger follows it to the end before the drop
            e.kind = ev.type == SDL_FINGERUP ? InputEvent::Kind::TouchEnded : InputEvent::Kind::TouchMoved;
            e.finger = slot;
            e.position = fingerToScreen(ev.tfinger.x, ev.tfinger.y);
            // The slot is free for the next finger down, even within this call. Its merged motion
            // was flushed above, so the newcomer does not inherit it.
            if (ev.type == SDL_FINGERUP) _fingers[static_cast<std::size_t>(slot)].used = false;
            input.Queue(e);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A key held down gives one KeyDown, not a stream of them.
            if (ev.key.repeat) break;
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
                e.key = Key::Escape;
            else if (ev.key.keysym.sym == SDLK_F11)
                e.key = Key::F11;
            else
                break;
            e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            input.Queue(e);
            break;
        default: break;
        }
    }
    // Sends the last position of each finger that moved and has not lifted since; without it the
    // motion would be lost, as `moved` lasts only for this call.
    for (int slot = 0; slot < kMaxFingers; ++slot)
        flushMove(slot);
    return running;
}

} // namespace engine
