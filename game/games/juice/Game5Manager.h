#pragma once
// Game 5, the juice game. A juicer drops into the scene and a glass with a straw lands beside it; a
// tree carries fifteen small fruits. A touched fruit falls and grows to one of three sizes; the child
// drags it into the juicer opening of that size; the juicer presses it, juice of the level's colour
// pours and the glass fills one step. After the last fruit of a level a chicken walks in, drinks the
// glass empty through the straw and walks off. Three levels (yellow, orange, dark red); then the
// juicer and the glass vanish in a puff, applause, balloons, and back to "World".
//
// The fruit, the juicer and the glass are run by FruitManager, JuicerManager and GlassManager on this
// same object; this manager runs the levels, reacts to every drop and stages the chicken's visit.
#include "framework/CameraManager.h"
#include "framework/GameManagerBase.h"

#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class BalloonSpawner;
class Fruit;
class FruitManager;
class GlassManager;
class HelpingHand;
class JuicerManager;

class Game5Manager : public GameManagerBase {
public:
    struct Level {
        engine::Color color; // the juice of the level
    };
    struct GameConfig {
        std::vector<Level> levels;
    };

    // The chicken's visit, in world coordinates: in from the right, a stop at the straw, a step back
    // from the glass, off to the left, where she waits for her next visit. She comes and goes beyond
    // the widest view by more than her half-width (1.1).
    static constexpr float kChickenOffStageX = CameraManager::kWidestHalfWidth + 1.3f;
    static constexpr engine::Vec3 kChickenStart{kChickenOffStageX, -3.57f, 0};
    static constexpr engine::Vec3 kChickenAtStraw{0.88f, -3.55f, 0};
    static constexpr engine::Vec3 kChickenStepBack{-0.791f, -3.807f, 0};
    static constexpr engine::Vec3 kChickenEnd{-kChickenOffStageX, -3.807f, 0};
    static constexpr float kWalkInTime = 3.5f;
    static constexpr float kDrinkTime = 3;
    static constexpr float kStepBackTime = 0.75f;
    static constexpr float kWalkOffTime = 4;
    static constexpr float kCluckFadeOut = 2;
    // The child of the chicken that passes behind the straw while she drinks.
    static constexpr std::size_t kStrawSideChild = 6;

    BalloonSpawner* balloonSpawner = nullptr;
    // Animation controller with the booleans "isWalking" and "idle"; child 6 carries a sprite.
    engine::SceneObject* chicken = nullptr;
    HelpingHand* helpingHand = nullptr;

    const GameConfig& config() const { return _config; }
    bool waiting() const { return _wait; }
    int levelIndex() const { return _levelIndex; }

    // Child 6 of the chicken goes behind the straw ("Background", 8) or back in front ("Foreground", 5).
    void AdjustChickenSortingOrder(bool behindStraw);

    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"applause", "chicken-clucking", "gulp"};
    static constexpr engine::NameTable kBoolParams{"idle", "isWalking"};

    static void Describe(engine::FieldSet<Game5Manager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetGameConfig();
    engine::Sequence GameLoop();
    engine::Sequence PlayDropSequence();
    engine::Sequence Chicken();

    void _fruitManager_OnFruitDroppedFromTree(Fruit& fruit);
    void _fruitManager_OnFruitDragged(Fruit& fruit);
    void _fruitManager_OnFruitDropIntoFunnel(Fruit& fruit, bool success);

    GlassManager* _glassManager = nullptr;
    JuicerManager* _juicerManager = nullptr;
    FruitManager* _fruitManager = nullptr;
    GameConfig _config;
    bool _wait = true;
    int _levelIndex = 0;
};

} // namespace barnlark
