#include "framework/LeaveGuard.h"

#include "AppWide.h"
#include "framework/SceneLoader.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Trace.h"


namespace barnlark {

LeaveGuard& LeaveGuard::Of(const engine::Engine& engine) {
    return AppWide::Of(engine).leaveGuard();
}

bool LeaveGuard::keptIn() const {
    return _engine.backend().fullScreen();
}

void LeaveGuard::Ask(Way way) {
    if (!keptIn()) {
        // A window: the door and the close button quit at once; there is no full screen to leave.
        if (way == Way::Quit) Leave(way);
        return;
    }
    engine::Scene* scene = _engine.activeScene();
    if (Check* check = scene ? scene->FindFirst<Check>() : nullptr) {
        check->AskGrownUp(way);
        return;
    }
    _pending = way;
    SceneLoader::Of(_engine).ReturnToMainScreen();
}

void LeaveGuard::Leave(Way way) {
    _pending.reset();
    if (way == Way::Quit) {
        _engine.platform().Quit();
        return;
    }
    _engine.backend().SetFullScreen(false);
    if (!_engine.backend().fullScreen()) _engine.trace().Event("fullscreen off");
}

void LeaveGuard::OnInput() {
    const engine::Input& input = _engine.input();
    if (input.closeRequested()) Ask(Way::Quit);
    if (input.GetKeyDown(engine::Key::F11)) {
        if (keptIn()) {
            Ask(Way::LeaveFullScreen);
        } else {
            // Where the backend cannot (a browser's page owns full screen), nothing changes.
            _engine.backend().SetFullScreen(true);
            if (_engine.backend().fullScreen()) _engine.trace().Event("fullscreen on");
        }
    }
}

} // namespace barnlark
