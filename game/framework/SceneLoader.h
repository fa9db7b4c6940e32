#pragma once
// Every change of scene passes through the short scene "Loading": the name of the scene wanted next
// is kept here, "Loading" opens, and its LoadingScreen takes the name and has the engine switch to
// that scene once its content is on hand. The name is the one piece of state that outlives the scene
// that set it.
#include <string>
#include <utility>

namespace engine {
class Engine;
}

namespace barnlark {

class SceneLoader {
public:
    SceneLoader() = delete;

    // Remembers the name, then replaces the current scene by "Loading". `fromDark`: the scene that asks
    // has faded the screen to black, so "Loading" stays dark and the next scene comes up out of the dark.
    static void ChangeScene(const std::string& sceneName, bool fromDark = false);
    static void ReturnToMainScreen(bool fromDark = false);
    // Reads and forgets the name: "World" when none was set, so a second call gives "World".
    static std::string GetSceneToLoad();

    // Whether the last change began on a dark screen; TakeDarkStart also forgets it, for the scene that
    // fades in from it.
    static bool screenIsDark() { return _fromDark; }
    static bool TakeDarkStart() { return std::exchange(_fromDark, false); }

    // A new run: no name yet, scene changes go to this engine.
    static void Reset(engine::Engine* engine);

    static constexpr const char* kMainScene = "World";
    static constexpr const char* kLoadingScene = "Loading";

private:
    static inline std::string _sceneToLoad;
    static inline bool _fromDark = false;
    static inline engine::Engine* _engine = nullptr;
};

} // namespace barnlark
