/*
 * Stages the juicer's entrance, its pressing and its exit as sequences, in which waits set the
 * pace while sounds start and child objects are switched on and off. Init has to come first: it
 * finds the parts and notes the resting place that Reset moves the juicer away from and Drop
 * brings it back to. A missing part or audio manager only skips its own effect, and the pauses in
 * Activate still run in full.
 */
#include "games/juice/JuicerManager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/Explosion.h"
#include "framework/MotionHelper.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {
constexpr float kWhistleFadeIn = 1;
constexpr float kWhistleTime = 2.5f;
constexpr float kFallTime = 0.3f;

engine::Animator* AnimatorOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}
void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

void JuicerManager::Describe(engine::FieldSet<JuicerManager>& f) {
    f.Field("juicer", &JuicerManager::_juicer);
    f.Field("explosion", &JuicerManager::_explosion);
    f.Uses(kSceneSounds, kSounds);
    f.Uses(engine::kBoolParameters, kBoolParams);
}

// Must run before the first Reset, because the juicer's position in the scene is read here as the
// target of the fall. Without a juicer the part pointers stay null, which the other methods check
// for.
void JuicerManager::Init() {
    _audioManager = scene().FindFirst<AudioManager>();
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    if (!_juicer) return;
    _juicerPosition = _juicer->WorldPosition();
    _flow = _juicer->Child(3);
    _shadow = _juicer->Child(2);
    _animator = AnimatorOf(_juicer);
    _impactRight = AnimatorOf(_juicer->Child(5));
    _impactLeft = AnimatorOf(_juicer->Child(6));
    _largeMask = _juicer->Child(10);
    _mediumMask = _juicer->Child(11);
    _smallMask = _juicer->Child(12);
}

// Sizes 0 and 1 pick the small and the medium cover; every other value, negative ones too, gives
// the large one.
engine::SceneObject* JuicerManager::mask(int size) const {
    switch (size) {
    case 0: return _smallMask;
    case 1: return _mediumMask;
    default: return _largeMask;
    }
}

void JuicerManager::ShowMasks(bool shown) {
    Show(_smallMask, shown);
    Show(_mediumMask, shown);
    Show(_largeMask, shown);
}

void JuicerManager::Reset() {
    if (!_juicer) return;
    // Keeping x leaves the juicer straight above its place, so that Drop only has to bring it
    // down.
    _juicer->SetWorldPosition({_juicer->WorldPosition().x, kStartY, 0});
    if (_animator) _animator->enabled = false;
    Show(_flow, false);
    Show(_shadow, false);
    ShowMasks(false);
    Show(_explosion, false);
}

void JuicerManager::SetColor(engine::Color color) {
    if (!_flow) return;
    if (auto* sprite = _flow->GetComponent<engine::Sprite>()) sprite->tint = color;
}

// The dust states are played by a pulse of "hit": the state starts on true, and false lets it run to
// its end and rest, ready for the next pulse.
void JuicerManager::PlayImpact(engine::Animator* impact) {
    if (!impact) return;
    impact->SetBool(kBoolParams("hit"), true);
    impact->SetBool(kBoolParams("hit"), false);
}

engine::Sequence JuicerManager::Drop() {
    // Started without co_await, so the fade runs during the wait below instead of adding to it.
    if (_audioManager) StartSequence(_audioManager->FadeIn(kSounds("bombwhistle"), kWhistleFadeIn));
    co_await engine::WaitSeconds(kWhistleTime);
    auto landed = [this](engine::SceneObject*) {
        if (_audioManager) _audioManager->Play(kSounds("thud"));
        PlayImpact(_impactLeft);
        PlayImpact(_impactRight);
        Show(_shadow, true);
    };
    if (_juicer && _motionHelper)
        co_await _motionHelper->MoveGameObjectTowardsTarget(_juicer, _juicerPosition, kFallTime, landed);
    else
        landed(_juicer);
    co_await engine::NextFrame();
}

// The waits add up to 1.5 + 0.5 + 1 + 2 = 5 seconds. The covers go at 3 s, one second after the
// stream appears, and the stream runs on alone until the end.
engine::Sequence JuicerManager::Activate() {
    ShowMasks(true);
    if (_audioManager) StartSequence(_audioManager->FadeOut(kSounds("machine"), 3));
    co_await engine::WaitSeconds(1.5f);

    if (_audioManager) _audioManager->Play(kSounds("rumble"));
    if (_animator) {
        // Reset switches the animator off, so it must be enabled before the pulse of "press" can
        // play.
        _animator->enabled = true;
        _animator->SetBool(kBoolParams("press"), true);
        _animator->SetBool(kBoolParams("press"), false);
    }
    co_await engine::WaitSeconds(0.5f);

    Show(_flow, true);
    if (_audioManager) _audioManager->Play(kSounds("waterpour"));
    co_await engine::WaitSeconds(1);

    if (_audioManager) StartSequence(_audioManager->FadeOut(kSounds("rumble"), 1));
    ShowMasks(false);
    co_await engine::WaitSeconds(2);

    Show(_flow, false);
}

engine::Sequence JuicerManager::Explode() {
    if (_audioManager) _audioManager->Play(kSounds("thud"));
    // The juicer is hidden before the puff is awaited, so it is already gone while the puff plays.
    Show(_juicer, false);
    Explosion* explosion = _explosion ? _explosion->GetComponent<Explosion>() : nullptr;
    if (explosion) co_await explosion->Explode();
}

} // namespace barnlark
