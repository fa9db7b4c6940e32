// Game 10, big, middle and small things to the chick of their size: what this folder adds to the game, in one place.
#include "Games.h"
#include "framework/autoplay/DragToTargetAutoplayer.h"
#include "games/sizes/Game10Manager.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::sizes {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game10";
    entry.folder = "sizes";
    entry.summary = "big, middle and small things to the chick of their size";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game10Manager>("Game10Manager");
    };
    // A moment to look at the copies, then a slow carry up to the chick.
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<DragToTargetAutoplayer>(0.5f, 1.0f); };
    return entry;
}

} // namespace barnlark::games::sizes
