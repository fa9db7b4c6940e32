#pragma once
// Every change of scene passes through the short scene "Loading": the name of the scene wanted next
// is kept here, "Loading" opens, and its LoadingScreen takes the name and has the engine switch to
// that scene once its content is on hand. The name is the one piece of state that outlives the scene
// that set it; the run's AppWide holds it (see AppWide.h).
#include "AppWide.h"

#include <string>
#include <utility>

namespace engine {
class Engine;
}

namespace barnlark {

class SceneLoader {
public:
    // No name yet; scene changes go to this engine.
    explicit SceneLoader(engine::Engine& engine) : _engine(engine) {}
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // The one of the run this engine belongs to.
    static SceneLoader& Of(const engine::Engine& engine) { return AppWide::Of(engine).sceneLoader(); }

    // Remembers the name, then replaces the current scene by "Loading". `fromDark`: the scene that asks
    // has faded the screen to black, so "Loading" stays dark and the next scene comes up out of the dark.
    void ChangeScene(const std::string& sceneName, bool fromDark = false);
    void ReturnToMainScreen(bool fromDark = false);
    // Reads and forgets the name: "World" when none was set, so a second call gives "World".
    std::string GetSceneToLoad();

    // Whether the last change began on a dark screen; TakeDarkStart also forgets it, for the scene that
    // fades in from it.
    bool screenIsDark() const { return _fromDark; }
    bool TakeDarkStart() { return std::exchange(_fromDark, false); }

    // The home scene: the farm, where the app starts and every game returns.
    static constexpr const char* kMainScene = "World";
    static constexpr const char* kLoadingScene = "Loading";

private:
    engine::Engine& _engine;
    std::string _sceneToLoad;
    bool _fromDark = false;
};

} // namespace barnlark
