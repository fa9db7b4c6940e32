#include "audio/MusicButton.h"

#include "audio/AudioManager.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

namespace barnlark {

void MusicButton::OnCreate() {
    _audioManager = scene().FindFirst<AudioManager>();
    _volumeBar = gameObject().Child(0);
    _volumeBarMask = _volumeBar ? _volumeBar->Child(1) : nullptr;
}

void MusicButton::Update() {
    engine::Input& input = engine().input();
    if (input.touchCount() == 0) {
        _releasedFinger = -1;
        return;
    }
    const engine::Touch& touch = input.GetTouch(0);
    if (_releasedFinger >= 0) {
        const bool gone =
            touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        if (touch.fingerId == _releasedFinger && touch.phase != engine::TouchPhase::Began) {
            if (gone) _releasedFinger = -1;
            return; // the finger of the hold that the release has just ended
        }
        _releasedFinger = -1;
    }
    engine::Vec3 p = engine().mainCamera().ScreenToWorldPoint(touch.position);
    // Only a finger over the button acts here; one that slides off is ended by the press path.
    if (!IsOwnColliderAt(p)) return;
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
        Deactivate();
    else
        Activate();
}

void MusicButton::OnPressBegan() {
    Activate();
}

void MusicButton::OnPressEnded() {
    Deactivate();
    // On a phone a finger that moves just before it lifts sends its last motion, the release and the
    // end of the touch together; the touch list takes one change a frame, so the touch ends a frame
    // after the release. Until then the first touch is that same finger, and must not start a new hold
    // (which would flip the direction a second time for one tap).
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
