#include "Autoplayer.h"
#include "DragToTargetAutoplayer.h"
#include "Game1Autoplayer.h"
#include "Game2Autoplayer.h"
#include "Game3Autoplayer.h"
#include "Game4Autoplayer.h"
#include "Game5Autoplayer.h"
#include "Game7Autoplayer.h"
#include "Game8Autoplayer.h"
#include "Game9Autoplayer.h"

#include <functional>
#include <map>

namespace barnlark::app {

namespace {

using Factory = std::function<std::unique_ptr<Autoplayer>()>;

// Scene name → player. A game whose player is missing here is left to play itself.
const std::map<std::string, Factory>& Players() {
    static const std::map<std::string, Factory> players = {
        {"Game1", [] { return std::make_unique<Game1Autoplayer>(); }},
        {"Game2", [] { return std::make_unique<Game2Autoplayer>(); }},
        {"Game3", [] { return std::make_unique<Game3Autoplayer>(); }},
        {"Game4", [] { return std::make_unique<Game4Autoplayer>(); }},
        {"Game5", [] { return std::make_unique<Game5Autoplayer>(); }},
        // A moment to look at the bubble, then a slow carry down to the shape.
        {"Game6", [] { return std::make_unique<DragToTargetAutoplayer>(0.8f, 1.2f); }},
        {"Game7", [] { return std::make_unique<Game7Autoplayer>(); }},
        {"Game8", [] { return std::make_unique<Game8Autoplayer>(); }},
        {"Game9", [] { return std::make_unique<Game9Autoplayer>(); }},
        // A moment to look at the copies, then a slow carry up to the chick.
        {"Game10", [] { return std::make_unique<DragToTargetAutoplayer>(0.5f, 1.0f); }},
    };
    return players;
}

} // namespace

std::unique_ptr<Autoplayer> MakeAutoplayer(const std::string& sceneName) {
    auto it = Players().find(sceneName);
    return it == Players().end() ? nullptr : it->second();
}

} // namespace barnlark::app
