/*
 * Keeps the tap-then-tap setting, read from the store on first use and cached from then on, and
 * finds or makes the scene's one TapHand. A failing store never reaches the caller: reading falls
 * back to off, and writing leaves the cached choice in force.
 */
#include "framework/TapToMove.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"

#include <memory>

namespace barnlark {

namespace {
constexpr const char* kKey = "tapToMove";
} // namespace

std::optional<bool> TapToMove::Parse(const std::string& text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

bool TapToMove::on() {
    if (!_on) {
        // Set before the read, so a missing or throwing store still leaves a value and is not
        // asked again.
        _on = false;
        try {
            if (auto stored = _engine.settings().Get(kKey)) _on = Parse(*stored).value_or(false);
        } catch (...) {
            // a store that cannot be read holds nothing
        }
    }
    return *_on;
}

void TapToMove::SetForRun(bool on) {
    _on = on;
}

void TapToMove::Choose(bool on) {
    _on = on;
    try {
        _engine.settings().Set(kKey, on ? "1" : "0"); // a failed write keeps the choice for this run
    } catch (...) {
    }
}

TapHand* TapHand::Of(engine::Scene& scene, bool make) {
    if (auto* hand = scene.FindFirst<TapHand>()) return hand;
    if (!make) return nullptr;
    auto hand = std::make_unique<TapHand>();
    // The plain pointer is taken first because the move into Attach leaves `hand` empty.
    TapHand* raw = hand.get();
    scene.CreateObject("TapHand")->Attach(std::move(hand));
    return raw;
}

} // namespace barnlark
