#pragma once
// The glass of the juice game: before the first level it bounces into place beside the juicer and its
// straw drops in; every pressed fruit raises the juice one step; the visiting chicken drinks it empty;
// at the end it vanishes in a puff.
//
// The juice is three pieces: a bottom that stays still, a middle column that is stretched upwards and
// a surface that rides on it. The middle piece is authored at local scale (1, 1) with its pivot at its
// centre and a height of `_topDeltaY / _middleDeltaScaleY`, so that its lower edge stays put while its
// upper edge follows the surface.
//
// Lives on the game manager's object, next to a MotionHelper. The glass's children, by index:
//   1 its shadow, 2 the straw, 3 the juice (children 0 surface, 1 column, 2 bottom).
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class AudioManager;
class MotionHelper;

class GlassManager : public engine::Component {
public:
    // Rise per fill of the column's centre and of the surface, and growth of the column's y scale.
    static constexpr float _middleDeltaY = 0.037f;
    static constexpr float _middleDeltaScaleY = 7;
    static constexpr float _topDeltaY = 0.074f;
    // Fixed places of the staging: where the glass waits, where it first touches down, where the straw
    // starts its fall.
    static constexpr engine::Vec3 kStartPosition{6.4f, 7, 0};
    static constexpr float kFirstTouchDownX = 2.3f;
    static constexpr engine::Vec3 kStrawStart{8, 10, 0};

    engine::SceneObject* _glass = nullptr;
    engine::SceneObject* _explosion = nullptr;

    void Init();
    // Out of view, empty, without straw, shadow or puff.
    void Reset();
    void SetColor(engine::Color color);
    // Two bounces into place, then the straw falls in: 3.5 seconds.
    engine::Sequence Drop();
    // One step of juice: 2 seconds' pause, then 3 seconds of rising.
    engine::Sequence Fill();
    // The glass is drunk empty over 3 seconds; the juice is hidden at the end.
    engine::Sequence Empty();
    engine::Sequence Explode();

    engine::SceneObject* straw() const { return _straw; }
    engine::SceneObject* content() const { return _content; }
    engine::SceneObject* contentTop() const { return _contentTop; }
    engine::SceneObject* contentMiddle() const { return _contentMiddle; }
    engine::SceneObject* contentBottom() const { return _contentBottom; }
    engine::Vec3 glassPosition() const { return _glassPosition; }
    engine::Vec3 strawPosition() const { return _strawPosition; }
    engine::Vec3 contentTopStartPosition() const { return _contentTopStartPosition; }
    engine::Vec3 contentMiddleStartPosition() const { return _contentMiddleStartPosition; }

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"air", "glass-impact", "springy"};

    static void Describe(engine::FieldSet<GlassManager>& f);

private:
    void Landed();

    engine::SceneObject* _straw = nullptr;
    engine::Vec3 _glassPosition;
    engine::Vec3 _strawPosition;
    engine::SceneObject* _content = nullptr;
    engine::SceneObject* _contentTop = nullptr;
    engine::SceneObject* _contentMiddle = nullptr;
    engine::SceneObject* _contentBottom = nullptr;
    engine::Vec3 _contentTopStartPosition;
    engine::Vec3 _contentMiddleStartPosition;
    AudioManager* _audioManager = nullptr;
    MotionHelper* _motionHelper = nullptr;
};

} // namespace barnlark
