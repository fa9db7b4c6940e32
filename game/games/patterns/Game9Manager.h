#pragma once
// Game 9, fruit patterns. A row of twelve places lies on the ground; each level shows one period of a
// fruit pattern on its first places, and the child continues the pattern with fruit dragged from the
// tree onto the next free place. A wrong fruit is refused with "uhah" and goes back to the tree. When
// the row is full: applause, the bunny hops across, the fruit left on the tree bursts, next level.
// After seventeen levels: applause, balloons, and back to "World". A small bunny far away and a hen
// wander the background all game long.
//
// Scene structure under the manager, by child index: 0 the tree fruits (each a sprite, a draggable
// Droppable with a collider, and an Explosion as its child 0), 1 the twelve places in row order (a
// sprite and a DropTarget each), 2 the bunny that crosses, 3 the small bunny, 4 the hen (boolean
// "isWalking").
#include "framework/CameraManager.h"
#include "framework/GameManagerBase.h"

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class BalloonSpawner;
class DropTarget;
class Droppable;
class HelpingHand;

class Game9Manager : public GameManagerBase {
public:
    static constexpr int kPlaceCount = 12;
    static constexpr int kKindCount = 5;
    // Where the bunny waits, out of view at the left, and where its hop across the row ends; the walks
    // of the small bunny on the far hills and of the hen on the path in front of them, between their
    // two ends. The ends lie beyond the widest view (22:9, half-width 13.2) by more than each one's
    // half-width, so that none waits, appears or vanishes in view.
    static constexpr float kPeerManOffStageX = CameraManager::kWidestHalfWidth + 1.3f; // its half-width: 1.1
    static constexpr engine::Vec3 kPeerManStart{-kPeerManOffStageX, -1.87f, 0};
    static constexpr engine::Vec3 kPeerManEnd{kPeerManOffStageX, -1.87f, 0};
    static constexpr float kPeerManCrossing = 4;
    static constexpr float kSmallX = CameraManager::kWidestHalfWidth + 0.4f; // half-width 0.22
    static constexpr float kSmallY = 3.31f;
    static constexpr float kSmallScale = 0.2f;
    static constexpr float kSmallWalk = 5;
    static constexpr float kChickenX = CameraManager::kWidestHalfWidth + 0.8f; // half-width 0.58
    static constexpr float kChickenY = 1.5f;
    static constexpr float kChickenScale = 0.5f;
    static constexpr float kChickenWalk = 15;

    struct Level {
        // One period of the pattern, as fruit kinds; it is shown on places 0 to size - 1.
        std::vector<int> fruitSequence;
    };
    struct GameConfig {
        std::vector<Level> levels;
    };

    // The fruit pictures by kind; a fruit's kind is the position of its picture here.
    std::vector<const engine::Picture*> _fruitSprites;
    HelpingHand* helpingHand = nullptr;
    BalloonSpawner* balloonSpawner = nullptr;

    // The seventeen levels, always the same.
    static GameConfig BuildGameConfig();
    // The kind that place `placeIndex` (at least the pattern's length) expects.
    static int ExpectedKind(const Level& level, int placeIndex);
    // How many of `fruitCount` tree fruits a kind gets that occurs `occurrences` times in a pattern of
    // `length`: the floor of (occurrences / length) × fruitCount, in single precision.
    static int DealtCount(int occurrences, int length, int fruitCount);

    const GameConfig& config() const { return _config; }
    int currentLevelIndex() const { return _currentLevelIndex; }
    int currentDropTargetIndex() const { return _currentDropTargetIndex; }
    int currentSequenceIndex() const { return _currentSequenceIndex; }
    const std::vector<Droppable*>& treeFruits() const { return _treeFruits; }
    const std::vector<engine::SceneObject*>& groundFruits() const { return _groundFruits; }
    // The kind a fruit shows now, -1 for a picture that is none of the five.
    int KindOf(const Droppable& fruit) const;
    // The first shown tree fruit of the kind expected next, or none.
    Droppable* FindValidActiveFruit() const;

    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"air",  "applause", "bite",         "jump",
                                               "plop", "springy",  "springy-loop", "uhah"};
    static constexpr engine::NameTable kBoolParams{"isWalking"};

    static void Describe(engine::FieldSet<Game9Manager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    const Level& CurrentLevel() const;
    void InitTreeFruits();
    void InitGroundFruits();
    void SetGameConfig();
    void ResetTreeFruits(const std::vector<int>& fruitSequence);
    void UpdateDropTarget();
    void ResetGroundFruits(const std::vector<int>& fruitSequence);
    void ResetLevel();
    void FreezeTreeFruits();
    void ThawTreeFruits();
    void ExplodeTreeFruits();
    void ActivateHelpingHand();
    void SetPicture(engine::SceneObject* object, int kind);

    void TreeFruit_OnDrop(Droppable& fruit, int success);
    void TreeFruit_OnDrag(Droppable& fruit);

    engine::Sequence GameLoop();
    engine::Sequence PopinTreeFruits();
    engine::Sequence PopinGroundFruits(const std::vector<int>& fruitSequence);
    engine::Sequence PlayPeerMan();
    engine::Sequence PeermanSmall();
    engine::Sequence Chicken();

    std::vector<Droppable*> _treeFruits;
    std::vector<engine::SceneObject*> _groundFruits;
    std::vector<DropTarget*> _groundTargets; // by place, kept beside the places
    engine::SceneObject* _peerMan = nullptr;
    engine::SceneObject* _peerManSmall = nullptr;
    engine::SceneObject* _chicken = nullptr;
    int _currentDropTargetIndex = 0;
    int _currentLevelIndex = 0;
    int _currentSequenceIndex = 0;
    GameConfig _config;
    bool _peermanSmallRight = false;
    bool _chickenRight = false;
    std::vector<Droppable*> _shuffled; // the dealing's working list, kept to deal without allocating
};

} // namespace barnlark
