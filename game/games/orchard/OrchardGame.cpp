// Game 7, the walking chicken eats apples of the called colour: what this folder adds to the game, in one place.
#include "Games.h"
#include "games/orchard/AppleManager.h"
#include "games/orchard/ChickManager.h"
#include "games/orchard/CustomCollider.h"
#include "games/orchard/Game7Autoplayer.h"
#include "games/orchard/Game7Egg.h"
#include "games/orchard/Game7Manager.h"
#include "games/orchard/ParallaxLayer.h"
#include "games/orchard/ParallaxRunner.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::orchard {

// Describes the game to the rest of the program as data and two factories. The lambdas capture
// nothing, so they can be called long after this function has returned.
GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game7";
    entry.folder = "orchard";
    entry.summary = "the walking chicken eats apples of the called colour";
    // These strings are the type names that scene content uses, as in the "type" key of a
    // ParallaxRunner; changing one here means changing the content too.
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game7Manager>("Game7Manager");
        registry.Register<AppleManager>("AppleManager");
        registry.Register<ChickManager>("ChickManager");
        registry.Register<ParallaxRunner>("ParallaxRunner");
        registry.Register<ParallaxLayer>("ParallaxLayer");
        registry.Register<Game7Egg>("Game7Egg");
        registry.Register<CustomCollider>("CustomCollider");
    };
    // Each call makes a new player, and the caller owns it.
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<Game7Autoplayer>(); };
    return entry;
}

} // namespace barnlark::games::orchard
