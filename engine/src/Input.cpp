/*
 * Turns queued input events into the state that holds for one frame: touches, mouse, keys and
 * window flags. BeginFrame first clears what lasted a single frame, then applies the queue in
 * order. An event that would change the same finger, button or key a second time goes back into
 * the queue, so a press and release that arrive together show up in two successive frames.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

Touch* Input::TouchOf(int finger) {
    for (Touch& t : _touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

const Touch* Input::FindTouch(int finger) const {
    for (const Touch& t : _touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    // Touches that ended last frame are gone; the others rest unless an event moves them.
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   _touches.end());
    for (Touch& t : _touches)
        t.phase = TouchPhase::Stationary;
    _pressBegan = _pressEnded = false;
    _keysDown.fill(false);
    _closeRequested = _focusRegained = false;

    // One phase change per finger, key and button per frame; later events wait for later frames.
    _work.swap(_queue);
    // The swap leaves _queue with the old, emptied buffer. Events held back below go into it first
    // and so stay ahead of whatever arrives later.
    _queue.clear();
    std::uint32_t changedFingers = 0;
    bool buttonChanged = false;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyChanged{};
    for (const InputEvent& e : _work) {
        using K = InputEvent::Kind;
        switch (e.kind) {
        case K::TouchBegan:
        case K::TouchMoved:
        case K::TouchStationary:
        case K::TouchEnded:
        case K::TouchCanceled: {
            std::uint32_t bit = 1u << (static_cast<unsigned>(e.finger) & 31u);
            // The bit stays set for the rest of the frame, so once one event of a finger is held
            // back, its later ones are too and their order is kept. Ids that differ by 32, such as
            // 1 and 33, share a bit and wait for each other.
            if (changedFingers & bit) {
                _queue.push_back(e);
                break;
            }
            Touch* t = TouchOf(e.finger);
            if (e.kind == K::TouchBegan) {
                // A second Began for a listed finger counts as a move, so a finger is never listed
                // twice.
                if (t) {
                    t->position = e.position;
                    t->phase = TouchPhase::Moved;
                } else {
                    _touches.push_back(Touch{e.finger, e.position, TouchPhase::Began});
                }
            } else if (t) {
                t->position = e.position;
                t->phase = e.kind == K::TouchMoved      ? TouchPhase::Moved
                           : e.kind == K::TouchEnded    ? TouchPhase::Ended
                           : e.kind == K::TouchCanceled ? TouchPhase::Canceled
                                                        : TouchPhase::Stationary;
            }
            changedFingers |= bit;
            break;
        }
        case K::PointerMove: _mouse = e.position; break;
        case K::PointerDown:
        case K::PointerUp:
            if (buttonChanged) {
                _queue.push_back(e);
                break;
            }
            _mouse = e.position;
            // A press while held, or a release while up, doesn't use up the frame's one change.
            if (e.kind == K::PointerDown && !_mouseHeld) {
                _mouseHeld = _pressBegan = true;
                buttonChanged = true;
            } else if (e.kind == K::PointerUp && _mouseHeld) {
                _mouseHeld = false;
                _pressEnded = true;
                buttonChanged = true;
            }
            break;
        case K::KeyDown:
        case K::KeyUp: {
            auto k = static_cast<std::size_t>(e.key);
            if (keyChanged[k]) {
                _queue.push_back(e);
                break;
            }
            bool down = e.kind == K::KeyDown;
            // Down, up, down in one batch takes three frames, and _keysDown is set in the first
            // and third. A repeated down on a held key doesn't set it.
            if (down && !_keys[k]) _keysDown[k] = true;
            _keys[k] = down;
            keyChanged[k] = true;
            break;
        }
        // The window's events are never held back: a frame takes all of them, in order.
        case K::CloseRequested: _closeRequested = true; break;
        case K::FocusLost:
            _focused = false;
            _focusWasLost = true;
            break;
        case K::FocusGained:
            _focused = true;
            // _focusWasLost carries over between frames, so a gain without an earlier loss isn't
            // reported as regained.
            if (_focusWasLost) _focusRegained = true;
            _focusWasLost = false;
            break;
        case K::Minimised: _minimised = true; break;
        case K::Restored: _minimised = false; break;
        }
    }
    _work.clear();
    // Touches are listed in the order they began, so index 0 is the first finger down.
}

void Input::Clear() {
    _touches.clear();
    _queue.clear();
    _work.clear();
    _mouseHeld = _pressBegan = _pressEnded = false;
    _keys.fill(false);
    _keysDown.fill(false);
    _closeRequested = _focusRegained = _focusWasLost = _minimised = false;
    _focused = true;
}

} // namespace engine
