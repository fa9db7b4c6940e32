#include "App.h"

#include "AppWide.h"
#include "AssetFolder.h"
#ifdef __EMSCRIPTEN__
#include "web/WebPlatform.h"
#else
#include "DesktopPlatform.h"
#endif
#include "GameComponents.h"
#include "Games.h"
#include "InputScript.h"
#include "Monkey.h"
#include "SceneDump.h"
#include "audio/SoundNames.h"
#include "world/WorldSleep.h"
#include "framework/SceneLoader.h"
#include "framework/TapToMove.h"
#include "framework/WindDown.h"
#include "framework/autoplay/Autoplayer.h"
#include "gate/LocalAnalytics.h"
#include "gate/OutsideLinks.h"
#include "headless/HeadlessBackend.h"
#include "sdl/SdlBackend.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace barnlark::app {

namespace {

// The per-user data folder, named as SDL's pref path names it ($XDG_DATA_HOME/barnlark, else
// ~/.local/share/barnlark). SDL_GetPrefPath itself is not called: it makes the folder at once (and
// answers nothing on a read-only home), where the store makes it on its first write and a home it
// cannot write leaves the game running on its defaults.
std::string DefaultSettingsFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::string(data) + "/barnlark";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (home && *home) return std::string(home) + "/.local/share/barnlark";
    return "";
}

// Follows the scenes an autoplayer passes through: done once it has left "World" and come back.
class AutoplayRun {
public:
    void OnScene(const std::string& name) {
        if (name != "World" && name != "Loading") _leftWorld = true;
        if (name == "World" && _leftWorld) _done = true;
        _player = MakeAutoplayer(name);
        _fingers.Clear();
    }
    void Feed(engine::Engine& engine, float dt) {
        // With tap-then-tap on, the player moves every piece by two taps instead of a drag.
        _fingers.SetTapsForDrags(TapToMove::Of(engine).on());
        if (_player && !_fingers.busy()) _player->Plan(engine, _fingers);
        _fingers.Feed(engine, dt);
    }
    bool done() const { return _done; }

private:
    std::unique_ptr<Autoplayer> _player;
    TouchDriver _fingers;
    bool _leftWorld = false;
    bool _done = false;
};

} // namespace

#ifdef __EMSCRIPTEN__
using AppPlatform = WebPlatform;
#else
using AppPlatform = DesktopPlatform;
#endif

struct AppRun::State {
    explicit State(const std::string& assets) : content(assets, registry) {}
    engine::ComponentRegistry registry;
    engine::ContentLibrary content;
    InputScript script;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<AppPlatform> platform;
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<engine::Engine> engine;
    // Made after the engine and ended before it (members end in reverse order).
    std::unique_ptr<AppWide> appWide;
    AutoplayRun autoplay;
    std::unique_ptr<Monkey> monkey;
    bool firstSceneLeft = false;
    float fixedDt = 0;
    long frame = 0;
    // Seconds of the run, paused ones included; without a pause the game time, to the last bit.
    double runTime = 0;
};

AppRun::AppRun(const Options& options, std::ostream& out, std::ostream& err)
    : _o(options), _out(out), _err(err) {}
AppRun::~AppRun() = default;

engine::Engine* AppRun::engine() const {
    return _s ? _s->engine.get() : nullptr;
}

int Run(const Options& o, std::ostream& out, std::ostream& err) {
    AppRun run(o, out, err);
    if (run.Start())
        while (run.Step()) {
        }
    return run.Finish();
}

bool AppRun::Start() {
    const Options& o = _o;
    std::ostream& err = _err;
    std::vector<std::string> assetLog;
    const std::optional<std::string> assets =
        FindAssetFolder(o.assets, engine::SdlBackend::ProgramFolder(), BARNLARK_ASSETS_FROM_PROGRAM,
                        BARNLARK_ASSET_DIR, assetLog);
    for (const std::string& line : assetLog)
        err << "barnlark: " << line << '\n';
    if (!assets) {
        _exitCode = 1;
        return false;
    }
    _s = std::make_unique<State>(*assets);
    State& s = *_s;
    RegisterAllComponents(s.registry);
    engine::ContentLibrary& content = s.content;

#ifndef BARNLARK_NO_CONTENT_CHECK
    // The content check is a developer's tool; the browser's program leaves it out (and the names the
    // components declare for it, see engine/Fields.h), which keeps its download smaller.
    if (o.checkContent) {
        std::string report;
        int errors = content.CheckAll(report, SceneLoader::kMainScene);
        (errors ? err : _out) << report;
        // Names the folder it read, so a developer sees which copy of the content a program finds.
        (errors ? err : _out) << *assets << ": " << (errors ? "content errors" : "the content loads") << '\n';
        _exitCode = errors ? 1 : 0;
        return false;
    }
#endif

    if (!o.inputFile.empty()) {
        if (auto error = s.script.Load(o.inputFile)) {
            err << *error << '\n';
            _exitCode = 2;
            return false;
        }
    }

    if (o.headless) {
        engine::Vec2 size{1920, 1080};
        if (o.screenWidth > 0) size = {float(o.screenWidth), float(o.screenHeight)};
        // Full screen or not as a window would be: the way out (the door, the window's close) follows it.
        s.backend =
            std::make_unique<engine::HeadlessBackend>(size, o.dt > 0 ? o.dt : 1.f / 60.f, o.StartsFullScreen());
    } else {
        engine::SdlBackend::Options so;
        if (o.screenWidth > 0) {
            so.width = o.screenWidth;
            so.height = o.screenHeight;
        }
#ifdef __EMSCRIPTEN__
        // The page asks the browser for full screen with the tap that starts the game. SDL's own ask
        // would wait for a later touch or key and then resize a window that a finished run has
        // already closed, writing through its freed memory.
        so.fullscreen = false;
#else
        so.fullscreen = o.StartsFullScreen();
#endif
        so.mute = o.mute;
        so.fixedDt = o.dt;
        so.renderDriver = o.renderDriver;
        so.font = content.TextFontPath();
        try {
            s.backend = std::make_unique<engine::SdlBackend>(so);
        } catch (const std::exception& e) {
            err << "barnlark: " << e.what() << '\n';
            _exitCode = 1;
            return false;
        }
    }

    s.platform = std::make_unique<AppPlatform>(o.lang, o.headless);
    AppPlatform& platform = *s.platform;
    platform.AllowUrls(OutsideLinks::AllowedUrls(*assets));
#ifdef __EMSCRIPTEN__
    // The page fetches a language's voices when it is chosen (only one language comes with it), and the
    // farm's night music once the farm is up (it is not heard before a play time has run out); it
    // serves the privacy pages next to itself.
    content.AllowLateClips(std::string(kVoiceFolder));
    content.AllowLateClips(std::string(WorldSleep::kLateMusic));
    platform.ServePagesFrom(*assets);
#endif
    // Headless runs keep their settings in memory unless a folder is given, so tests never touch the
    // user's own store.
    std::string settingsFolder = o.settingsDir;
    if (settingsFolder.empty() && !o.headless) {
        settingsFolder = DefaultSettingsFolder();
        if (settingsFolder.empty()) err << "barnlark: no home folder; the settings hold for this run only\n";
    }
    s.settings = std::make_unique<engine::Settings>(settingsFolder);
    engine::Settings& settings = *s.settings;
    s.engine = std::make_unique<engine::Engine>(*s.backend, platform, content, settings);
    engine::Engine& engine = *s.engine;
    // A seed of its own for every launch, so the gate's keys stand elsewhere each time; one given is
    // replayed exactly.
    const unsigned seed = o.seedGiven ? o.seed : SystemSeed();
    engine.random().Seed(seed);
    s.appWide = std::make_unique<AppWide>(engine);
    if (o.windDownMinutes >= 0) s.appWide->windDown().SetForRun(o.windDownMinutes);
    if (o.tapToMove) s.appWide->tapToMove().SetForRun(true);
    // No analytics leave the device: the service is the game's own, local one.
    s.appWide->SetAnalytics(std::make_unique<LocalAnalytics>(*assets, s.appWide->settings()));
    if (!o.traceFile.empty() && !engine.trace().Open(o.traceFile)) {
        err << o.traceFile << ": cannot write the trace\n";
        _exitCode = 2;
        return false;
    }
    // The seed a replay needs, first; a run given its seed writes the same trace as ever.
    if (!o.seedGiven) engine.trace().Event("seed %u", seed);
    platform.SetTrace(&engine.trace());
    settings.SetTrace(&engine.trace());

    s.monkey = std::make_unique<Monkey>(seed, o.monkeyBackKey);
    engine.onSceneActivated = [this](const std::string& name) {
        if (_o.autoplay) _s->autoplay.OnScene(name);
        if (name != _o.scene && name != "Loading") _s->firstSceneLeft = true;
    };

    if (!content.HasScene(o.scene)) {
        err << "barnlark: no scene named '" << o.scene << "'\n";
        _exitCode = 2;
        return false;
    }
    if (!engine.LoadSceneNow(o.scene)) {
        _exitCode = 1;
        return false;
    }
    s.fixedDt = o.headless ? (o.dt > 0 ? o.dt : 1.f / 60.f) : o.dt;
    _started = true;
    return true;
}

bool AppRun::Step() {
    const Options& o = _o;
    State& s = *_s;
    engine::Engine& engine = *s.engine;
    if (o.frames >= 0 && s.frame >= o.frames) return false;
    if (o.seconds >= 0 && s.runTime >= o.seconds - 1e-9) return false;
    if (s.platform->QuitRequested()) return false;
    if (o.autoplay && s.autoplay.done()) return false;
    if (o.untilLeft && s.firstSceneLeft) return false;
    const float dt = s.fixedDt > 0 ? s.fixedDt : s.backend->FrameTime();
    // The script keeps the run's time, which goes on while the game is paused (it may bring the
    // focus back); the players act in game time only.
    s.script.Feed(engine, s.runTime + dt);
    if (!engine.paused()) {
        if (o.autoplay) s.autoplay.Feed(engine, dt);
        if (o.monkey) s.monkey->Feed(engine, dt);
    }
    engine.Step(dt);
    s.runTime += dt;
    ++s.frame;
    return true;
}

int AppRun::Finish() {
    if (!_started) return _exitCode;
    const Options& o = _o;
    State& s = *_s;
    engine::Engine& engine = *s.engine;
    std::ostream& err = _err;
    if (o.monkey) {
        const Monkey::Counts& c = s.monkey->counts();
        err << "monkey: " << c.taps << " taps, " << c.drags << " drags, " << c.backKeys << " back keys in "
            << engine.time().now << " s\n";
    }
    if (o.stats) {
        if (auto* window = dynamic_cast<engine::SdlBackend*>(s.backend.get())) {
            const engine::SdlBackend::Stats st = window->stats();
            err << "stats: rasterised " << st.rasterised << " (" << st.rasterisedAgain
                << " of pictures rasterised before) in " << st.rasterSeconds << " s, in the background "
                << st.background << ", averaged down " << st.averaged << ", texts " << st.textsRendered
                << ", textures held " << st.cachedTextures << " of " << st.textureBytes << " bytes, renderer "
                << window->rendererName() << '\n';
            // The frames of play that waited for a picture: none should.
            err << "stats: after the first second of a scene, " << st.waitFrames << " frames waited for "
                << st.waitRasters << " rasters (" << st.waitSeconds * 1000 << " ms); " << st.late
                << " draws late, " << st.standIns << " from a stand-in; longest frame "
                << st.longestFrameSeconds * 1000 << " ms\n";
        }
    }
    if (!o.screenshot.empty() && !s.backend->SaveScreenshot(o.screenshot))
        err << o.screenshot << ": no screenshot (the headless backend draws nothing)\n";
    if (o.dumpScene) {
        if (engine.activeScene()) DumpScene(*engine.activeScene(), s.registry, _out);
        DumpScene(engine.persistentScene(), s.registry, _out, /*appWide=*/true);
    }
    return _exitCode;
}

} // namespace barnlark::app
