#include "AppWide.h"

#include "framework/SceneLoader.h"
#include "gate/Analytics.h"
#include "languages/GlobalSettings.h"

namespace barnlark {

AppWide::AppWide(engine::Engine& engine)
    : _engine(engine), _sceneLoader(std::make_unique<SceneLoader>(engine)),
      _settings(std::make_unique<GlobalSettings>(&engine.settings(), &engine.platform())) {
    _engine.SetAppObject(this);
}

AppWide::~AppWide() {
    // A newer run's object may have taken the engine already.
    if (_engine.appObject<AppWide>() == this) _engine.SetAppObject<AppWide>(nullptr);
}

void AppWide::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    _analytics = std::move(analytics);
}

} // namespace barnlark
