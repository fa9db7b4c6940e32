// Game 2, balloons of the called colour, beans and flowers: what this folder adds to the game, in one place.
#include "Games.h"
#include "games/garden/Game2Autoplayer.h"
#include "games/garden/Game2Manager.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::garden {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game2";
    entry.folder = "garden";
    entry.summary = "balloons of the called colour, beans and flowers";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game2Manager>("Game2Manager");
    };
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<Game2Autoplayer>(); };
    return entry;
}

} // namespace barnlark::games::garden
