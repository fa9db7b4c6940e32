#pragma once
// Game 7, the walking chicken and the apples. A hen walks on the spot while the orchard scrolls past.
// A bubble shows an apple of the called colour and a voice names it, again every eight seconds. The
// child touches an apple of that colour on a passing tree; it drops onto the path and rolls with the
// ground to the hen, who eats it, and a new colour is called. After `_maxOfEachColor` apples of one
// colour she stops, the orchard stops, she lays an egg of that colour and walks on; the egg hatches
// into a chick of that colour that flutters in the sky. When all nine colours have their chick, the
// chicks fly away, the hen runs off to the right, balloons rise, and the game fades back to "World".
//
// The manager's object also carries an AppleManager, a ChickManager and a MotionHelper. One egg
// object serves for every egg; the nine chicks are made with the scene.
#include "framework/CameraManager.h"
#include "framework/GameManagerBase.h"

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class AppleManager;
class BalloonSpawner;
class ChickManager;
class ColorAudioManager;
class Game7Egg;
class ParallaxRunner;

class Game7Manager : public GameManagerBase {
public:
    static constexpr int kColorCount = 9;
    // How far left of the runner's object the egg is laid.
    static constexpr float kEggOffsetX = 0.15f;
    // Where the hen runs to at the end, beyond the widest view on the right by more than her
    // half-width (1.45), and how long she takes.
    static constexpr float kRunOffX = CameraManager::kWidestHalfWidth + 1.6f;
    static constexpr float kRunOffSeconds = 5;

    BalloonSpawner* _balloonSpawner = nullptr;
    // The bubble (a sprite) with the apple it shows as child 0 (a sprite).
    engine::SceneObject* _notification = nullptr;
    ParallaxRunner* _parallaxRunner = nullptr;
    // Animator with booleans "isWalking" and "eating"; a CustomCollider on a trigger area at her beak.
    engine::SceneObject* _chicken = nullptr;
    engine::SceneObject* _egg = nullptr;
    // The apple pictures by colour index; an apple's colour is the place of its picture here.
    std::vector<const engine::Picture*> _appleSprites;
    int _maxOfEachColor = 1;
    // Apples of each colour eaten so far; they only grow.
    std::array<int, kColorCount> _numberOfEachColor{};

    // The called colour, or -1 when none is called.
    int currentColorIndex() const { return _currentColorIndex; }
    bool collided() const { return _collided; }
    int numberOfChicksActivated() const { return _numberOfChicksActivated; }
    // True while the game goes on.
    bool waiting() const { return _wait; }

    // Calls one of the colours still short of apples, or ends the game when none is left.
    void ChooseNewColor();

    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{
        "applause", "apple", "chick1", "chick2", "chick3", "chicken-clucking", "chicken-egg", "shake"};
    static constexpr engine::NameTable kBoolParams{"eating", "isWalking"};

    static void Describe(engine::FieldSet<Game7Manager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void _parallaxRunner_OnReset(int layerIndex);
    void _chickenCollider_OnCollision(engine::SceneObject& apple);
    void ResetNotifier();
    void TintNotification(float alpha);

    engine::Sequence GameLoop();
    engine::Sequence NotifyColor();
    engine::Sequence ChickenEat(engine::SceneObject* apple, int eggColor);
    engine::Sequence ChickenLayEgg(int eggColor);
    engine::Sequence HatchEgg(int eggColor);

    engine::Animator* _chickenAnimator = nullptr;
    int _currentColorIndex = -1;
    engine::Sprite* _bubbleSprite = nullptr;
    engine::Sprite* _bubbleAppleSprite = nullptr;
    AppleManager* _appleManager = nullptr;
    ChickManager* _chickManager = nullptr;
    engine::SequenceHandle _notifyColorRoutine;
    ColorAudioManager* _colorAudioManager = nullptr;
    bool _collided = false;
    int _numberOfChicksActivated = 0;
    bool _wait = true;
    Game7Egg* _eggComponent = nullptr;
};

} // namespace barnlark
