// Game 5, fruit of three sizes into the juicer: what this folder adds to the game, in one place.
#include "Games.h"
#include "games/juice/Fruit.h"
#include "games/juice/FruitManager.h"
#include "games/juice/Game5Autoplayer.h"
#include "games/juice/Game5Manager.h"
#include "games/juice/GlassManager.h"
#include "games/juice/JuicerManager.h"

#include "engine/Registry.h"

#include <memory>

namespace barnlark::games::juice {

GameEntry Entry() {
    GameEntry entry;
    entry.scene = "Game5";
    entry.folder = "juice";
    entry.summary = "fruit of three sizes into the juicer";
    entry.registerComponents = [](engine::ComponentRegistry& registry) {
        registry.Register<Game5Manager>("Game5Manager");
        registry.Register<FruitManager>("FruitManager");
        registry.Register<Fruit>("Fruit");
        registry.Register<JuicerManager>("JuicerManager");
        registry.Register<GlassManager>("GlassManager");
    };
    entry.makeAutoplayer = []() -> std::unique_ptr<Autoplayer> { return std::make_unique<Game5Autoplayer>(); };
    return entry;
}

} // namespace barnlark::games::juice
