#include "sdl/SdlBackend.h"

#include "sdl/PictureCache.h"
#include "sdl/Renderer.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlMixer.h"
#include "sdl/SdlWindow.h"
#include "sdl/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// The rooms, each with the references it needs. Declared in the order they start; they end in the
// reverse order, the window (and SDL with it) last.
struct SdlBackend::Rooms {
    SdlWindow window;
    TextCache texts;
    PictureCache pictures;
    Renderer renderer;
    SdlMixer mixer;
    SdlInput input;
    float fixedDt;
    Uint64 lastCounter = 0;
    double counterFrequency = 1;

    explicit Rooms(const Options& o)
        : texts(window, o.font), pictures(window),
          renderer(window, pictures, texts, o.textureCacheBytes, o.textureKeepBytes, o.sceneStartSeconds),
          mixer(o.soundCacheBytes), input(window), fixedDt(o.fixedDt) {}
};

SdlBackend::SdlBackend(const Options& options) : _rooms(std::make_unique<Rooms>(options)) {
#if defined(__GLIBC__)
    // Rasters and textures (megabytes each, made and freed all through play) come from the system
    // and go back to it when freed. Left to itself the C library learns from the first one freed to
    // serve such blocks from its heaps, one per worker thread, where freed ones stay resident: Game 7
    // held some 12 MB more that way.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    Rooms& r = *_rooms;
    r.window.Open(options);
    r.texts.Open();
    if (!options.mute) r.mixer.Open();
    r.counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    r.lastCounter = SDL_GetPerformanceCounter();
    r.input.Start();
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::PollEvents(Input& input) {
    const bool running = _rooms->input.Poll(input);
    _rooms->window.UpdateCursor(_rooms->input.lastMouseMotion());
    return running;
}

Vec2 SdlBackend::ScreenSize() const {
    return _rooms->window.OutputSize();
}

float SdlBackend::FrameTime() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - _rooms->lastCounter) / _rooms->counterFrequency;
    _rooms->lastCounter = now;
    if (_rooms->fixedDt > 0) return _rooms->fixedDt;
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

void SdlBackend::Draw(const Camera& camera, const std::vector<DrawItem>& items) {
    _rooms->renderer.Draw(camera, items);
}

int SdlBackend::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    return _rooms->mixer.StartVoice(clip, volume, pitch, loop);
}

void SdlBackend::StopVoice(int voice) {
    _rooms->mixer.StopVoice(voice);
}

void SdlBackend::SetVoiceVolume(int voice, float volume) {
    _rooms->mixer.SetVoiceVolume(voice, volume);
}

void SdlBackend::PreloadClip(const AudioClip& clip) {
    _rooms->mixer.PreloadClip(clip);
}

void SdlBackend::SceneStarted() {
    _rooms->renderer.SceneStarted();
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    return _rooms->renderer.SaveScreenshot(path);
}

bool SdlBackend::fullScreen() const {
    return _rooms->window.fullScreen();
}

void SdlBackend::SetFullScreen(bool on) {
    _rooms->window.SetFullScreen(on);
}

bool SdlBackend::keyboardGrabbed() const {
    return (SDL_GetWindowFlags(_rooms->window.window()) & SDL_WINDOW_KEYBOARD_GRABBED) != 0;
}

void SdlBackend::PauseSound(bool paused) {
    _rooms->mixer.Pause(paused);
}

void SdlBackend::WaitWhilePaused() {
#ifndef __EMSCRIPTEN__
    // Until the window's next event, or a tenth of a second; the browser paces its own frames.
    SDL_WaitEventTimeout(nullptr, 100);
#endif
}

bool SdlBackend::audioOpen() const {
    return _rooms->mixer.open();
}

std::string SdlBackend::rendererName() const {
    return _rooms->window.rendererName();
}

bool SdlBackend::cursorVisible() const {
    return _rooms->window.cursorVisible();
}

std::string SdlBackend::fontFile() const {
    return _rooms->texts.fontFile();
}

std::string SdlBackend::ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

SdlBackend::Stats SdlBackend::stats() const {
    const PictureCache::Stats& p = _rooms->pictures.stats();
    Stats s;
    s.rasterised = p.rasterised;
    s.rasterisedAgain = p.rasterisedAgain;
    s.averaged = p.averaged;
    s.rasterSeconds = p.rasterSeconds;
    s.background = p.background;
    s.late = p.late;
    s.standIns = p.standIns;
    const Renderer::FrameStats& f = _rooms->renderer.frameStats();
    s.waitFrames = f.waitFrames;
    s.waitRasters = f.waitRasters;
    s.waitSeconds = f.waitSeconds;
    s.longestFrameSeconds = f.longestFrame;
    s.textsRendered = _rooms->texts.rendered();
    s.textureBytes = _rooms->pictures.bytes() + _rooms->texts.bytes();
    s.cachedTextures = _rooms->texts.textures() + _rooms->pictures.textures();
    return s;
}

// ---- web addresses ----

bool SdlBackend::OpenUrlWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    std::fprintf(stderr, "barnlark: cannot open %s: %s\n", url.c_str(), SDL_GetError());
    return false;
}

} // namespace engine
