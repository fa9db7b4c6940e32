#pragma once
// The hint shown when the child does nothing: after a wait a hand appears on an object, slides to
// where the object belongs, rests, vanishes, and after the wait shows the same again until the game
// stops it. One cycle lasts _animateTime + _pauseTime + _timeOut.
//
// Lives on an object with the hand's sprite and a MotionHelper.
//   { "type": "HelpingHand", "startImmediately": false, "timeOut": 5, "animateTime": 1.5,
//     "pauseTime": 0.5, "offset": [0.28, -0.53, 0] }
// The offset moves the picture so that its fingertip, not its centre, lies on the path: for
// shared/hand the fingertip sits 0.28 left of and 0.53 above the centre.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

namespace engine {
class Sprite;
}

namespace barnlark {

class MotionHelper;

class HelpingHand : public engine::Component {
public:
    // Shows the path with a fresh wait; the offset is added to both ends.
    void StartTimeOut(engine::Vec3 startPosition, engine::Vec3 endPosition);
    // Restarts the hint on the current path, with a fresh wait.
    void Reset();
    // Hides the hand and stops the hint; the path stays for a later Reset.
    void Abort();

    bool IsShown() const;

    static void Describe(engine::FieldSet<HelpingHand>& f);

protected:
    void OnCreate() override;

private:
    engine::Sequence MoveRoutine();
    void Show(bool shown);

    bool _startImmediately = false;
    float _timeOut = 0;
    float _animateTime = 0;
    float _pauseTime = 0;
    engine::Vec3 _offset;
    engine::SequenceHandle _moveRoutine;
    engine::Vec3 _startPosition;
    engine::Vec3 _endPosition;
    engine::Sprite* _sprite = nullptr;
    MotionHelper* _motionHelper = nullptr;
};

} // namespace barnlark
