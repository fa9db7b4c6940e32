#pragma once
// Game 4, sorting into containers. Three containers fall into the scene, each marked with the icon of
// one kind of item. Balloons float through the scene; a popped balloon may release an item of a kind
// that a container still needs, in one of four colour variants, which falls to a ground row. The child
// drags every item into the container that shows its icon. When each container has its five items,
// applause, and the containers are hooked on chains and hoisted away; the next level brings three new
// kinds. After three levels the music and the screen fade and the game goes back to "World"; the
// balloons of the levels are its only ones.
//
// The items are copied from their template in the creation step and reused in every level.
#include "framework/GameManagerBase.h"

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
class Containers;
class Droppable;
class DropTarget;
class HelpingHand;
class Item;

class Game4Manager : public GameManagerBase {
public:
    static constexpr int kContainerCount = 3;
    static constexpr int kGroundRows = 10;
    // The two arcs of a falling item: down to just short of its landing point, then a small bounce
    // onto it, away from the balloon.
    static constexpr float kLandingSideOffset = 0.5f;
    static constexpr float kFallAmplitude = 3;
    static constexpr float kFallTime = 1;
    static constexpr float kBounceAmplitude = 1;
    static constexpr float kBounceTime = 0.5f;
    // The pause after the containers have gone, before the next level.
    static constexpr float kLevelPause = 1;

    struct Level {
        std::array<int, kContainerCount> iconIndexes{}; // the kind of containers 1, 2 and 3
        int containerSpriteIndex = 0;
        int itemsPerContainer = 0;
    };
    struct GameConfig {
        std::vector<Level> levels;
    };

    HelpingHand* helpingHand = nullptr;
    const engine::Template* itemTemplate = nullptr;
    BalloonSpawner* balloonSpawner = nullptr;
    // The chance that a popped balloon releases an item; a draw equal to it still releases one.
    float itemChance = 1;
    // Where items land: x anywhere in the range, y on one of ten rows from minDropY towards maxDropY.
    float minDropX = 0;
    float maxDropX = 0;
    float minDropY = 0;
    float maxDropY = 0;

    const GameConfig& config() const { return _config; }
    int levelIndex() const { return _levelIndex; }
    const std::vector<engine::SceneObject*>& items() const { return _items; }
    const std::vector<float>& discreteYPositions() const { return _discreteYPositions; }
    Containers* containers() const { return _containers; }
    // How many items for container k (0, 1, 2) have been released in this level.
    int ReleasedFor(int k) const { return _numberOfItemsIcon[static_cast<std::size_t>(k)]; }

    // The landing of an item released at `balloonPosition` onto `landing`: it first touches the ground
    // half a unit short of the landing point, on the balloon's side.
    static engine::Vec3 FirstTouchDown(engine::Vec3 balloonPosition, engine::Vec3 landing);

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"applause", "glass-impact", "jump",  "plop",
                                               "uhah",     "glass1",       "glass2"};

    static void Describe(engine::FieldSet<Game4Manager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetGameConfig();
    void InitItems();
    void InitItemYPositions();
    engine::Sequence GameLoop();
    bool AnyContainerShort() const;
    bool AnyItemActive() const;
    DropTarget* TargetOf(int k) const;

    void OnBalloonPopped(int colorIndex, engine::Vec3 balloonPosition);
    engine::Sequence DropItem(engine::SceneObject* item, engine::Vec3 balloonPosition);
    void OnItemDrop(Droppable& item, int result);
    void OnItemDrag(Droppable& item);
    void StartHint(engine::SceneObject* item);

    GameConfig _config;
    Containers* _containers = nullptr;
    std::vector<engine::SceneObject*> _items;
    std::vector<float> _discreteYPositions;
    std::array<int, kContainerCount> _numberOfItemsIcon{};
    int _levelIndex = 0;
    // Items are released only once the level's containers have landed and show their icons.
    bool _releasing = false;
    // Filled once per pop, kept so that a pop allocates nothing.
    std::vector<int> _candidates;
};

} // namespace barnlark
