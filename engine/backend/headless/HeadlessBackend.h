#pragma once
#include "engine/Backend.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// The backend for tests and automation: no window, no sound, a fixed frame time. Scripted input is
// queued into Input by the app, so PollEvents has nothing to add but a focus regained (RegainFocus).
// Draw keeps the last frame's items so tests can look at what would have been drawn. Full screen is a
// flag only, given at the start as the window backend would be told it.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vec2 screenSize = {1920, 1080}, float fixedDt = 1.f / 60.f, bool fullScreen = false);

    bool PollEvents(Input& input) override;
    Vec2 ScreenSize() const override { return _screenSize; }
    float FrameTime() override { return _fixedDt; }
    void Draw(const Camera& camera, const std::vector<DrawItem>& items) override;
    int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void StopVoice(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    void PreloadClip(const AudioClip& /*clip*/) override { ++_preloaded; }
    bool headless() const override { return true; }
    bool fullScreen() const override { return _fullScreen; }
    void SetFullScreen(bool on) override { _fullScreen = on; }
    void PauseSound(bool paused) override { _soundPaused = paused; }
    bool soundPaused() const { return _soundPaused; }

    void SetScreenSize(Vec2 size) { _screenSize = size; }
    // The next frame reports that the app lost the focus and got it back (a return from the browser).
    void RegainFocus() { _focusRegained = true; }
    std::uint64_t drawCount() const { return _drawCount; }
    // Items and camera of the latest Draw; the pointers inside are only valid while the scene lives.
    const std::vector<DrawItem>& lastItems() const { return _lastItems; }
    const Camera& lastCamera() const { return _lastCamera; }
    int voicesStarted() const { return _nextVoice; }
    // Clips a window backend would have decoded ahead of their first play.
    int clipsPreloaded() const { return _preloaded; }
    // The volume that the latest voice was started with: what the speakers would play until the
    // engine's next audio step changes it.
    float lastStartVolume() const { return _lastStartVolume; }
    // The volume a voice would play at now, as started or last set; kept for the latest
    // kVoicesKept voice ids (an older id reads the newer voice that shares its slot).
    static constexpr int kVoicesKept = 1024;
    float voiceVolume(int voice) const {
        return voice < 0 ? 0 : _voiceVolumes[static_cast<std::size_t>(voice % kVoicesKept)];
    }

private:
    Vec2 _screenSize;
    float _fixedDt;
    std::uint64_t _drawCount = 0;
    std::vector<DrawItem> _lastItems; // capacity is kept, so a steady frame does not allocate
    Camera _lastCamera;
    int _nextVoice = 0;
    int _preloaded = 0;
    float _lastStartVolume = 0;
    std::array<float, kVoicesKept> _voiceVolumes{};
    bool _focusRegained = false;
    bool _fullScreen;
    bool _soundPaused = false;
};

} // namespace engine
