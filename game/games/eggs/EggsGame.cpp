// Game 1, eggs into the nests of their colours: what this folder adds to the game, in one place.
#include "Games.h"
#include "games/eggs/Egg.h"
#include "games/eggs/Game1Audio.h"
#include "games/eggs/Game1Autoplayer.h"
#include "games/eggs/GameManager.h"
#include "games/eggs/Nest.h"
#include "games/eggs/NestTarget.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::eggs {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game1";
    entry.folder = "eggs";
    entry.summary = "eggs into the nests of their colours";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<GameManager>("GameManager");
        registry.Register<Egg>("Egg");
        registry.Register<Nest>("Nest");
        registry.Register<NestTarget>("NestTarget");
        registry.Register<Game1Audio>("Game1Audio");
    };
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<Game1Autoplayer>(); };
    return entry;
}

} // namespace barnlark::games::eggs
