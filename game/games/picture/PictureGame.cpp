// Game 6, pictures dragged onto their outlines: what this folder adds to the game, in one place.
#include "Games.h"
#include "framework/autoplay/DragToTargetAutoplayer.h"
#include "games/picture/Game6Chick.h"
#include "games/picture/Game6Chicken.h"
#include "games/picture/Game6Manager.h"
#include "games/picture/PondAnimal.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::picture {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game6";
    entry.folder = "picture";
    entry.summary = "pictures dragged onto their outlines";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game6Manager>("Game6Manager");
        registry.Register<Game6Chick>("Game6Chick");
        registry.Register<Game6Chicken>("Game6Chicken");
        registry.Register<PondAnimal>("PondAnimal");
    };
    // A moment to look at the bubble, then a slow carry down to the shape.
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<DragToTargetAutoplayer>(0.8f, 1.2f); };
    return entry;
}

} // namespace barnlark::games::picture
