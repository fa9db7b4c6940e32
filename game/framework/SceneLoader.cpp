/*
 * Hands the next scene's name and the dark mark from one scene to the next through static state.
 */
#include "framework/SceneLoader.h"

#include "engine/Engine.h"

#include <utility>

namespace barnlark {

void SceneLoader::Reset(engine::Engine* engine) {
    _engine = engine;
    _sceneToLoad.clear();
    _fromDark = false;
}

void SceneLoader::ChangeScene(const std::string& sceneName, bool fromDark) {
    // Both values are stored before the load is requested, because the loading screen reads them
    // when it starts.
    _sceneToLoad = sceneName;
    _fromDark = fromDark;
    if (_engine) _engine->LoadScene(kLoadingScene);
}

void SceneLoader::ReturnToMainScreen(bool fromDark) {
    ChangeScene(kMainScene, fromDark);
}

std::string SceneLoader::GetSceneToLoad() {
    std::string name = std::exchange(_sceneToLoad, std::string());
    return name.empty() ? std::string(kMainScene) : name;
}

} // namespace barnlark
