#pragma once
#include "engine/Assets.h"
#include "engine/Component.h"

namespace engine {

// What a source carries, for the mix: while a Voice sounds, every Music source is lowered (see
// Engine::SetVoiceDucking); Effects are left alone.
enum class SoundRole : std::uint8_t { Effect, Music, Voice };

// A playback channel for one clip. It plays on a virtual clock driven by frame time, so whether it is
// playing is exact in every backend; the window backend plays the same thing through the speakers.
class SoundSource : public Component {
public:
    ~SoundSource() override;
    const AudioClip* clip = nullptr;
    float pitch = 1;
    bool loop = false;
    SoundRole role = SoundRole::Effect;
    // The window backend decodes the clip as the source is made; false leaves that to its first play
    // (a clip that may never be heard in this scene).
    bool preload = true;

    float volume() const { return _volume; }
    // What the speakers play: the volume times the mix's gain (below 1 only for music under a voice).
    float heardVolume() const { return _volume * _gain; }
    void SetVolume(float v) { _volume = v < 0 ? 0 : (v > 1 ? 1 : v); }
    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    bool isPlaying() const { return _state != State::Idle; }
    float time() const { return _position; }

    void Advance(float dt); // the engine's audio step

protected:
    void OnCreate() override;

private:
    friend class Engine;
    enum class State : std::uint8_t { Idle, Delayed, Playing };
    void Join(); // into the engine's audio step
    void StartVoice();
    void StopVoice();
    // Gives the backend's voice the heard volume when it changed.
    void ApplyVolume();
    void SetGain(float gain);
    State _state = State::Idle;
    float _volume = 1;
    float _gain = 1;
    float _voiceVolume = -1;
    float _delay = 0;
    float _position = 0;
    int _voice = -1;
    bool _registered = false;
};

} // namespace engine
