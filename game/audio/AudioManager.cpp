/*
 * Gives each catalogue entry its own sound source when the component is created, then plays, stops
 * and fades those sources by entry name. Immediate starts go through one helper, so that playing
 * and tracing stay together. The fades and the music adjustment are coroutines that change a
 * source's volume once per frame, and they share that volume with each other and with ordinary
 * playback.
 */
#include "audio/AudioManager.h"

#include "audio/SoundChoice.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <memory>

namespace barnlark {

void Sound::Describe(engine::FieldSet<Sound>& f) {
    f.Field("name", &Sound::name);
    f.Field("clip", &Sound::clip);
    f.Field("volume", &Sound::volume);
    f.Field("pitch", &Sound::pitch);
    f.Field("loop", &Sound::loop);
    f.Field("playOnStart", &Sound::playOnStart);
    f.Field("language", &Sound::language);
}

void AudioManager::Describe(engine::FieldSet<AudioManager>& f) {
    f.Field("sounds", &AudioManager::sounds);
    DescribeOffers(f);
}

// The entries and the music are remembered by address, so the list must not grow, shrink or be
// reordered once this has run.
void AudioManager::OnCreate() {
    for (Sound& s : sounds) {
        auto source = std::make_unique<engine::SoundSource>();
        source->clip = s.clip;
        source->SetVolume(s.volume);
        source->pitch = s.pitch;
        source->loop = s.loop;
        // The music: a later looping start-up entry replaces an earlier one as the music, and the
        // app's music volume replaces the authored one. It is set before the start, since a voice
        // takes a changed volume only at the next audio step.
        const bool isMusic = s.loop && s.playOnStart;
        // An entry that both loops and starts with the scene gets the music role; one that only
        // loops gets its role from its clip.
        source->role = isMusic ? engine::SoundRole::Music : RoleOf(s.clip);
        s.source = source.get();
        gameObject().Attach(std::move(source));
        if (isMusic) {
            _music = &s;
            s.source->SetVolume(GlobalSettings::Of(engine())._musicVolume);
        }
        if (s.playOnStart) Start(s);
        if (isMusic)
            engine().trace().Event("music-volume %s %.3f", s.name.c_str(),
                                   GlobalSettings::Of(engine())._musicVolume);
    }
}

Sound* AudioManager::Find(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Start(Sound& sound) {
    if (!sound.source) return;
    sound.source->Play();
    // A voice whose file has not come yet (in a browser) stays silent, and the trace says nothing.
    if (sound.clip && !sound.clip->onHand) return;
    engine().trace().Event("play scene %s %s", sound.name.c_str(), TraceCodeOf(sound.language));
}

void AudioManager::StopSound(Sound& sound) {
    if (!sound.source) return;
    sound.source->Stop();
    engine().trace().Event("stop scene %s", sound.name.c_str());
}

Sound* AudioManager::Play(const std::string& name) {
    return PlayDelayed(name, 0);
}

Sound* AudioManager::PlayDelayed(const std::string& name, float delay) {
    Sound* s = Find(name);
    // An unknown name gives nullptr, while an entry without a source is still returned, unplayed.
    if (!s || !s->source) return s;
    if (delay == 0) {
        Start(*s);
        return s;
    }
    s->source->PlayDelayed(delay);
    // Traced when the delay is requested, not when the sound is heard.
    engine().trace().Event("play scene %s %s", s->name.c_str(), TraceCodeOf(s->language));
    return s;
}

void AudioManager::Play(const std::string& name, Language language) {
    if (Sound* s = ChooseByLanguage(sounds, name, language)) Start(*s);
}

void AudioManager::Stop(const std::string& name) {
    if (Sound* s = Find(name)) StopSound(*s);
}

// The name is taken by value because the coroutine must own it; a reference could dangle once the
// caller's string is gone.
engine::Sequence AudioManager::FadeIn(std::string name, float duration) {
    Sound* s = Find(name);
    if (!s || !s->source) co_return;
    engine::SoundSource& source = *s->source;
    // The target is the source's present volume, so it has to be read before the source is
    // silenced.
    const float endVolume = source.volume();
    source.SetVolume(0);
    if (!source.isPlaying()) Start(*s);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine().time().delta;
        source.SetVolume(elapsed / duration * endVolume);
        co_await engine::NextFrame();
    }
    // Lands on the exact target whatever the last frame's length, and also when a duration of 0
    // skips the loop.
    source.SetVolume(endVolume);
}

engine::Sequence AudioManager::FadeOut(std::string name, float duration) {
    Sound* s = Find(name);
    if (!s || !s->source) co_return;
    engine::SoundSource& source = *s->source;
    if (!source.isPlaying()) Start(*s);
    const float startVolume = source.volume();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine().time().delta;
        // From 0.8 over 2 s with frames of 0.5 s, the volume goes 0.6, 0.4, 0.2, 0.
        source.SetVolume((1 - elapsed / duration) * startVolume);
        co_await engine::NextFrame();
    }
    // Stopped before the volume is restored, or the sound would jump back to its old level while
    // still playing.
    StopSound(*s);
    source.SetVolume(startVolume);
}

engine::Sequence AudioManager::AdjustMusicVolume(float speed, std::function<void(float)> callback) {
    if (!_music || !_music->source) co_return;
    engine::SoundSource& source = *_music->source;
    // Read once: from here on the sequence continues from what it set itself.
    float volume = source.volume();
    for (;;) {
        volume += speed * engine().time().delta;
        if (volume < 0)
            volume = 0;
        else if (volume > 1)
            volume = 1;
        // The callback gets the value after clamping: from 0.02 at speed -0.5, a frame of 0.1 s
        // gives -0.03, so both source and callback receive 0.
        source.SetVolume(volume);
        if (callback) callback(volume);
        co_await engine::NextFrame();
    }
}

} // namespace barnlark
