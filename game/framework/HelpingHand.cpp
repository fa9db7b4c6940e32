#include "framework/HelpingHand.h"

#include "framework/MotionHelper.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void HelpingHand::Describe(engine::FieldSet<HelpingHand>& f) {
    f.Field("startImmediately", &HelpingHand::_startImmediately);
    f.Field("timeOut", &HelpingHand::_timeOut);
    f.Field("animateTime", &HelpingHand::_animateTime);
    f.Field("pauseTime", &HelpingHand::_pauseTime);
    f.Field("offset", &HelpingHand::_offset);
}

void HelpingHand::OnCreate() {
    _sprite = gameObject().GetComponent<engine::Sprite>();
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    Show(false);
}

void HelpingHand::Show(bool shown) {
    // A game may start the hint from its own creation step, before this one has run.
    if (!_sprite) _sprite = gameObject().GetComponent<engine::Sprite>();
    if (_sprite) _sprite->enabled = shown;
}

bool HelpingHand::IsShown() const {
    return _sprite && _sprite->enabled;
}

void HelpingHand::StartTimeOut(engine::Vec3 startPosition, engine::Vec3 endPosition) {
    _startPosition = startPosition + _offset;
    _endPosition = endPosition + _offset;
    Reset();
}

void HelpingHand::Reset() {
    Abort();
    _moveRoutine = StartSequence(MoveRoutine());
}

void HelpingHand::Abort() {
    Show(false);
    if (_moveRoutine) StopSequence(_moveRoutine);
    _moveRoutine = {};
}

engine::Sequence HelpingHand::MoveRoutine() {
    co_await engine::WaitSeconds(_startImmediately ? 0.f : _timeOut);
    for (;;) {
        _startImmediately = false;
        const double shownAt = engine().time().now;
        gameObject().SetWorldPosition(_startPosition);
        Show(true);
        if (!_motionHelper) _motionHelper = gameObject().GetComponent<MotionHelper>();
        // A slide of no length would leave the hand at the start; it jumps to the end instead.
        if (_motionHelper && _animateTime > 0)
            co_await _motionHelper->MoveGameObjectTowardsTarget(&gameObject(), _endPosition, _animateTime);
        else
            gameObject().SetWorldPosition(_endPosition);
        // The slide can end a frame late, when its frame times add up to just short of its length; the
        // rest is shortened by as much, so that the hand vanishes on time and every cycle keeps its length.
        const double rest = shownAt + _animateTime + _pauseTime - engine().time().now;
        co_await engine::WaitSeconds(static_cast<float>(rest));
        Show(false);
        co_await engine::WaitSeconds(_timeOut);
    }
}

} // namespace barnlark
