#pragma once
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {

// One thing to draw, in world units, already sorted back to front.
struct DrawItem {
    enum class Kind : std::uint8_t { Picture, Text };
    Kind kind = Kind::Picture;
    const Picture* picture = nullptr;
    const std::string* text = nullptr;
    Vec2 center;
    Vec2 size;      // world units; negative flips
    float rotation; // degrees, counter-clockwise
    Color tint;
};

// What the engine needs from the platform layer. The window backend (SDL) and the headless backend
// implement it; nothing else in the engine knows SDL.
class Backend {
public:
    virtual ~Backend() = default;
    // Moves the platform's events into `input`, the window's own among them (its close button, the
    // focus, minimising); returns false when the app must end at once (the system asks: a logout,
    // SIGTERM).
    virtual bool PollEvents(Input& input) = 0;
    virtual Vec2 ScreenSize() const = 0;
    // Seconds since the previous frame.
    virtual float FrameTime() = 0;
    virtual void Draw(const Camera& camera, const std::vector<DrawItem>& items) = 0;
    // Sound voices, mirrored from the engine's sound sources; ids are >= 0, -1 means none.
    virtual int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual void PreloadClip(const AudioClip& /*clip*/) {}
    // A new scene is in place. The window backend keeps its first second apart in its counters: the
    // frames that wait for pictures to be made then are the scene's start, not hitches in play.
    virtual void SceneStarted() {}
    virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
    virtual bool headless() const = 0;

    // Whether the game fills the screen, and the switch between that and a window. A backend without
    // a screen keeps the flag only.
    virtual bool fullScreen() const = 0;
    virtual void SetFullScreen(bool on) = 0;
    // Holds every voice where it is while the game is paused, and lets them go on after.
    virtual void PauseSound(bool /*paused*/) {}
    // Called in each frame the game is paused: a window backend waits there for the next event (or a
    // short while), so that a paused game takes no processor time.
    virtual void WaitWhilePaused() {}
};

} // namespace engine
