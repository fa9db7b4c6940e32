/*
 * Records what the engine asks to draw or play, so that the accessors can report it afterwards.
 */
#include "headless/HeadlessBackend.h"

namespace engine {

// A zero or negative fixedDt falls back to 1/60, so FrameTime never returns a standstill.
HeadlessBackend::HeadlessBackend(Vec2 screenSize, float fixedDt, bool fullScreen)
    : _screenSize(screenSize), _fixedDt(fixedDt > 0 ? fixedDt : 1.f / 60.f), _fullScreen(fullScreen) {
    _lastItems.reserve(2048); // as many as the engine's own list holds room for
}

bool HeadlessBackend::PollEvents(Input& input) {
    if (_focusRegained) {
        // Loss goes before gain, so events taken in order end with the focus held.
        input.Queue(InputEvent{InputEvent::Kind::FocusLost});
        input.Queue(InputEvent{InputEvent::Kind::FocusGained});
    }
    _focusRegained = false;
    return true;
}

void HeadlessBackend::Draw(const Camera& camera, const std::vector<DrawItem>& items) {
    ++_drawCount;
    _lastCamera = camera;
    _lastItems.assign(items.begin(), items.end());
}

int HeadlessBackend::StartVoice(const AudioClip& /*clip*/, float volume, float /*pitch*/, bool /*loop*/) {
    _lastStartVolume = volume;
    // Ids count up from 0 and wrap round the slots: voice 1024 overwrites voice 0.
    _voiceVolumes[static_cast<std::size_t>(_nextVoice % kVoicesKept)] = volume;
    return _nextVoice++;
}

void HeadlessBackend::StopVoice(int /*voice*/) {}

void HeadlessBackend::SetVoiceVolume(int voice, float volume) {
    // A negative id would give a negative remainder, outside the array.
    if (voice >= 0) _voiceVolumes[static_cast<std::size_t>(voice % kVoicesKept)] = volume;
}

} // namespace engine
