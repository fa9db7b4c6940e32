#pragma once
#include "engine/Assets.h"

#include <SDL_mixer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The sound: SDL_mixer's channels as the engine's voices, the clips decoded on first use and kept
// within a budget, and a copy of a clip resampled for each pitch it is played at. A long clip that
// loops at its own pitch (a scene's music) is streamed from its file instead, one at a time: decoded
// whole it would hold more memory than all of a scene's pictures. Without a sound device (or muted,
// when Open is never called) every voice is silent.
class SdlMixer {
public:
    explicit SdlMixer(std::size_t cacheBytes) : _cacheBytes(cacheBytes) {}
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Opens the sound device; says in the log when there is none.
    void Open();
    bool open() const { return _audio; }

    // Returns -1 when nothing audible started (no sound device, unreadable clip, all channels busy).
    int StartVoice(const AudioClip& clip, float volume, float pitch, bool loop);
    void StopVoice(int voice);
    void SetVoiceVolume(int voice, float volume);
    void PreloadClip(const AudioClip& clip);
    // Every channel holds where it is, and goes on from there.
    void Pause(bool paused);

private:
    static constexpr int kChannels = 64;
    static constexpr int kMusicChannel = kChannels - 1; // the voice of the streamed clip; no mixing channel
    static constexpr float kStreamSeconds = 10;         // clips longer than this loop from their file
    static constexpr int kChannelBits = 6; // a voice id is (generation << kChannelBits) | channel
    static constexpr std::uint32_t kGenerationMask = (1u << (31 - kChannelBits)) - 1;
    static constexpr float kPitchSteps = 200; // pitch is kept to 1/200 steps for the resampled copies

    struct PitchedChunk {
        int key = 0; // pitch × kPitchSteps
        std::vector<Sint16> samples;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct ClipRecord {
        Mix_Chunk* chunk = nullptr;
        bool failed = false;
        std::uint64_t lastUsed = 0;
        std::vector<PitchedChunk> pitched;
    };

    bool ChunkPlaying(const Mix_Chunk* chunk) const;
    void EvictSounds(const Mix_Chunk* keep);
    ClipRecord* LoadClip(const AudioClip& clip);
    Mix_Chunk* Pitched(ClipRecord& rec, float pitch);
    static int VolumeOf(float v);
    int ChannelOf(int voice) const;
    static bool Streamed(const AudioClip& clip, float pitch, bool loop);
    int StartMusic(const AudioClip& clip, float volume);
    void StopMusic();

    std::size_t _cacheBytes;
    bool _mixInit = false, _audio = false;
    int _audioChannels = 2;
    Uint16 _audioFormat = AUDIO_S16SYS;
    std::unordered_map<std::string, ClipRecord> _clips;
    std::size_t _soundBytes = 0;
    std::uint64_t _soundUse = 0;
    std::array<std::uint32_t, kChannels> _generation{};
    std::array<Mix_Chunk*, kChannels> _channelChunk{};
    int _nextChannel = 0;
    Mix_Music* _music = nullptr; // streaming on kMusicChannel
};

} // namespace engine
