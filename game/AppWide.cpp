#include "AppWide.h"

#include "framework/LeaveGuard.h"
#include "framework/SceneLoader.h"
#include "gate/Analytics.h"
#include "gate/GateRest.h"
#include "languages/GlobalSettings.h"

#include <string>
#include <vector>

namespace barnlark {

namespace {
// Where the game's pictures sort, back to front; content names them in a sprite's or label's "layer".
const std::vector<std::string> kSortingLayers = {"Background", "Default", "Foreground", "UI"};
// Sprites of a layer that is none of these sort with the middle of the picture.
constexpr const char* kUnnamedLayer = "Default";
} // namespace

AppWide::AppWide(engine::Engine& engine)
    : _engine(engine), _sceneLoader(std::make_unique<SceneLoader>(engine)),
      _settings(std::make_unique<GlobalSettings>(&engine.settings(), &engine.platform())),
      _leaveGuard(std::make_unique<LeaveGuard>(engine)), _gateRest(std::make_unique<GateRest>(engine)) {
    _engine.SetAppObject(this);
    _engine.onInput = [this] { _leaveGuard->OnInput(); };
    _engine.SetSortingLayers(kSortingLayers, kUnnamedLayer);
    // A scene that cannot be loaded sends the child home.
    _engine.SetFallbackScene(SceneLoader::kMainScene);
}

AppWide::~AppWide() {
    // A newer run's object may have taken the engine already.
    if (_engine.appObject<AppWide>() != this) return;
    _engine.SetAppObject<AppWide>(nullptr);
    _engine.onInput = nullptr;
}

void AppWide::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    _analytics = std::move(analytics);
}

} // namespace barnlark
