#pragma once
// Tap-then-tap for hands that cannot yet hold a drag. With it on, a tap on a piece lifts it (it grows a
// little and wobbles), a tap on a place moves it there as if it had been dragged and dropped there, and
// a tap on nothing or on the same piece puts it back; dragging works as before (see Droppable). A
// grown-up turns it on behind the gate in the corner; it is kept in the settings store under
// "tapToMove" ("1" on, "0" off; anything else reads as off). The command line may turn it on for a run.
// The run's AppWide holds it.
#include "AppWide.h"

#include "engine/Component.h"
#include "engine/Fields.h"

#include <optional>
#include <string>

namespace barnlark {

class Droppable;

class TapToMove {
public:
    explicit TapToMove(engine::Engine& engine) : _engine(engine) {}
    TapToMove(const TapToMove&) = delete;
    TapToMove& operator=(const TapToMove&) = delete;

    static TapToMove& Of(const engine::Engine& engine) { return AppWide::Of(engine).tapToMove(); }

    // The store is read on first use.
    bool on();
    // For this run only, not stored (the command line).
    void SetForRun(bool on);
    // The corner's choice, stored.
    void Choose(bool on);

    // "1" on, "0" off; nothing for anything else.
    static std::optional<bool> Parse(const std::string& text);

private:
    engine::Engine& _engine;
    std::optional<bool> _on;
};

// The piece a tap has lifted in a scene: one at a time. Made in the scene by the first tap that lifts a
// piece, so that a scene ends with its lifted piece and a piece never outlives its scene in a hand.
class TapHand : public engine::Component {
public:
    Droppable* lifted = nullptr;

    static void Describe(engine::FieldSet<TapHand>& /*f*/) {}
    // The scene's hand, made when `make` and there is none yet.
    static TapHand* Of(engine::Scene& scene, bool make);
};

} // namespace barnlark
