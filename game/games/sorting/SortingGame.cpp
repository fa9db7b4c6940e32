// Game 4, sorting fallen things into their containers: what this folder adds to the game, in one place.
#include "Games.h"
#include "games/sorting/Containers.h"
#include "games/sorting/Game4Autoplayer.h"
#include "games/sorting/Game4Manager.h"
#include "games/sorting/Item.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::sorting {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game4";
    entry.folder = "sorting";
    entry.summary = "sorting fallen things into their containers";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game4Manager>("Game4Manager");
        registry.Register<Containers>("Containers");
        registry.Register<Item>("Item");
    };
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<Game4Autoplayer>(); };
    return entry;
}

} // namespace barnlark::games::sorting
