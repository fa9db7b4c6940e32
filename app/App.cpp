#include "App.h"

#include "AssetFolder.h"
#include "DesktopPlatform.h"
#include "GameComponents.h"
#include "InputScript.h"
#include "SceneDump.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/Monkey.h"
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

int Run(const Options& o, std::ostream& out, std::ostream& err) {
    std::vector<std::string> assetLog;
    const std::optional<std::string> assets =
        FindAssetFolder(o.assets, engine::SdlBackend::ProgramFolder(), BARNLARK_ASSETS_FROM_PROGRAM,
                        BARNLARK_ASSET_DIR, assetLog);
    for (const std::string& line : assetLog)
        err << "barnlark: " << line << '\n';
    if (!assets) return 1;
    engine::ComponentRegistry registry;
    RegisterAllComponents(registry);
    engine::ContentLibrary content(*assets, registry);

    if (o.checkContent) {
        std::string report;
        int errors = content.CheckAll(report);
        (errors ? err : out) << report;
        // Names the folder it read, so a developer sees which copy of the content a program finds.
        (errors ? err : out) << *assets << ": " << (errors ? "content errors" : "the content loads") << '\n';
        return errors ? 1 : 0;
    }

    InputScript script;
    if (!o.inputFile.empty()) {
        if (auto error = script.Load(o.inputFile)) {
            err << *error << '\n';
            return 2;
        }
    }

    std::unique_ptr<engine::Backend> backend;
    if (o.headless) {
        engine::Vec2 size{1920, 1080};
        if (o.screenWidth > 0) size = {float(o.screenWidth), float(o.screenHeight)};
        backend = std::make_unique<engine::HeadlessBackend>(size, o.dt > 0 ? o.dt : 1.f / 60.f);
    } else {
        engine::SdlBackend::Options so;
        if (o.screenWidth > 0) {
            so.width = o.screenWidth;
            so.height = o.screenHeight;
        }
        so.fullscreen = o.StartsFullScreen();
        so.mute = o.mute;
        so.fixedDt = o.dt;
        so.renderDriver = o.renderDriver;
        try {
            backend = std::make_unique<engine::SdlBackend>(so);
        } catch (const std::exception& e) {
            err << "barnlark: " << e.what() << '\n';
            return 1;
        }
    }

    DesktopPlatform platform(o.lang, o.headless);
    platform.SetBackend(backend.get());
    platform.AllowUrls(OutsideLinks::AllowedUrls(*assets));
    // No analytics leave the device: the service is the game's own, local one.
    LocalAnalytics analytics(*assets);
    // Headless runs keep their settings in memory unless a folder is given, so tests never touch the
    // user's own store.
    std::string settingsFolder = o.settingsDir;
    if (settingsFolder.empty() && !o.headless) {
        settingsFolder = DefaultSettingsFolder();
        if (settingsFolder.empty()) err << "barnlark: no home folder; the settings hold for this run only\n";
    }
    engine::Settings settings(settingsFolder);
    engine::Engine engine(*backend, platform, content, settings);
    engine.random().Seed(o.seed);
    engine.SetAnalytics(&analytics);
    if (!o.traceFile.empty() && !engine.trace().Open(o.traceFile)) {
        err << o.traceFile << ": cannot write the trace\n";
        return 2;
    }
    platform.SetTrace(&engine.trace());
    settings.SetTrace(&engine.trace());
    ResetAppWideState(engine);

    AutoplayRun autoplay;
    Monkey monkey(o.seed, o.monkeyBackKey);
    bool firstSceneLeft = false;
    engine.onSceneActivated = [&](const std::string& name) {
        if (o.autoplay) autoplay.OnScene(name);
        if (name != o.scene && name != "Loading") firstSceneLeft = true;
    };

    if (!content.HasScene(o.scene)) {
        err << "barnlark: no scene named '" << o.scene << "'\n";
        return 2;
    }
    if (!engine.LoadSceneNow(o.scene)) return 1;

    const float fixedDt = o.headless ? (o.dt > 0 ? o.dt : 1.f / 60.f) : o.dt;
    for (long frame = 0;; ++frame) {
        if (o.frames >= 0 && frame >= o.frames) break;
        if (o.seconds >= 0 && engine.time().now >= o.seconds - 1e-9) break;
        if (platform.QuitRequested()) break;
        if (o.autoplay && autoplay.done()) break;
        if (o.untilLeft && firstSceneLeft) break;
        const float dt = fixedDt > 0 ? fixedDt : backend->FrameTime();
        script.Feed(engine, engine.time().now + dt);
        if (o.autoplay) autoplay.Feed(engine, dt);
        if (o.monkey) monkey.Feed(engine, dt);
        engine.Step(dt);
    }

    if (o.monkey) {
        const Monkey::Counts& c = monkey.counts();
        err << "monkey: " << c.taps << " taps, " << c.drags << " drags, " << c.backKeys << " back keys in "
            << engine.time().now << " s\n";
    }
    if (o.stats) {
        if (auto* window = dynamic_cast<engine::SdlBackend*>(backend.get())) {
            const engine::SdlBackend::Stats s = window->stats();
            err << "stats: rasterised " << s.rasterised << " (" << s.rasterisedAgain
                << " of pictures rasterised before) in " << s.rasterSeconds << " s, texts " << s.textsRendered
                << ", textures held " << s.cachedTextures << " of " << s.textureBytes << " bytes, renderer "
                << window->rendererName() << '\n';
        }
    }
    if (!o.screenshot.empty() && !backend->SaveScreenshot(o.screenshot))
        err << o.screenshot << ": no screenshot (the headless backend draws nothing)\n";
    if (o.dumpScene) {
        if (engine.activeScene()) DumpScene(*engine.activeScene(), registry, out);
        DumpScene(engine.persistentScene(), registry, out, /*appWide=*/true);
    }
    return 0;
}

} // namespace barnlark::app
