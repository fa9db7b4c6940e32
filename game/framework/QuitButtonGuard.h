#pragma once
// Keeps the quit button untouchable while an overlay or the gate is open over the scene, and for a
// while after the last of them has closed, so that the touch (or back key) that closes one cannot fall
// through and leave the app. Several may hold it at once: a chooser closed a moment before the rating
// overlay opens must not make the button touchable again under the open overlay.
//
// Sits on the quit button's own object, next to its 2D box collider. Times are the frame clock's, so
// the wait goes on while the button is hidden and ends in the first frame it is shown again after it.
#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class QuitButtonGuard : public engine::Component {
public:
    static void Describe(engine::FieldSet<QuitButtonGuard>&) {}

    // The collider goes off at once.
    void Hold();
    // One holder lets go; the collider comes back `seconds` after the last one has.
    void Release(float seconds);
    bool held() const { return _holds > 0; }

    // The guard on `quitButton`, or nullptr (then nothing is guarded).
    static QuitButtonGuard* Of(engine::SceneObject* quitButton);

protected:
    void Update() override;

private:
    void SetColliderEnabled(bool enabled);
    int _holds = 0;
    double _touchableAt = 0; // frame-clock time at which the collider comes back
    bool _waiting = false;
};

} // namespace barnlark
