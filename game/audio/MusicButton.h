#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/FingerHold.h"

namespace barnlark {

class AudioManager;

// One button for the loudness of the music: while it is held the music gets steadily quieter (or
// louder) and a small bar shows the level; the next hold goes the other way. The level reached is the
// app's music volume for the rest of the run.
// Child 0 is the volume bar, shown only while the button is held; child 1 of the bar is the marker
// whose x position shows the level.
class MusicButton : public engine::Component {
public:
    static void Describe(engine::FieldSet<MusicButton>& /*f*/) {}

    // Where the marker stands, in world x, at volume 0 and how far it goes up to volume 1; the bar is
    // drawn to fit this range.
    static constexpr float kMaskXAtSilence = -6.8315f;
    static constexpr float kMaskXRange = 1.6870003f;
    static constexpr float kVolumeSpeed = 0.15f; // volume per second while held

    bool activated() const { return _activated; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnPressBegan() override;
    void OnPressEnded() override;

private:
    void Activate();
    void Deactivate();
    void VolumeCallback(float volume);
    void UpdateMaskPositionX(float volume);

    AudioManager* _audioManager = nullptr;
    engine::SequenceHandle _volumeChange;
    engine::SceneObject* _volumeBar = nullptr;
    engine::SceneObject* _volumeBarMask = nullptr;
    bool _activated = false;
    int _releasedFinger = -1;   // the first touch, still down when the pointer press of its tap ended
    engine::FingerHold _holder; // the finger that started the hold, when it is not the pointer's
};

} // namespace barnlark
