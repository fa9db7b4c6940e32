#pragma once
// Every change of scene passes through the short scene "Loading": the name of the scene wanted next
// is kept here, "Loading" opens, and its LoadingScreen takes the name and loads that scene in the
// background. The name is the one piece of state that outlives the scene that set it.
#include <string>

namespace engine {
class Engine;
}

namespace barnlark {

class SceneLoader {
public:
    SceneLoader() = delete;

    // Remembers the name, then replaces the current scene by "Loading".
    static void ChangeScene(const std::string& sceneName);
    static void ReturnToMainScreen();
    // Reads and forgets the name: "World" when none was set, so a second call gives "World".
    static std::string GetSceneToLoad();

    // A new run: no name yet, scene changes go to this engine.
    static void Reset(engine::Engine* engine);

    static constexpr const char* kMainScene = "World";
    static constexpr const char* kLoadingScene = "Loading";

private:
    static inline std::string _sceneToLoad;
    static inline engine::Engine* _engine = nullptr;
};

} // namespace barnlark
