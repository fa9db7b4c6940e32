// Game 3, the memory game of chicks with pictures: what this folder adds to the game, in one place.
#include "Games.h"
#include "games/memory/Chick.h"
#include "games/memory/Game3Autoplayer.h"
#include "games/memory/Game3Manager.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::memory {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game3";
    entry.folder = "memory";
    entry.summary = "the memory game of chicks with pictures";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game3Manager>("Game3Manager");
        registry.Register<Chick>("Chick");
    };
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<Game3Autoplayer>(); };
    return entry;
}

} // namespace barnlark::games::memory
