#include "audio/MusicButton.h"

#include "audio/AudioManager.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"
#include "engine/FingerHold.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

namespace barnlark {

void MusicButton::OnCreate() {
    _audioManager = scene().FindFirst<AudioManager>();
    _volumeBar = gameObject().Child(0);
    _volumeBarMask = _volumeBar ? _volumeBar->Child(1) : nullptr;
}

// Every finger over the button is read, not only the first one down, so that a palm resting on the
// glass elsewhere does not keep the child from holding the button. A hold that a finger started, other
// than the pointer's, belongs to that finger and ends when it lifts, wherever; one that the pointer
// started (a mouse, or a phone's first finger, which also comes as the pointer) ends with the press, or
// with a finger lifting over the button.
void MusicButton::Update() {
    engine::Input& input = engine().input();
    _holder.Find(input);
    bool releasedStillDown = false;
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        const bool gone =
            touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        if (touch.fingerId == _releasedFinger && touch.phase != engine::TouchPhase::Began) {
            // The finger of the hold that the release has just ended.
            releasedStillDown = !gone;
            continue;
        }
        if (_holder.IsHeldBy(touch)) {
            if (gone) Deactivate();
            continue;
        }
        // Only a finger over the button acts here; one that slides off is ended by the press path.
        if (_holder.held() || !IsOwnColliderAt(engine().mainCamera().ScreenToWorldPoint(touch.position)))
            continue;
        if (gone) {
            Deactivate();
        } else if (!_activated) {
            Activate();
            // The first finger down while the pointer is held is the pointer too (so a phone reports
            // it), and its press ends the hold; any other finger ends it by lifting.
            if (!(input.mouseHeld() && i == 0)) _holder.Take(touch);
        }
    }
    if (!releasedStillDown) _releasedFinger = -1;
}

void MusicButton::OnPressBegan() {
    Activate();
}

void MusicButton::OnPressEnded() {
    Deactivate();
    // On a phone a finger that moves just before it lifts sends its last motion, the release and the
    // end of the touch together; the touch list takes one change a frame, so the touch ends a frame
    // after the release. Until then that finger, the first one down (a phone's pointer follows the
    // first finger), must not start a new hold (which would flip the direction a second time for one
    // tap).
    engine::Input& input = engine().input();
    _releasedFinger = -1;
    if (input.touchCount() > 0) {
        const engine::Touch& touch = input.GetTouch(0);
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            _releasedFinger = touch.fingerId;
    }
}

void MusicButton::Activate() {
    if (_activated) return;
    _activated = true;
    const GlobalSettings& settings = GlobalSettings::Of(engine());
    bool down = settings._adjustMusicVolumeDown;
    if (_volumeBar) _volumeBar->SetActive(true);
    UpdateMaskPositionX(settings._musicVolume);
    if (_audioManager)
        _volumeChange = StartSequence(_audioManager->AdjustMusicVolume(
            down ? -kVolumeSpeed : kVolumeSpeed, [this](float volume) { VolumeCallback(volume); }));
}

void MusicButton::Deactivate() {
    if (!_activated) return;
    StopSequence(_volumeChange);
    // Every completed hold flips the direction, whether or not the volume changed.
    GlobalSettings& settings = GlobalSettings::Of(engine());
    settings._adjustMusicVolumeDown = !settings._adjustMusicVolumeDown;
    if (_volumeBar) _volumeBar->SetActive(false);
    _activated = false;
    _holder.Release();
}

void MusicButton::VolumeCallback(float volume) {
    GlobalSettings::Of(engine())._musicVolume = volume;
    UpdateMaskPositionX(volume);
}

void MusicButton::UpdateMaskPositionX(float volume) {
    if (!_volumeBarMask) return;
    engine::Vec3 p = _volumeBarMask->WorldPosition();
    _volumeBarMask->SetWorldPosition({kMaskXAtSilence + volume * kMaskXRange, p.y, p.z});
}

} // namespace barnlark
