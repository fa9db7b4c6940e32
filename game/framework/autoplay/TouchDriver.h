#pragma once
#include "engine/Math.h"

#include <deque>

namespace engine {
class Engine;
}

namespace barnlark {

// Synthetic fingers for the autoplayer: taps, drags, waits and the back key, turned into the same
// input events a screen would deliver (a touch and a pointer press together, as on a phone).
// Positions are world points of the active scene's camera at the moment they are delivered.
class TouchDriver {
public:
    // The finger that plays, and whether the screen also reports it as the pointer. A phone does so
    // for the first finger down only: a finger that plays while a palm rests comes as a touch alone.
    void SetHand(int finger, bool withPointer) {
        _finger = finger;
        _withPointer = withPointer;
    }

    // With tap-then-tap on, a drag is played as a tap on its start and a tap on its end.
    void SetTapsForDrags(bool taps) { _tapsForDrags = taps; }

    void Tap(engine::Vec2 at);
    void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.4f);
    // A drag that bends once at `via`, at an even pace along both legs, without lifting the finger.
    void Drag(engine::Vec2 from, engine::Vec2 via, engine::Vec2 to, float seconds);
    void Wait(float seconds);
    void BackKey();

    bool busy() const { return !_actions.empty(); }
    void Clear() { _actions.clear(); }
    // Delivers this frame's events; call once per frame before the engine steps.
    void Feed(engine::Engine& engine, float dt);

private:
    void TapTap(engine::Vec2 from, engine::Vec2 to, float seconds);

    struct Action {
        enum class Kind { Tap, Drag, Wait, Key } kind;
        engine::Vec2 from, to;
        float seconds = 0;
        float elapsed = 0;
        int frame = 0;
        // A drag that bends passes through `via` on its way.
        engine::Vec2 via{};
        bool bends = false;
    };
    std::deque<Action> _actions;
    int _finger = 0;
    bool _withPointer = true;
    bool _tapsForDrags = false;
};

} // namespace barnlark
