#include "engine/Audio.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"

namespace engine {

void SoundSource::OnCreate() {
    Join();
    if (preload && clip && clip->onHand) engine().backend().PreloadClip(*clip);
}

namespace {
// A clip whose file has not come yet plays nothing; it says so once.
bool Audible(const AudioClip& clip) {
    if (clip.OnHand()) return true;
    if (!clip.missingSaid) {
        clip.missingSaid = true;
        LogWarning("sound \"%s\" is not played: %s has not come yet", clip.id.c_str(), clip.path.c_str());
    }
    return false;
}
} // namespace

void SoundSource::Join() {
    if (_registered) return;
    engine().Register(this);
    _registered = true;
}

SoundSource::~SoundSource() {
    if (_registered) {
        StopVoice();
        engine().Unregister(this);
    }
}

void SoundSource::Play() {
    // A source whose object was never shown still plays on the clock; one without a clip plays nothing.
    Join();
    if (!clip || !Audible(*clip)) {
        Stop();
        return;
    }
    StopVoice();
    _state = State::Playing;
    _position = 0;
    _delay = 0;
    // The music goes down first, so that the mixer never plays the word over it at full volume.
    if (role == SoundRole::Voice) engine().VoiceStarting();
    StartVoice();
}

// The clip is checked when the delay runs out, so it may still be set or arrive until then.
void SoundSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        Play();
        return;
    }
    Join();
    StopVoice();
    _state = State::Delayed;
    _delay = seconds;
    _position = 0;
}

void SoundSource::Stop() {
    StopVoice();
    _state = State::Idle;
    _position = 0;
}

void SoundSource::StartVoice() {
    if (!_registered || !clip) return;
    // Music that starts under a voice starts lowered, like the music already playing.
    if (role == SoundRole::Music) _gain = engine().musicGain();
    _voiceVolume = heardVolume();
    _voice = engine().backend().StartVoice(*clip, _voiceVolume, pitch, loop);
}

void SoundSource::ApplyVolume() {
    const float heard = heardVolume();
    if (_voice < 0 || _voiceVolume == heard) return;
    engine().backend().SetVoiceVolume(_voice, heard);
    _voiceVolume = heard;
}

void SoundSource::SetGain(float gain) {
    _gain = gain;
    if (_state == State::Playing) ApplyVolume();
}

void SoundSource::StopVoice() {
    if (_voice >= 0 && _registered) engine().backend().StopVoice(_voice);
    _voice = -1;
}

void SoundSource::Advance(float dt) {
    switch (_state) {
    case State::Idle: return;
    case State::Delayed:
        _delay -= dt;
        if (_delay <= 1e-6f) {
            if (!clip || !Audible(*clip)) {
                _state = State::Idle;
                _position = 0;
                return;
            }
            _state = State::Playing;
            _position = 0;
            if (role == SoundRole::Voice) engine().VoiceStarting();
            StartVoice();
        }
        return;
    case State::Playing: {
        if (!clip) {
            _state = State::Idle;
            return;
        }
        _position += dt * (pitch > 0 ? pitch : 1);
        if (_position >= clip->length) {
            if (loop && clip->length > 0) {
                while (_position >= clip->length)
                    _position -= clip->length;
            } else {
                StopVoice();
                _state = State::Idle;
                _position = 0;
                return;
            }
        }
        ApplyVolume();
        return;
    }
    }
}

} // namespace engine
