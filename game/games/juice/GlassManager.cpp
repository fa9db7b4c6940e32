/*
 * Brings in the glass and its straw, raises the juice step by step, drains it and makes the glass
 * vanish. Init has to come first, because it records the authored places of glass and straw, which
 * Reset and Drop then disturb and Drop aims for. Landed records the empty places of the juice, to
 * which Empty returns. Fill and Empty move the same top and middle parts from wherever they stand,
 * so they must not overlap.
 */
#include "games/juice/GlassManager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/Explosion.h"
#include "framework/MotionHelper.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {
constexpr float kFillPause = 2;
constexpr float kFillTime = 3;
constexpr float kEmptyTime = 3;

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Tint(engine::SceneObject* o, engine::Color color) {
    if (!o) return;
    if (auto* sprite = o->GetComponent<engine::Sprite>()) sprite->tint = color;
}
} // namespace

void GlassManager::Describe(engine::FieldSet<GlassManager>& f) {
    f.Field("glass", &GlassManager::_glass);
    f.Field("explosion", &GlassManager::_explosion);
    f.Uses(kSceneSounds, kSounds);
}

void GlassManager::Init() {
    _audioManager = scene().FindFirst<AudioManager>();
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    if (!_glass) return;
    _glassPosition = _glass->WorldPosition();
    // The order of the children is a contract with the scene: 1 the shadow, 2 the straw, 3 the
    // juice, whose own children are top, middle and bottom. Reordering them there would move or
    // hide the wrong part.
    _straw = _glass->Child(2);
    if (_straw) _strawPosition = _straw->WorldPosition();
    _content = _glass->Child(3);
    if (_content) {
        _contentTop = _content->Child(0);
        _contentMiddle = _content->Child(1);
        _contentBottom = _content->Child(2);
    }
}

void GlassManager::Reset() {
    Show(_straw, false);
    if (_glass) _glass->SetWorldPosition(kStartPosition);
    Show(_content, false);
    if (_glass) Show(_glass->Child(1), false);
    Show(_explosion, false);
}

void GlassManager::SetColor(engine::Color color) {
    Tint(_contentTop, color);
    Tint(_contentMiddle, color);
    Tint(_contentBottom, color);
}

// The second touch-down: the glass stands, its shadow shows, and the juice's empty places are taken.
// An arc ends a frame's worth of its bounce below its target; the glass is put on its place first, so
// that it stands where the straw and the hen's beak expect it whatever the frame rate.
void GlassManager::Landed() {
    if (_glass) _glass->SetWorldPosition(_glassPosition);
    if (_audioManager) _audioManager->Play(kSounds("glass-impact"));
    if (_glass) Show(_glass->Child(1), true);
    // Taken only now because these are world positions, which shift with the glass until it rests.
    if (_contentTop) _contentTopStartPosition = _contentTop->WorldPosition();
    if (_contentMiddle) _contentMiddleStartPosition = _contentMiddle->WorldPosition();
}

engine::Sequence GlassManager::Drop() {
    if (_glass && _motionHelper) {
        // The first arc, 3 high over 1 s, comes down at kFirstTouchDownX; the second, 1 high over
        // 0.5 s, bounces to the authored place. Landed belongs to the second, so the shadow stays
        // hidden until the glass stands.
        co_await _motionHelper->ArcGameObjectTowardsTarget(_glass, {kFirstTouchDownX, _glassPosition.y, 0}, 3,
                                                           1, [this](engine::SceneObject*) {
                                                               if (_audioManager)
                                                                   _audioManager->Play(kSounds("glass-impact"));
                                                           });
        co_await _motionHelper->ArcGameObjectTowardsTarget(_glass, _glassPosition, 1, 0.5f,
                                                           [this](engine::SceneObject*) { Landed(); });
    } else {
        if (_glass) _glass->SetWorldPosition(_glassPosition);
        Landed();
    }
    if (_straw) {
        // Moved before it is shown, so that the straw does not flash up at its old place.
        _straw->SetWorldPosition(kStrawStart);
        _straw->SetActive(true);
    }
    co_await engine::WaitSeconds(1);
    // The straw, too, is put exactly in its place at the end of its fall: its tip is where the hen drinks.
    auto springy = [this](engine::SceneObject* s) {
        s->SetWorldPosition(_strawPosition);
        if (_audioManager) _audioManager->Play(kSounds("springy"));
    };
    if (_straw && _motionHelper)
        co_await _motionHelper->ArcGameObjectTowardsTarget(_straw, _strawPosition, 3, 1, springy);
    else if (_straw) {
        _straw->SetWorldPosition(_strawPosition);
        springy(_straw);
    }
    co_await engine::NextFrame();
}

engine::Sequence GlassManager::Fill() {
    co_await engine::WaitSeconds(kFillPause);
    if (!_content || !_contentTop || !_contentMiddle) co_return;
    _content->SetActive(true);
    // The starting points are read afresh, which makes the steps add up: the second fill begins
    // where the first ended. Two fills at once would each write from their own start and undo the
    // other's work.
    const engine::Vec3 topStart = _contentTop->WorldPosition();
    const engine::Vec3 middleStart = _contentMiddle->WorldPosition();
    const engine::Vec3 middleStartScale = _contentMiddle->localScale;
    float elapsed = 0;
    // Not clamped and not snapped: the last frame goes a little past the step, and the next fill
    // starts from there.
    while (elapsed < kFillTime) {
        // With frames of 0.4 s the eighth brings elapsed to 3.2 and t to about 1.07, so the parts
        // end 7% beyond the step.
        elapsed += engine().time().delta;
        const float t = elapsed / kFillTime;
        _contentTop->SetWorldPosition(topStart + engine::Vec3{0, _topDeltaY * t, 0});
        _contentMiddle->SetWorldPosition(middleStart + engine::Vec3{0, _middleDeltaY * t, 0});
        _contentMiddle->localScale = middleStartScale + engine::Vec3{0, _middleDeltaScaleY * t, 0};
        co_await engine::NextFrame();
    }
}

engine::Sequence GlassManager::Empty() {
    if (!_content || !_contentTop || !_contentMiddle) co_return;
    const engine::Vec3 topStart = _contentTop->WorldPosition();
    const engine::Vec3 middleStart = _contentMiddle->WorldPosition();
    const engine::Vec3 middleStartScale = _contentMiddle->localScale;
    // The way down is measured from where the juice stands, not from a count of fills, so any
    // level drains in the same 3 s. A middle part scaled to 4 has 3 to lose, and at t 0.5 it
    // stands at 2.5.
    const float topDeltaY = topStart.y - _contentTopStartPosition.y;
    const float middleDeltaY = middleStart.y - _contentMiddleStartPosition.y;
    const float middleDeltaScaleY = middleStartScale.y - 1;
    float elapsed = 0;
    while (elapsed < kEmptyTime) {
        elapsed += engine().time().delta;
        const float t = elapsed / kEmptyTime;
        _contentTop->SetWorldPosition(topStart - engine::Vec3{0, topDeltaY * t, 0});
        _contentMiddle->SetWorldPosition(middleStart - engine::Vec3{0, middleDeltaY * t, 0});
        _contentMiddle->localScale = middleStartScale - engine::Vec3{0, middleDeltaScaleY * t, 0};
        co_await engine::NextFrame();
    }
    // Whatever the fills overshot, the glass is exactly empty again.
    _contentTop->SetWorldPosition(_contentTopStartPosition);
    _contentMiddle->SetWorldPosition(_contentMiddleStartPosition);
    _contentMiddle->localScale = {1, 1, 0};
    _content->SetActive(false);
}

engine::Sequence GlassManager::Explode() {
    if (_audioManager) _audioManager->Play(kSounds("air"));
    // The glass goes first, with everything that hangs from it, so the explosion plays over an
    // empty spot. Without an Explosion component the sequence ends right after this.
    Show(_glass, false);
    Explosion* explosion = _explosion ? _explosion->GetComponent<Explosion>() : nullptr;
    if (explosion) co_await explosion->Explode();
}

} // namespace barnlark
