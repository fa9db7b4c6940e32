#pragma once
// The ways out of the game on a computer: the farm's door and the back key there, the window's close
// button (Alt+F4 and the like), and F11 from full screen to a window. In a window each acts at once, as
// it always did. While the game fills the screen it is a child's whole computer, so a grown-up is asked
// first: the scene's Check (the farm's birth-year gate) takes the request, and only its pass lets the
// game go. A scene without one (a game) sends the child home to the farm, whose gate then asks.
// F11 in a window goes full screen at once: that only keeps a child in.
//
// A logout or SIGTERM still ends the game at once; that path does not come here. The run's AppWide holds
// the guard and shows it the frame's events (the engine's onInput).
#include "engine/Engine.h"

#include <optional>
#include <utility>

namespace barnlark {

class LeaveGuard {
public:
    enum class Way { Quit, LeaveFullScreen };

    // What a scene offers to ask a grown-up: a component of that scene implements it.
    class Check {
    public:
        // Asks for `way`; the check calls Leave(way) when a grown-up passes.
        virtual void AskGrownUp(Way way) = 0;

    protected:
        ~Check() = default;
    };

    explicit LeaveGuard(engine::Engine& engine) : _engine(engine) {}
    LeaveGuard(const LeaveGuard&) = delete;
    LeaveGuard& operator=(const LeaveGuard&) = delete;

    static LeaveGuard& Of(const engine::Engine& engine);

    // Whether leaving asks a grown-up: while the game fills the screen.
    bool keptIn() const;
    // A way out was asked for.
    void Ask(Way way);
    // Lets the game go that way, without asking (a check that has been passed).
    void Leave(Way way);
    // The way asked for in a scene that could not ask, for the farm's check to ask; forgets it.
    std::optional<Way> TakePending() { return std::exchange(_pending, std::nullopt); }

    // Once a frame: the window's close and F11.
    void OnInput();

private:
    engine::Engine& _engine;
    std::optional<Way> _pending;
};

} // namespace barnlark
