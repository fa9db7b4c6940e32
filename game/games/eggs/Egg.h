#pragma once
// One egg of Game 1. The child drags it with a finger or the mouse; let go over the nest of its colour
// it settles into the nest, the game plops and speaks the colour, and the egg hatches into a chick of
// that colour that jumps to its place in the nest. Let go anywhere else it goes back to where it was
// laid with an "uhah".
//
// An egg is a Droppable whose target is its nest's NestTarget: like every piece it follows only the
// finger that came down on it; a dropped egg takes no input at all. The template carries a sprite, a collider, a disabled animator (integer "hatching"
// picks the colour's hatching) and a MotionHelper. Its chick is copied from `chick` when the egg is
// made and stays hidden until the egg hatches.
#include "framework/Droppable.h"

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <array>

namespace engine {
class Animator;
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class ColorAudioManager;
class Game1Audio;
class MotionHelper;

class Egg : public Droppable {
public:
    static constexpr int kColorCount = 10;

    // The chick template: tag "chick", animator with integer "chickIdle" and booleans "jump" and "fly".
    const engine::Template* chick = nullptr;
    float hatchedChickYOffset = 0;
    // The egg pictures for colour indexes 0 to 9.
    const engine::Picture *sprite1 = nullptr, *sprite2 = nullptr, *sprite3 = nullptr, *sprite4 = nullptr,
                          *sprite5 = nullptr, *sprite6 = nullptr, *sprite7 = nullptr, *sprite8 = nullptr,
                          *sprite9 = nullptr, *sprite10 = nullptr;
    float droppedYOffset = 0;
    float hatchDelay = 0;

    // True from the successful drop on, also after the egg has hatched and gone.
    bool dropped = false;

    void SetColor(int colorIndex);
    int colorIndex() const { return _colorIndex; }
    // The place of the nest of this egg's colour (it carries the NestTarget that catches the egg); set
    // by the manager at laying.
    void SetNestTarget(engine::SceneObject* nestTarget);
    engine::SceneObject* nestTarget() const { return _nestTarget; }
    // The chick made for this egg; it shows from the moment hatching begins.
    engine::SceneObject* hatchedChick() const { return _hatchedChick; }

    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"jump", "plop", "shake", "uhah"};
    static constexpr engine::NameTable kBoolParams{"jump"};
    static constexpr engine::NameTable kIntParams{"chickIdle", "hatching"};

    static void Describe(engine::FieldSet<Egg>& f);

protected:
    void OnCreate() override;

private:
    void Egg_OnDrop(Droppable& egg, int status);
    engine::Sequence HatchEgg();

    engine::SceneObject* _nestTarget = nullptr;
    engine::SceneObject* _hatchedChick = nullptr;
    std::array<const engine::Picture*, kColorCount> _sprites{};
    engine::Sprite* _sprite = nullptr;
    engine::Animator* _animator = nullptr;
    int _colorIndex = 0;
    Game1Audio* _audioManager = nullptr;
    ColorAudioManager* _colorAudioManager = nullptr;
    MotionHelper* _motionHelper = nullptr;
};

} // namespace barnlark
