#pragma once
// The fruit of the juice game: fifteen fruits hang on the tree; a touched one falls to its own spot on
// the ground and grows to a size drawn from what is left of the level's five small, five medium and
// five large; the child drags it into the juicer opening of that size, where it sinks in. Only one
// fruit is on its way down, on the ground or sinking at a time.
//
// Lives on the game manager's object, next to a MotionHelper. Every child of `_fruitsContainer` is a
// fruit: a Fruit, a Sprite and a CircleCollider. The collider radii are the collider's own radius,
// which the engine scales with the fruit.
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "engine/Sequence.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class AudioManager;
class DropTarget;
class Droppable;
class Fruit;
class MotionHelper;

class FruitManager : public engine::Component {
public:
    enum Size { Small = 0, Medium = 1, Large = 2 };
    static constexpr int kFruitsPerSize = 5;
    // Sorting orders: hanging on the tree, falling and on the ground, sinking into the juicer.
    static constexpr int kTreeOrder = 4;
    static constexpr int kFallingOrder = 20;
    static constexpr int kSinkingOrder = 6;

    engine::SceneObject* _fruitsContainer = nullptr;
    DropTarget* _dropTargetSmall = nullptr;
    DropTarget* _dropTargetMedium = nullptr;
    DropTarget* _dropTargetLarge = nullptr;
    const engine::Picture* fruit1Small = nullptr;
    const engine::Picture* fruit1Big = nullptr;
    const engine::Picture* fruit2Small = nullptr;
    const engine::Picture* fruit2Big = nullptr;
    const engine::Picture* fruit3Small = nullptr;
    const engine::Picture* fruit3Big = nullptr;
    float fruitMinScale = 1;
    float fruitMaxScale = 1;
    float fruitSmallColliderRadius = 0.5f;
    float fruitMediumColliderRadius = 0.5f;
    float fruitLargeColliderRadius = 0.5f;

    engine::Event<Fruit&> OnFruitDroppedFromTree;
    engine::Event<Fruit&> OnFruitDragged;
    engine::Event<Fruit&, bool> OnFruitDroppedIntoFunnel;

    // Takes the fruits from the container and listens to them; called by the manager's creation step.
    void Init();
    // Hides every fruit back on its branch, small, untouchable, in the picture of `level`.
    void Reset(int level);
    // Whether a fruit is still on the tree, falling, on the ground or sinking.
    bool IsFruitAvailable() const;
    // The fruits pop up on the tree one by one, in random order.
    engine::Sequence ShowFruits();
    // Every fruit becomes touchable.
    void ActivateFruits();

    // A size drawn with equal chance among those whose count is above 0; small when none is left.
    static int ChooseSize(int small, int medium, int large, engine::Random& random);

    const std::vector<Fruit*>& fruits() const { return _fruits; }
    bool isFruitOnGround() const { return _isFruitOnGround; }
    int currentLevel() const { return _currentLevel; }
    int remaining(Size size) const;

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"jump", "plop", "uhah"};

    static void Describe(engine::FieldSet<FruitManager>& f);

private:
    void Fruit_OnTouch(Fruit& fruit);
    void Fruit_OnDrag(Fruit& fruit);
    void Fruit_OnDrop(Fruit& fruit, int status);
    engine::Sequence DropFruit(Fruit* fruit);
    const engine::Picture* SmallPicture() const;
    const engine::Picture* BigPicture() const;

    std::vector<Fruit*> _fruits;
    int _numberOfSmallSize = kFruitsPerSize;
    int _numberOfMediumSize = kFruitsPerSize;
    int _numberOfLargeSize = kFruitsPerSize;
    bool _isFruitOnGround = false;
    int _currentLevel = 0;
    AudioManager* _audioManager = nullptr;
    MotionHelper* _motionHelper = nullptr;
};

} // namespace barnlark
