#pragma once
// The juicer of the juice game: it drops into the scene before the first level, presses every fruit
// that goes into one of its openings (a rumble, then a stream of juice in the level's colour), and
// vanishes in a puff at the end.
//
// Lives on the game manager's object, next to a MotionHelper. The juicer's children, by index:
//   2 its shadow, 3 the stream of juice, 5 and 6 the dust at its right and left foot (each with an
//   animation controller whose "impact" state is played by the boolean "hit"), 10, 11, 12 the covers
//   over the large, medium and small opening while a fruit sinks in.
// Its own controller plays the pressing, state "juicer", when the boolean "press" is set.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

namespace barnlark {

class AudioManager;
class MotionHelper;

class JuicerManager : public engine::Component {
public:
    // Where the juicer waits out of view before it drops.
    static constexpr float kStartY = 8;

    engine::SceneObject* _juicer = nullptr;
    engine::SceneObject* _explosion = nullptr;

    void Init();
    // Out of view above its place, still, with its shadow, stream, covers and puff hidden.
    void Reset();
    void SetColor(engine::Color color);
    // A whistle, then the fall onto its place with a thud and dust at both feet: 2.8 seconds.
    engine::Sequence Drop();
    // One pressing, 5 seconds: the covers show, the machine hums, at 1.5 s the rumble and the press,
    // from 2 s to 5 s the stream of juice.
    engine::Sequence Activate();
    engine::Sequence Explode();

    engine::SceneObject* flow() const { return _flow; }
    engine::SceneObject* shadow() const { return _shadow; }
    engine::SceneObject* mask(int size) const;
    engine::Vec3 juicerPosition() const { return _juicerPosition; }

    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"bombwhistle", "machine", "rumble", "thud", "waterpour"};
    static constexpr engine::NameTable kBoolParams{"hit", "press"};

    static void Describe(engine::FieldSet<JuicerManager>& f);

private:
    void ShowMasks(bool shown);
    void PlayImpact(engine::Animator* impact);

    engine::SceneObject* _flow = nullptr;
    engine::SceneObject* _shadow = nullptr;
    engine::Animator* _animator = nullptr;
    engine::Animator* _impactRight = nullptr;
    engine::Animator* _impactLeft = nullptr;
    engine::Vec3 _juicerPosition;
    engine::SceneObject* _smallMask = nullptr;
    engine::SceneObject* _mediumMask = nullptr;
    engine::SceneObject* _largeMask = nullptr;
    AudioManager* _audioManager = nullptr;
    MotionHelper* _motionHelper = nullptr;
};

} // namespace barnlark
