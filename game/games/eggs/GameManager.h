#pragma once
// Game 1, eggs into nests. Three nests of three colours drop onto their places on the ground; chickens
// walk in one at a time, lay an egg of one of those colours and walk off; the child drags every egg
// into the nest of its colour, where it hatches. When the nine eggs of a level are in their nests,
// applause, the chicks fly off, the nests burst, and the next level brings three new colours. After
// three levels: applause, balloons, and back to "World".
//
// The eggs (with their chicks) and the chickens are copied from their templates in the creation step
// and reused, so play itself makes no objects.
#include "framework/GameManagerBase.h"
#include "games/eggs/GameConfig.h"

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <array>
#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class BalloonSpawner;
class Egg;
class Game1Audio;

class GameManager : public GameManagerBase {
public:
    static constexpr int kLevelCount = 3;
    static constexpr int kNestCount = 3;
    static constexpr int kEggsPerColor = 3;
    // The hint: first wait, slide, rest.
    static constexpr float kTipWait = 5;
    static constexpr float kTipSlide = 2;
    static constexpr float kTipRest = 1;

    // Templates: the nest (child 0 back sprite, child 1 front), the chicken (boolean "isWalking"; its
    // other state lays), the egg, the explosion (boolean "explode").
    const engine::Template* nest = nullptr;
    engine::SceneObject* chickenSpawnpoint = nullptr;
    const engine::Template* chicken = nullptr;
    const engine::Template* egg = nullptr;
    const engine::Template* explosion = nullptr;
    // A plain hand picture for this game's hint.
    engine::SceneObject* helpingHand = nullptr;
    engine::Vec3 helpingHandOffset;
    // The nests' places on the ground; each carries a NestTarget.
    engine::SceneObject* nestTarget1 = nullptr;
    engine::SceneObject* nestTarget2 = nullptr;
    engine::SceneObject* nestTarget3 = nullptr;
    BalloonSpawner* balloonSpawner = nullptr;
    // Divides the nest timings and multiplies the chickens' speed.
    float gameSpeedMultiplier = 1;
    float nestDropTime = 1;
    float nestDropAcceleration = 1;
    float nestDropDelay = 0;
    float delayBeforeFlying = 0;
    float minXEggLayPosition = 0;
    float maxXEggLayPosition = 0;
    float chickenEndXPosition = 0;
    float chickenSpeed = 1;
    engine::Vec3 eggOffset;
    float chickFlightTime = 1;
    // The height the chicks fly up to: above the top of every screen shape (7.2 on 4:3).
    float chickFlightY = 7;

    const GameConfig& gameConfig() const { return _gameConfig; }
    int levelIndex() const { return _levelIndex; }
    const std::array<engine::SceneObject*, kNestCount>& nests() const { return _nests; }
    const std::vector<Egg*>& eggs() const { return _eggs; }
    // The place of the nest of that colour in the current level; a colour of no nest there gets the third.
    engine::SceneObject* GetNestTarget(int colorIndex) const;

    // Its music and the names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kMusic{"MainTheme"};
    static constexpr engine::NameTable kSounds{"applause", "burst", "chicken-clucking", "chicken-laying"};
    static constexpr engine::NameTable kBoolParams{"explode", "fly", "isWalking"};

    static void Describe(engine::FieldSet<GameManager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    GameConfig GenerateRandomConfig();
    void InitNests();
    void InitExplosions();
    void InitEggs();
    void InitChickens();
    void ResetNests();
    void ResetNestTargets();
    engine::SceneObject* NestTargetAt(int k) const;
    float SpeedFactor() const;
    bool AllEggsDropped() const;
    engine::SceneObject* TakeChicken();
    Egg* TakeEgg();

    engine::Sequence GameLoop();
    engine::Sequence DropNests();
    engine::Sequence SpawnChickens();
    engine::Sequence WaitForEggsToBeDropped();
    engine::Sequence ShowTip();
    engine::Sequence SpawnChicken(int eggColorIndex);
    engine::Sequence WalkTo(engine::SceneObject* walker, engine::Vec3 point);
    engine::Sequence FlyAway();
    engine::Sequence ExplodeNests();

    Game1Audio* _game1Audio = nullptr;
    GameConfig _gameConfig;
    std::array<engine::SceneObject*, kNestCount> _nests{};
    std::array<engine::SceneObject*, kNestCount> _explosions{};
    std::vector<Egg*> _eggs;
    int _levelIndex = 0;

    std::vector<Egg*> _eggPool; // one per egg of the game, each laid once
    std::size_t _nextEgg = 0;
    std::vector<engine::SceneObject*> _chickenPool; // a chicken that has walked off is hidden and reused
    std::vector<engine::SceneObject*> _flyingChicks;
};

} // namespace barnlark
