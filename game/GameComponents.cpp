/*
 * Gathers the component types of the engine, the shared folders and each listed game into one
 * registry, and picks a scene's built-in player by walking the same game list.
 */
#include "GameComponents.h"
#include "Games.h"

#include "framework/autoplay/Autoplayer.h"

namespace barnlark {

void RegisterLanguagesComponents(engine::ComponentRegistry& registry);
void RegisterAudioComponents(engine::ComponentRegistry& registry);
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);
void RegisterWorldComponents(engine::ComponentRegistry& registry);
void RegisterGateComponents(engine::ComponentRegistry& registry);

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    RegisterLanguagesComponents(registry);
    RegisterAudioComponents(registry);
    RegisterFrameworkComponents(registry);
    RegisterWorldComponents(registry);
    RegisterGateComponents(registry);
    for (const GameEntry& game : Games())
        game.registerComponents(registry);
}

std::unique_ptr<Autoplayer> MakeAutoplayer(const std::string& sceneName) {
    // An entry for this scene without a player is passed over, so a later entry naming the same
    // scene can still supply one.
    for (const GameEntry& game : Games())
        if (sceneName == game.scene && game.makeAutoplayer) return game.makeAutoplayer();
    return nullptr;
}

} // namespace barnlark
