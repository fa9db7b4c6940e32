#pragma once
// What the game keeps for one run of the app beyond any scene, in one object: the scene wanted next
// (SceneLoader), the running global catalogue (GlobalAudio), the language and the music volume
// (GlobalSettings), the play time and how much of it is used (WindDown), tap-then-tap (TapToMove), the
// analytics service of the outside links, the ways out of the game (LeaveGuard, which it shows the
// frame's events) and the gate's rest after wrong years (GateRest). The app makes one for its engine
// after the engine and ends it before; components reach it through their engine. A new run, or a test
// that wants fresh state, makes a new one. Made, it sets the engine up for the game: the sorting layers
// of its pictures, the music lowered under every voice, and the farm as the scene to fall back on when
// one cannot be loaded.
//
// Its header names its parts only, so that every folder of the game may include it; it is made in the
// game library above them all.
#include "engine/Engine.h"

#include <memory>

namespace barnlark {

class Analytics;
class GateRest;
class GlobalAudio;
class GlobalSettings;
class LeaveGuard;
class SceneLoader;
class TapToMove;
class WindDown;

class AppWide {
public:
    explicit AppWide(engine::Engine& engine);
    ~AppWide();
    AppWide(const AppWide&) = delete;
    AppWide& operator=(const AppWide&) = delete;

    // The one of the run this engine belongs to. Every engine that runs the game's components has one.
    static AppWide& Of(const engine::Engine& engine) { return *engine.appObject<AppWide>(); }

    SceneLoader& sceneLoader() { return *_sceneLoader; }
    GlobalSettings& settings() { return *_settings; }
    WindDown& windDown() { return *_windDown; }
    TapToMove& tapToMove() { return *_tapToMove; }
    LeaveGuard& leaveGuard() { return *_leaveGuard; }
    GateRest& gateRest() { return *_gateRest; }

    // The running global catalogue: the first one made in this run (see GlobalAudio), or nullptr.
    GlobalAudio* globalAudio() const { return _globalAudio; }
    void SetGlobalAudio(GlobalAudio* catalogue) { _globalAudio = catalogue; }

    // The analytics service, or nullptr when the app has none.
    Analytics* analytics() const { return _analytics.get(); }
    void SetAnalytics(std::unique_ptr<Analytics> analytics);

private:
    engine::Engine& _engine;
    std::unique_ptr<SceneLoader> _sceneLoader;
    std::unique_ptr<GlobalSettings> _settings;
    std::unique_ptr<WindDown> _windDown;
    std::unique_ptr<TapToMove> _tapToMove;
    std::unique_ptr<Analytics> _analytics;
    std::unique_ptr<LeaveGuard> _leaveGuard;
    std::unique_ptr<GateRest> _gateRest;
    GlobalAudio* _globalAudio = nullptr;
};

} // namespace barnlark
