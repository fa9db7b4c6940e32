#include "AppWide.h"

#include "framework/LeaveGuard.h"
#include "framework/SceneLoader.h"
#include "framework/TapToMove.h"
#include "framework/WindDown.h"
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
// The spoken colours and numbers are the lesson, and the voices are only a little louder than the
// music: under every voice the music drops by 8 dB (to 0.4), in the frame the voice starts, and once
// the last voice has ended it comes back over 0.8 s, slowly enough not to pump between two words.
constexpr float kMusicUnderVoice = 0.4f;
constexpr float kMusicRiseSeconds = 0.8f;
} // namespace

AppWide::AppWide(engine::Engine& engine)
    : _engine(engine), _sceneLoader(std::make_unique<SceneLoader>(engine)),
      _settings(std::make_unique<GlobalSettings>(&engine.settings(), &engine.platform())),
      _windDown(std::make_unique<WindDown>(engine)), _tapToMove(std::make_unique<TapToMove>(engine)),
      _leaveGuard(std::make_unique<LeaveGuard>(engine)), _gateRest(std::make_unique<GateRest>(engine)) {
    _engine.SetAppObject(this);
    _engine.onInput = [this] { _leaveGuard->OnInput(); };
    _engine.SetSortingLayers(kSortingLayers, kUnnamedLayer);
    _engine.SetVoiceDucking(kMusicUnderVoice, kMusicRiseSeconds);
    // A scene that cannot be loaded sends the child home.
    _engine.SetFallbackScene(SceneLoader::kMainScene);
    // Read now, so that a play time from an earlier run starts its clock in whatever scene comes first.
    _windDown->minutes();
}

AppWide::~AppWide() {
    _windDown->Keep(); // the end of the run: the day's total as it stands
    // A newer run's object may have taken the engine already.
    if (_engine.appObject<AppWide>() != this) return;
    _engine.SetAppObject<AppWide>(nullptr);
    _engine.onInput = nullptr;
}

void AppWide::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    _analytics = std::move(analytics);
}

} // namespace barnlark
