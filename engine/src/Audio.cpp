#include "engine/Audio.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

void SoundSource::OnCreate() {
    engine().Register(this);
    _registered = true;
    if (clip) engine().backend().PreloadClip(*clip);
}

SoundSource::~SoundSource() {
    if (_registered) {
        StopVoice();
        engine().Unregister(this);
    }
}

void SoundSource::Play() {
    StopVoice();
    _state = State::Playing;
    _position = 0;
    _delay = 0;
    StartVoice();
}

void SoundSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        Play();
        return;
    }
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
    _voice = engine().backend().StartVoice(*clip, _volume, pitch, loop);
    _voiceVolume = _volume;
}

void SoundSource::StopVoice() {
    if (_voice >= 0 && _registered) engine().backend().StopVoice(_voice);
    _voice = -1;
}

void SoundSource::Advance(float dt) {
    switch (_state) {
    case State::Idle:
        return;
    case State::Delayed:
        _delay -= dt;
        if (_delay <= 1e-6f) {
            _state = State::Playing;
            _position = 0;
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
                while (_position >= clip->length) _position -= clip->length;
            } else {
                StopVoice();
                _state = State::Idle;
                _position = 0;
                return;
            }
        }
        if (_voice >= 0 && _voiceVolume != _volume) {
            engine().backend().SetVoiceVolume(_voice, _volume);
            _voiceVolume = _volume;
        }
        return;
    }
    }
}

} // namespace engine
