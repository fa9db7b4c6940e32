#include "framework/LoadingScreen.h"

#include "framework/SceneLoader.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"

namespace barnlark {

void LoadingScreen::OnStart() {
    // Before the first drawing of this scene: start steps come first in a frame.
    SceneLoader& loader = SceneLoader::Of(engine());
    if (darkCover) darkCover->SetActive(loader.screenIsDark());
    _sceneToLoad = loader.GetSceneToLoad();
    // A name that no scene carries would leave the child on this screen for good: go home instead.
    if (_sceneToLoad != SceneLoader::kMainScene && !engine().content().HasScene(_sceneToLoad)) {
        engine::LogWarning("no scene named \"%s\"; loading \"%s\" instead", _sceneToLoad.c_str(),
                           SceneLoader::kMainScene);
        _sceneToLoad = SceneLoader::kMainScene;
    }
    // The voices of the language are not waited for; a fetch of them that failed starts again here.
    GlobalSettings::Of(engine()).PrepareVoices();
    StartSequence(WaitForContentThenSwitch());
}

engine::Sequence LoadingScreen::WaitForContentThenSwitch() {
    using State = engine::Platform::ContentState;
    // Content still on its way keeps this screen up; content that cannot come sends the child home.
    for (State state; (state = engine().platform().PrepareScene(_sceneToLoad)) != State::Ready;) {
        if (state == State::Failed) {
            if (_sceneToLoad == SceneLoader::kMainScene) break;
            engine::LogWarning("the content of \"%s\" could not be fetched; loading \"%s\" instead",
                               _sceneToLoad.c_str(), SceneLoader::kMainScene);
            _sceneToLoad = SceneLoader::kMainScene;
            continue;
        }
        co_await engine::NextFrame();
    }
    auto load = engine().LoadSceneAndWatch(_sceneToLoad);
    // Tested first in the frame of the request; the switch at the next frame's start ends this scene.
    while (!load->isDone)
        co_await engine::NextFrame();
}

} // namespace barnlark
