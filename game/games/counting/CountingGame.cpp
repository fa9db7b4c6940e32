// Game 8, counting toys for the chicks: what this folder adds to the game, in one place.
#include "Games.h"
#include "games/counting/Chick8.h"
#include "games/counting/Chick8Manager.h"
#include "games/counting/Game8Autoplayer.h"
#include "games/counting/Game8Manager.h"
#include "games/counting/ToyManager.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::counting {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game8";
    entry.folder = "counting";
    entry.summary = "counting toys for the chicks";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game8Manager>("Game8Manager");
        registry.Register<Chick8Manager>("Chick8Manager");
        registry.Register<Chick8>("Chick8");
        registry.Register<ToyManager>("ToyManager");
    };
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<Game8Autoplayer>(); };
    return entry;
}

} // namespace barnlark::games::counting
