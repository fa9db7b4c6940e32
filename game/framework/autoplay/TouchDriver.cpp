/*
 * Turns queued taps, drags, waits and key presses into input events, spread over frames. The
 * public calls only append actions; Feed advances the one at the front by a single step per call
 * and removes it when done, so the next begins in a later call. Each action carries its own frame
 * count and elapsed time.
 */
#include "framework/autoplay/TouchDriver.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace barnlark {

using Kind = engine::InputEvent::Kind;

void TouchDriver::Tap(engine::Vec2 at) {
    _actions.push_back({Action::Kind::Tap, at, at});
}
void TouchDriver::Drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
    if (_tapsForDrags) {
        TapTap(from, to, seconds);
        return;
    }
    // The lower bound keeps the duration above zero, as Feed divides by it.
    _actions.push_back({Action::Kind::Drag, from, to, std::max(seconds, 0.05f)});
}
void TouchDriver::Drag(engine::Vec2 from, engine::Vec2 via, engine::Vec2 to, float seconds) {
    if (_tapsForDrags) {
        TapTap(from, to, seconds);
        return;
    }
    Action a{Action::Kind::Drag, from, to, std::max(seconds, 0.05f)};
    a.via = via;
    a.bends = true;
    _actions.push_back(a);
}
// The two taps take about as long as the drag, so that the game runs at a like pace.
void TouchDriver::TapTap(engine::Vec2 from, engine::Vec2 to, float seconds) {
    Tap(from);
    // A drag of 0.4 seconds waits 0.3 between the taps; one of 0.1 waits the minimum 0.05.
    Wait(std::max(seconds - 0.1f, 0.05f));
    Tap(to);
}
void TouchDriver::Wait(float seconds) {
    _actions.push_back({Action::Kind::Wait, {}, {}, seconds});
}
void TouchDriver::BackKey() {
    _actions.push_back({Action::Kind::Key});
}

void TouchDriver::Feed(engine::Engine& engine, float dt) {
    if (_actions.empty()) return;
    // This refers into the queue, so a branch must not touch it after pop_front.
    Action& a = _actions.front();
    auto send = [&](Kind kind, engine::Vec2 world) {
        const bool pointer =
            kind == Kind::PointerDown || kind == Kind::PointerUp || kind == Kind::PointerMove;
        // Touch events still go out; only their pointer twins are dropped.
        if (pointer && !_withPointer) return;
        engine::InputEvent e{kind};
        e.finger = _finger;
        e.position = engine.mainCamera().WorldToScreenPoint({world.x, world.y, 0});
        engine.input().Queue(e);
    };
    const int frame = a.frame++;
    switch (a.kind) {
    case Action::Kind::Tap:
        // Down in one frame, up two frames later: long enough for every reader of the touch list.
        if (frame == 0) {
            send(Kind::TouchBegan, a.from);
            send(Kind::PointerDown, a.from);
        } else if (frame == 2) {
            send(Kind::TouchEnded, a.from);
            send(Kind::PointerUp, a.from);
            _actions.pop_front();
        }
        break;
    case Action::Kind::Drag: {
        if (frame == 0) {
            send(Kind::TouchBegan, a.from);
            send(Kind::PointerDown, a.from);
            break;
        }
        a.elapsed += dt;
        // Capped at 1, so a long frame ends the drag on its target and not beyond it.
        float t = std::min(a.elapsed / a.seconds, 1.f);
        auto lerp = [](engine::Vec2 u, engine::Vec2 v, float k) {
            return engine::Vec2{u.x + (v.x - u.x) * k, u.y + (v.y - u.y) * k};
        };
        engine::Vec2 p = lerp(a.from, a.to, t);
        if (a.bends) {
            const float first = std::hypot(a.via.x - a.from.x, a.via.y - a.from.y);
            const float second = std::hypot(a.to.x - a.via.x, a.to.y - a.via.y);
            // The distance covered along both legs. With legs of 3 and 1, t = 0.75 gives 3, the
            // bend itself, and t = 0.875 gives 3.5, halfway along the second leg.
            const float at = t * (first + second);
            // A leg of zero length is never divided by: an empty first leg is skipped, an empty
            // second one yields the end point.
            p = at <= first && first > 0 ? lerp(a.from, a.via, at / first)
                                         : lerp(a.via, a.to, second > 0 ? (at - first) / second : 1.f);
        }
        send(Kind::TouchMoved, p);
        send(Kind::PointerMove, p);
        if (t >= 1.f) {
            // One more frame at rest over the target before letting go.
            a.kind = Action::Kind::Tap;
            // The drag becomes a tap already at its release frame, so the next call sends the
            // touch's end at the target and removes the action.
            a.from = a.to;
            a.frame = 2;
        }
        break;
    }
    case Action::Kind::Wait:
        a.elapsed += dt;
        // Even a wait of zero takes up one call.
        if (a.elapsed >= a.seconds) _actions.pop_front();
        break;
    case Action::Kind::Key: {
        // The key goes down in the first call and up in the second, so the two never share a
        // frame.
        engine::InputEvent e{frame == 0 ? Kind::KeyDown : Kind::KeyUp};
        e.key = engine::Key::Escape;
        engine.input().Queue(e);
        if (frame > 0) _actions.pop_front();
        break;
    }
    }
}

} // namespace barnlark
