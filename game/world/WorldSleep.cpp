/*
 * Turns the farm to night and back on a single number, `_night`, which runs from 0 to 1. Each
 * frame Update asks WindDown which state is wanted, calls FallAsleep or WakeUp when that changes,
 * moves `_night` one step and hands it to Show, which blends from the day look stored in OnCreate.
 * The sound runs beside this in the sequence held by `_music`, so it keeps its own time and does
 * not follow `_night`.
 */
#include "world/WorldSleep.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/EnterSceneButton.h"
#include "framework/WindDown.h"
#include "languages/GlobalSettings.h"
#include "world/WorldChicken.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace barnlark {

namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

// Eased at both ends, so that dusk neither starts nor stops with a jolt.
float Ease(float t) {
    // 0.25 gives 0.0625 * 2.5 = 0.156 and 0.5 stays 0.5. The ends 0 and 1 come out exact, so full
    // day and full night are really reached.
    return t * t * (3 - 2 * t);
}

} // namespace

void WorldSleep::Describe(engine::FieldSet<WorldSleep>& f) {
    f.Field("entries", &WorldSleep::_entries);
    f.Field("hen", &WorldSleep::_hen);
    f.Field("sky", &WorldSleep::_sky);
    f.Field("sun", &WorldSleep::_sun);
    f.Field("dusk", &WorldSleep::_dusk);
    f.Field("night", &WorldSleep::_nightSprites);
    f.Field("nightSky", &WorldSleep::_nightSky);
    f.Field("sunSink", &WorldSleep::_sunSink);
    f.Field("fallTime", &WorldSleep::_fallTime);
    f.Field("wakeTime", &WorldSleep::_wakeTime);
    f.Field("lullabyFadeIn", &WorldSleep::_lullabyFadeIn);
    f.Uses(kSceneSounds, kSounds);
    f.Uses(kSceneMusic, kMusic);
}

void WorldSleep::OnCreate() {
    _audioManager = scene().FindFirst<AudioManager>();
    if (_entries)
        for (engine::SceneObject* child : _entries->children())
            if (auto* entry = child->GetComponent<EnterSceneButton>()) {
                _entryButtons.push_back(entry);
                entry->OnTappedWhileClosed.Subscribe(
                    [this](EnterSceneButton& e) { Entry_OnTappedWhileClosed(e); });
            }
    // What the scene shows is the day; night is blended towards from there.
    if (_sky) _daySky = _sky->tint;
    if (_sun) {
        _daySun = _sun->tint;
        _daySunPosition = _sun->gameObject().localPosition;
    }
    if (_dusk) _fullDusk = _dusk->tint;
    // A null sprite still gets an entry, because Show pairs the two lists by index.
    for (engine::Sprite* s : _nightSprites)
        _fullNight.push_back(s ? s->tint : engine::Color{});
    // Must come after the tints are stored, since Show overwrites them. `_shown` starts at -1, so
    // this first call is not skipped, and it hides the dusk and the night sprites.
    Show(0);
}

void WorldSleep::Update() {
    WindDown& windDown = WindDown::Of(engine());
    const bool wanted = windDown.asleep() || windDown.timeUp();
    if (wanted && !_sleeping)
        FallAsleep();
    else if (!wanted && _sleeping)
        WakeUp();
    const float dt = engine().time().delta;
    // Each step starts from where night stands, so a turn midway does not jump: waking at 0.5 with
    // a `_wakeTime` of 3 takes 1.5 seconds. A time of 0 goes straight to the end instead of
    // dividing by zero.
    if (_sleeping)
        _night = _fallTime > 0 ? std::min(1.f, _night + dt / _fallTime) : 1.f;
    else
        _night = _wakeTime > 0 ? std::max(0.f, _night - dt / _wakeTime) : 0.f;
    Show(_night);
}

void WorldSleep::FallAsleep() {
    _sleeping = true;
    WindDown::Of(engine()).FallAsleep();
    for (EnterSceneButton* entry : _entryButtons)
        entry->SetClosed(true);
    if (_hen) _hen->Settle(true);
    // The sequence that was bringing the day music back is stopped first, or both would fade the
    // same sounds against each other.
    StopSequence(_music);
    _music = StartSequence(LullabyAfterTheMusic());
}

void WorldSleep::WakeUp() {
    _sleeping = false;
    for (EnterSceneButton* entry : _entryButtons)
        entry->SetClosed(false);
    if (_hen) _hen->Settle(false);
    StopSequence(_music);
    _music = StartSequence(MusicAfterTheLullaby());
}

engine::Sequence WorldSleep::LullabyAfterTheMusic() {
    if (!_audioManager) co_return;
    // Nested, not started apart: waking stops this sequence and its fades with it.
    co_await _audioManager->FadeOut(kMusic("Main"), _fallTime);
    if (Sound* lullaby = _audioManager->Find(kSounds("lullaby")); lullaby && lullaby->source) {
        // A lullaby as soft against the music volume as it was authored against full volume.
        lullaby->source->SetVolume(lullaby->volume * GlobalSettings::Of(engine())._musicVolume);
        co_await _audioManager->FadeIn(kSounds("lullaby"), _lullabyFadeIn);
    }
}

engine::Sequence WorldSleep::MusicAfterTheLullaby() {
    if (!_audioManager) co_return;
    Sound* lullaby = _audioManager->Find(kSounds("lullaby"));
    // Waking can come while the music is still fading out, before the lullaby has begun; then this
    // wait is skipped and the music returns at once.
    if (lullaby && lullaby->source && lullaby->source->isPlaying())
        co_await _audioManager->FadeOut(kSounds("lullaby"), _wakeTime / 2);
    // The music may have been stopped halfway through its fade: it comes back to the music volume.
    if (Sound* music = _audioManager->Find(kMusic("Main")); music && music->source) {
        music->source->SetVolume(GlobalSettings::Of(engine())._musicVolume);
        co_await _audioManager->FadeIn(kMusic("Main"), _wakeTime);
    }
}

void WorldSleep::Show(float night) {
    // Update clamps night to exactly 0 or 1 at the ends, so the comparison holds there and a
    // resting farm is not repainted every frame.
    if (night == _shown) return;
    _shown = night;
    const float t = Ease(night);
    if (_sky) _sky->tint = Mix(_daySky, _nightSky, t);
    if (_sun) {
        _sun->tint = WithAlpha(_daySun, _daySun.a * (1 - t));
        // Reckoned from the stored day position, not the current one, so the offsets don't add up
        // from frame to frame. With a sink of 1.5 and t at 0.5 the sun stands 0.75 lower.
        _sun->gameObject().localPosition = _daySunPosition + engine::Vec3{0, -_sunSink * t, 0};
    }
    if (_dusk) {
        _dusk->tint = WithAlpha(_fullDusk, _fullDusk.a * t);
        _dusk->enabled = t > 0;
    }
    for (std::size_t i = 0; i < _nightSprites.size(); ++i)
        if (engine::Sprite* s = _nightSprites[i]) {
            s->tint = WithAlpha(_fullNight[i], _fullNight[i].a * t);
            s->enabled = t > 0;
        }
}

void WorldSleep::Entry_OnTappedWhileClosed(EnterSceneButton& /*entry*/) {
    if (_audioManager) _audioManager->Play(kSounds("sleepy"));
}

} // namespace barnlark
