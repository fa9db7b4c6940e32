#pragma once
#include "engine/Backend.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// The window backend: an SDL window and renderer, SDL_image for the SVG pictures, SDL_ttf for text and
// SDL_mixer for sound. The game runs without a sound device (or muted): voices are then silent.
// It is the door to rooms of its own (sdl/): the window, the input, the picture cache with its
// rasteriser, the text cache, the renderer and the mixer.
class SdlBackend final : public Backend {
public:
    struct Options {
        std::string title = "Barnlark";
        int width = 1280, height = 720; // window size in the desktop's units (not pixels on high-DPI)
        bool fullscreen = false;        // the whole of the primary display, at the desktop's resolution
        // While full screen, the mouse pointer hides after this long without moving, and shows again
        // when it moves (<= 0: never hidden).
        float hideCursorAfterSeconds = 3;
        bool mute = false;
        float fixedDt = -1; // <= 0: real frame time, capped at 0.1 s
        bool vsync = true;
        std::string renderDriver; // SDL render driver name ("software", "opengl", ...); empty: SDL's choice
        // A left-button drag also arrives as a touch, so a mouse plays like a finger on a phone (where a
        // tap arrives as a touch and as a pointer press).
        bool mouseMakesTouches = true;
        // Rasterised pictures and texts: past the first, those not drawn for a second go; past the
        // second, all but those drawn in this frame or the one before.
        std::size_t textureKeepBytes = std::size_t{24} << 20;
        // A scene's frames wait for their pictures this long after it starts; later ones draw a
        // stand-in (or nothing) while a picture is rasterised in the background.
        double sceneStartSeconds = 1;
        std::size_t textureCacheBytes = std::size_t{64} << 20;
        std::size_t soundCacheBytes = std::size_t{128} << 20; // decoded clips
        // The content's own font for the texts (ContentLibrary::TextFontPath); it need not exist.
        // Without it, or when it cannot be read, the system's DejaVu Sans Bold (fonts-dejavu-core).
        std::string font;
    };

    // Throws std::runtime_error when no window or renderer can be made, or when no display is reached
    // (SDL's drawing into memory, unless asked for by name).
    explicit SdlBackend(const Options& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False once the system asks the game to end (SIGTERM, SIGINT, a logout); the window's close
    // button arrives in `input` instead.
    bool PollEvents(Input& input) override;
    // The renderer's output size in pixels (larger than the window size on a high-DPI screen).
    Vec2 ScreenSize() const override;
    float FrameTime() override;
    void Draw(const Camera& camera, const std::vector<DrawItem>& items) override;
    // Returns -1 when nothing audible started (muted, no sound device, unreadable clip, all channels
    // busy).
    int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void StopVoice(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    void PreloadClip(const AudioClip& clip) override;
    void SceneStarted() override;
    // Writes the last drawn frame as a PNG.
    bool SaveScreenshot(const std::string& path) override;
    // Hands a web address to the system's browser through SDL's URL opener (no shell), for the
    // desktop platform. It needs no window: on Linux it starts xdg-open with the address as its one
    // argument, in a child that it reaps itself. False when SDL reports a failure.
    static bool OpenUrlWithSdl(const std::string& url);
    bool headless() const override { return false; }
    // Full screen grabs the keyboard (SDL's keyboard grab), a window lets it go.
    bool fullScreen() const override;
    void SetFullScreen(bool on) override;
    void PauseSound(bool paused) override;
    void WaitWhilePaused() override;
    // Whether the keyboard grab is asked for; SDL holds it whenever the window has the focus.
    bool keyboardGrabbed() const;

    bool audioOpen() const;
    std::string rendererName() const;
    bool cursorVisible() const;
    // The font file the texts are drawn in: empty until the first text is drawn, or when none opens.
    std::string fontFile() const;

    // The folder holding the running program (SDL's base path, with a trailing slash); empty when the
    // system cannot tell. Needs no window.
    static std::string ProgramFolder();

    // Counters for benchmarks: pictures rasterised and texts rendered since the start.
    struct Stats {
        std::size_t rasterised = 0, textsRendered = 0, cachedTextures = 0, textureBytes = 0;
        std::size_t rasterisedAgain = 0; // rasterisations of a picture rasterised before (at any size)
        std::size_t averaged = 0; // smaller sizes averaged down from a larger raster made in the same frame
        double rasterSeconds = 0; // time spent rasterising SVGs
        // After the first second of each scene: the frames that waited for pictures to be rasterised,
        // the rasters they waited for and how long, and the longest frame (end to end).
        std::size_t waitFrames = 0, waitRasters = 0;
        double waitSeconds = 0, longestFrameSeconds = 0;
        std::size_t background = 0; // rasters made in the background while frames went on
        std::size_t late = 0;       // draws left out until the picture's first raster was made
        std::size_t standIns = 0;   // draws from another size's raster while the picture's own was made
    };
    Stats stats() const;

private:
    struct Rooms;
    std::unique_ptr<Rooms> _rooms;
};

} // namespace engine
