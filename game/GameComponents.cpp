/*
 * Gathers the component registration of the engine and the game folders into one call, and resets
 * the state that outlives a scene. Both belong before the first scene is loaded: the loader needs
 * the registered types, and AudioManager reads the music volume from GlobalSettings while it is
 * being created.
 */
#include "GameComponents.h"

#include "audio/GlobalAudio.h"
#include "framework/SceneLoader.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"

namespace barnlark {

// Declared here instead of in a header per folder. A new folder needs its declaration here and its
// call below; without the call, its types stay unknown to the registry.
void RegisterLanguagesComponents(engine::ComponentRegistry& registry);
void RegisterAudioComponents(engine::ComponentRegistry& registry);
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);
void RegisterWorldComponents(engine::ComponentRegistry& registry);
void RegisterGateComponents(engine::ComponentRegistry& registry);
void RegisterGame1Components(engine::ComponentRegistry& registry);
void RegisterGame2Components(engine::ComponentRegistry& registry);
void RegisterGame3Components(engine::ComponentRegistry& registry);
void RegisterGame4Components(engine::ComponentRegistry& registry);
void RegisterGame5Components(engine::ComponentRegistry& registry);
void RegisterGame6Components(engine::ComponentRegistry& registry);
void RegisterGame7Components(engine::ComponentRegistry& registry);
void RegisterGame8Components(engine::ComponentRegistry& registry);
void RegisterGame9Components(engine::ComponentRegistry& registry);
void RegisterGame10Components(engine::ComponentRegistry& registry);

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    RegisterLanguagesComponents(registry);
    RegisterAudioComponents(registry);
    RegisterFrameworkComponents(registry);
    RegisterWorldComponents(registry);
    RegisterGateComponents(registry);
    RegisterGame1Components(registry);
    RegisterGame2Components(registry);
    RegisterGame3Components(registry);
    RegisterGame4Components(registry);
    RegisterGame5Components(registry);
    RegisterGame6Components(registry);
    RegisterGame7Components(registry);
    RegisterGame8Components(registry);
    RegisterGame9Components(registry);
    RegisterGame10Components(registry);
}

} // namespace barnlark

namespace barnlark {

// GlobalSettings and SceneLoader receive pointers into this engine, so a test that builds another
// engine must call this again before using them.
void ResetAppWideState(engine::Engine& engine) {
    // Each app-wide holder adds its reset here.
    GlobalSettings::Reset(&engine.settings(), &engine.platform());
    GlobalAudio::Reset();
    SceneLoader::Reset(&engine);
}

} // namespace barnlark
