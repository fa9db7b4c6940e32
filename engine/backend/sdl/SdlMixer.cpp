/*
 * Plays clips through SDL_mixer, either decoded into memory on a mixing channel or, for one long
 * loop at a time, streamed as music. Decoded clips and their pitched copies share a byte budget,
 * and the least recently used go first unless they are playing. Starting a voice returns an id
 * made of its channel and a generation count, and later calls check that count so that an old id
 * cannot touch the channel's next voice. Until Open has succeeded in full, starting a voice
 * returns -1 and the other calls do nothing.
 */
#include "sdl/SdlMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// The size of the decoded samples, which is what the cache budget counts.
std::size_t ChunkBytes(const Mix_Chunk* c) {
    return c ? c->alen : 0;
}

} // namespace

// Playback stops before the chunks are freed, since the channels read from them, and the chunks go
// before the device closes. Mix_Quit depends on its own flag because Mix_Init may have run without
// a device opening afterwards.
SdlMixer::~SdlMixer() {
    if (_audio) {
        StopMusic();
        Mix_HaltChannel(-1);
        for (auto& [path, rec] : _clips) {
            if (rec.chunk) Mix_FreeChunk(rec.chunk);
            for (auto& p : rec.pitched)
                if (p.chunk) Mix_FreeChunk(p.chunk);
        }
        Mix_CloseAudio();
    }
    if (_mixInit) Mix_Quit();
}

// A failure at either step leaves `_audio` false, and the game goes on in silence.
void SdlMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "barnlark: no sound device (%s); playing silently\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    _mixInit = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "barnlark: cannot open sound (%s); playing silently\n", Mix_GetError());
        return;
    }
    _audio = true;
    Mix_AllocateChannels(kMusicChannel); // the last voice id is the streamed music's
    // The device may not have the format asked for. Loaded clips are converted to the real one, so
    // Pitched needs it to read their samples.
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    if (Mix_QuerySpec(&freq, &fmt, &chans) != 0) {
        _audioFormat = fmt;
        _audioChannels = chans;
    }
}

// `_channelChunk` still names the last chunk after its voice has ended, so the channel must also
// be playing.
bool SdlMixer::ChunkPlaying(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < kMusicChannel; ++ch)
        if (_channelChunk[static_cast<std::size_t>(ch)] == chunk && Mix_Playing(ch)) return true;
    return false;
}

// Frees one chunk per round, the one with the lowest use stamp, until the total fits. `keep` is
// the chunk about to be used and is passed over, as are playing ones; when nothing else is left
// the cache stays over its budget.
void SdlMixer::EvictSounds(const Mix_Chunk* keep) {
    while (_soundBytes > _cacheBytes) {
        Mix_Chunk** victim = nullptr;
        std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
        ClipRecord* victimRec = nullptr;
        std::size_t victimPitched = 0;
        for (auto& [path, rec] : _clips) {
            if (rec.chunk && rec.chunk != keep && rec.lastUsed < oldest && !ChunkPlaying(rec.chunk)) {
                oldest = rec.lastUsed;
                victim = &rec.chunk;
                victimRec = nullptr;
            }
            for (std::size_t i = 0; i < rec.pitched.size(); ++i) {
                PitchedChunk& p = rec.pitched[i];
                if (p.chunk != keep && p.lastUsed < oldest && !ChunkPlaying(p.chunk)) {
                    oldest = p.lastUsed;
                    victim = &p.chunk;
                    victimRec = &rec;
                    victimPitched = i;
                }
            }
        }
        if (!victim) return;
        _soundBytes -= ChunkBytes(*victim);
        Mix_FreeChunk(*victim);
        *victim = nullptr;
        // A pitched copy leaves the list, and its sample buffer goes with it, so the chunk reading
        // that buffer is freed first. A clip's own record stays with a null chunk, which LoadClip
        // fills again on the next use.
        if (victimRec)
            victimRec->pitched.erase(victimRec->pitched.begin() + static_cast<std::ptrdiff_t>(victimPitched));
    }
}

// Finds or decodes the clip and stamps it as used. A clip that fails to load is marked, so it is
// reported once and not read from disk again.
SdlMixer::ClipRecord* SdlMixer::LoadClip(const AudioClip& clip) {
    auto it = _clips.find(clip.path);
    if (it == _clips.end()) it = _clips.emplace(clip.path, ClipRecord{}).first;
    ClipRecord& rec = it->second;
    rec.lastUsed = ++_soundUse;
    if (rec.failed) return nullptr;
    if (!rec.chunk) {
        rec.chunk = Mix_LoadWAV(clip.path.c_str());
        if (!rec.chunk) {
            rec.failed = true;
            std::fprintf(stderr, "barnlark: sound \"%s\" (%s) is not played: %s\n", clip.id.c_str(),
                         clip.path.c_str(), Mix_GetError());
            return nullptr;
        }
        _soundBytes += ChunkBytes(rec.chunk);
        EvictSounds(rec.chunk);
    }
    return &rec;
}

// A copy of the clip played faster or slower (linear interpolation between sample frames).
Mix_Chunk* SdlMixer::Pitched(ClipRecord& rec, float pitch) {
    // Pitches that round to the same step share one copy.
    int key = static_cast<int>(std::lround(pitch * kPitchSteps));
    for (auto& p : rec.pitched)
        if (p.key == key) {
            p.lastUsed = ++_soundUse;
            return p.chunk;
        }
    // The samples can only be read as 16-bit here; in another device format the clip plays at its
    // own pitch.
    if (_audioFormat != AUDIO_S16SYS || _audioChannels < 1) return rec.chunk;
    const auto* in = reinterpret_cast<const Sint16*>(rec.chunk->abuf);
    std::size_t chans = static_cast<std::size_t>(_audioChannels);
    std::size_t frames = rec.chunk->alen / (sizeof(Sint16) * chans);
    if (frames < 2) return rec.chunk;
    // Taken from the rounded key, not from `pitch`, so the copy fits every pitch that shares it.
    double step = static_cast<double>(key) / kPitchSteps;
    // Keeps the last read position within the clip: 5 frames at step 1.5 give 4 / 1.5 = 2.67, cut
    // to 2, plus 1, so 3 frames read at 0, 1.5 and 3. The one at 1.5 is halfway between frames 1
    // and 2.
    std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames - 1) / step) + 1;
    PitchedChunk p;
    p.key = key;
    p.samples.resize(outFrames * chans);
    for (std::size_t i = 0; i < outFrames; ++i) {
        double pos = static_cast<double>(i) * step;
        std::size_t i0 = std::min(static_cast<std::size_t>(pos), frames - 1);
        std::size_t i1 = std::min(i0 + 1, frames - 1);
        double f = pos - static_cast<double>(i0);
        for (std::size_t c = 0; c < chans; ++c) {
            double a = in[i0 * chans + c], b = in[i1 * chans + c];
            p.samples[i * chans + c] = static_cast<Sint16>(std::lround(a + (b - a) * f));
        }
    }
    // The chunk points into `samples` without copying, so that buffer must outlive it.
    p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                static_cast<Uint32>(p.samples.size() * sizeof(Sint16)));
    if (!p.chunk) return rec.chunk;
    p.lastUsed = ++_soundUse;
    Mix_Chunk* chunk = p.chunk;
    _soundBytes += ChunkBytes(chunk);
    rec.pitched.push_back(std::move(p)); // the samples' buffer moves with the vector, unchanged
    EvictSounds(chunk);
    return chunk;
}

// Music cannot be pitched, so only a pitch that rounds to the same step as 1 will do.
bool SdlMixer::Streamed(const AudioClip& clip, float pitch, bool loop) {
    return loop && clip.length > kStreamSeconds &&
           std::lround(pitch * kPitchSteps) == std::lround(kPitchSteps);
}

// Loops without end until stopped. The raised generation makes the ids of earlier music stale.
int SdlMixer::StartMusic(const AudioClip& clip, float volume) {
    StopMusic();
    _music = Mix_LoadMUS(clip.path.c_str());
    if (!_music || Mix_PlayMusic(_music, -1) != 0) {
        std::fprintf(stderr, "barnlark: sound \"%s\" (%s) is not played: %s\n", clip.id.c_str(),
                     clip.path.c_str(), Mix_GetError());
        StopMusic();
        return -1;
    }
    Mix_VolumeMusic(VolumeOf(volume));
    auto uch = static_cast<std::size_t>(kMusicChannel);
    _generation[uch] = (_generation[uch] + 1) & kGenerationMask;
    return static_cast<int>((_generation[uch] << kChannelBits) | static_cast<std::uint32_t>(kMusicChannel));
}

// Clearing `_music` makes a second stop harmless and lets the next long loop stream.
void SdlMixer::StopMusic() {
    if (!_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
}

int SdlMixer::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (!_audio) return -1;
    // One long loop at a time streams; a second one at once is decoded like any clip.
    if (Streamed(clip, pitch, loop) && !_music) return StartMusic(clip, volume);
    ClipRecord* rec = LoadClip(clip);
    if (!rec) return -1;
    Mix_Chunk* chunk = rec->chunk;
    // Written as a negation so that NaN falls back to 1 as well.
    if (!(pitch > 0) || !std::isfinite(pitch)) pitch = 1;
    pitch = std::clamp(pitch, 0.1f, 4.f);
    if (std::lround(pitch * kPitchSteps) != std::lround(kPitchSteps)) chunk = Pitched(*rec, pitch);
    if (!chunk) return -1;
    int ch = -1;
    // The search starts after the channel used last and wraps round: from 3, with 3 and 4 busy, it
    // takes 5 and the next search starts at 6. With every channel busy the new sound is dropped
    // and none is cut off.
    for (int i = 0; i < kMusicChannel; ++i) {
        int c = (_nextChannel + i) % kMusicChannel;
        if (!Mix_Playing(c)) {
            ch = c;
            break;
        }
    }
    if (ch < 0) return -1;
    _nextChannel = (ch + 1) % kMusicChannel;
    // Set before playing, so that the voice does not start at the volume of the channel's previous
    // one.
    Mix_Volume(ch, VolumeOf(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
    auto uch = static_cast<std::size_t>(ch);
    _generation[uch] = (_generation[uch] + 1) & kGenerationMask;
    _channelChunk[uch] = chunk;
    // The channel sits in the low bits and the generation above them; ChannelOf takes them apart
    // again.
    return static_cast<int>((_generation[uch] << kChannelBits) | static_cast<std::uint32_t>(ch));
}

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64. NaN and negative values are silent.
int SdlMixer::VolumeOf(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// The channel of a voice that still owns it, or -1.
int SdlMixer::ChannelOf(int voice) const {
    if (!_audio || voice < 0) return -1;
    int ch = voice & (kChannels - 1);
    auto gen = static_cast<std::uint32_t>(voice) >> kChannelBits;
    // The generation changes only when a channel starts again, so the id of a voice that has ended
    // still matches until then and reaches an idle channel.
    if (_generation[static_cast<std::size_t>(ch)] != gen) return -1;
    return ch;
}

// An id that is stale or -1 matches neither branch and is ignored.
void SdlMixer::StopVoice(int voice) {
    int ch = ChannelOf(voice);
    if (ch == kMusicChannel)
        StopMusic();
    else if (ch >= 0)
        Mix_HaltChannel(ch);
}

// Lasts for this voice only, as each start sets the volume anew.
void SdlMixer::SetVoiceVolume(int voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch == kMusicChannel)
        Mix_VolumeMusic(VolumeOf(volume));
    else if (ch >= 0)
        Mix_Volume(ch, VolumeOf(volume));
}

void SdlMixer::PreloadClip(const AudioClip& clip) {
    // A long clip is left to its first play, which may stream it.
    if (_audio && clip.length <= kStreamSeconds) LoadClip(clip);
}

// Paused channels still count as playing, so their voices keep both the channel and the chunk
// until they resume.
void SdlMixer::Pause(bool paused) {
    if (!_audio) return;
    // The streamed music is no mixing channel: it holds apart from them.
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

} // namespace engine
