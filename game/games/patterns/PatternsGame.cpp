// Game 9, fruit patterns continued from the tree: what this folder adds to the game, in one place.
#include "Games.h"
#include "games/patterns/Game9Autoplayer.h"
#include "games/patterns/Game9Manager.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::patterns {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game9";
    entry.folder = "patterns";
    entry.summary = "fruit patterns continued from the tree";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game9Manager>("Game9Manager");
    };
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<Game9Autoplayer>(); };
    return entry;
}

} // namespace barnlark::games::patterns
