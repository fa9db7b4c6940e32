#pragma once
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position; // screen pixels, origin bottom-left, y up
    TouchPhase phase = TouchPhase::Began;
};

// The keys the app listens to: Escape (the phone's back key arrives as it too) and F11, the desktop's
// key for full screen. Every other key is dropped by the backend.
enum class Key : std::uint8_t { Escape, F11, Count };

// What a backend or an input script reports; positions in screen pixels (origin bottom-left). The
// window's own events come the same way: its close button (or Alt+F4) asked to close it, it lost or
// got the focus, it was minimised (or hidden) or came back.
struct InputEvent {
    enum class Kind : std::uint8_t {
        TouchBegan,
        TouchMoved,
        TouchStationary,
        TouchEnded,
        TouchCanceled,
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        CloseRequested,
        FocusLost,
        FocusGained,
        Minimised,
        Restored
    };
    Kind kind;
    int finger = 0;
    Vec2 position{};
    Key key = Key::Escape;
};

// The touch list, the pointer and the keys, as seen by the components during one frame.
// Events are applied at the start of a frame; a touch changes phase at most once per frame (so a
// touch that begins and ends between two frames is seen as began, then ended), and so does a key or
// the pointer button.
class Input {
public:
    int touchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches[static_cast<std::size_t>(index)]; }
    // The touch of that finger, or nullptr when it is not on the glass.
    const Touch* FindTouch(int finger) const;
    Vec2 mousePosition() const { return _mouse; }
    bool mouseHeld() const { return _mouseHeld; }
    bool pressBeganThisFrame() const { return _pressBegan; }
    bool pressEndedThisFrame() const { return _pressEnded; }
    bool GetKey(Key k) const { return _keys[static_cast<std::size_t>(k)]; }
    bool GetKeyDown(Key k) const { return _keysDown[static_cast<std::size_t>(k)]; }
    // The window's close was asked for in this frame (its close button, Alt+F4, the window list).
    bool closeRequested() const { return _closeRequested; }
    // Whether the window has the focus and is shown; both hold until a backend says otherwise.
    bool focused() const { return _focused; }
    bool minimised() const { return _minimised; }
    // The focus came back in this frame after it had been lost (also when both happened since the
    // last frame).
    bool focusRegained() const { return _focusRegained; }

    void Queue(const InputEvent& e) { _queue.push_back(e); }
    // Applies queued events for the new frame.
    void BeginFrame();
    void Clear();

private:
    Touch* TouchOf(int finger);
    std::vector<Touch> _touches;
    // Two lists that trade places every frame, so that a steady stream of events (a drag) never
    // allocates.
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _work;
    Vec2 _mouse;
    bool _mouseHeld = false, _pressBegan = false, _pressEnded = false;
    bool _closeRequested = false, _focused = true, _minimised = false, _focusRegained = false;
    bool _focusWasLost = false;
    std::array<bool, static_cast<std::size_t>(Key::Count)> _keys{}, _keysDown{};
};

} // namespace engine
