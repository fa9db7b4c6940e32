/*
 * Stores the wanted scene's name and the dark flag before asking the engine for the loading scene,
 * so both are in place when that scene reads them.
 */
#include "framework/SceneLoader.h"

#include "engine/Engine.h"

#include <utility>

namespace barnlark {

void SceneLoader::ChangeScene(const std::string& sceneName, bool fromDark) {
    _sceneToLoad = sceneName;
    _fromDark = fromDark;
    _engine.LoadScene(kLoadingScene);
}

void SceneLoader::ReturnToMainScreen(bool fromDark) {
    ChangeScene(kMainScene, fromDark);
}

std::string SceneLoader::GetSceneToLoad() {
    // Emptying the stored name here is what makes a second call fall back to the main scene.
    std::string name = std::exchange(_sceneToLoad, std::string());
    return name.empty() ? std::string(kMainScene) : name;
}

} // namespace barnlark
