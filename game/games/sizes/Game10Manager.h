#pragma once
// Game 10, sizes. Three chicks, a large, a medium and a small one, drop in one after another and stay.
// In every level one picture falls from the upper right in a large, a medium and a small copy; the
// child drags each copy onto the chick of its size, where the thing appears on the chick (a hat on its
// head, a ball under its wing). One level per picture; then applause, balloons and back to "World".
//
// Children of the manager's object: 0, 1, 2 the large, medium and small chick (each a DropTarget with
// one child per picture, shown when that picture is given to it, and child 11 shown once all three
// chicks have landed); 3 the holder of the large, medium and small item (sprite, collider, Droppable).
#include "framework/GameManagerBase.h"

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class BalloonSpawner;
class Droppable;
class HelpingHand;

class Game10Manager : public GameManagerBase {
public:
    enum Size : std::size_t { Large = 0, Medium = 1, Small = 2 };
    static constexpr std::size_t kSizeCount = 3;
    static constexpr std::size_t kPictureCount = 11;
    static constexpr std::size_t kShownWhenLanded = 11; // the chick's child shown once all have landed

    BalloonSpawner* balloonSpawner = nullptr;
    HelpingHand* helpingHand = nullptr;
    // The pictures of the levels, in level order: one level at least, and no more than the size table
    // has multipliers, so that play never reads past it (both checked at load).
    std::vector<const engine::Picture*> _itemSprites;

    // The uniform scale of the item of `size` for picture `pictureIndex` (0 when out of the table).
    static float ItemScale(Size size, std::size_t pictureIndex);
    // Where the items land, left to right.
    static engine::Vec3 DropPosition(std::size_t place);

    std::size_t currentItemIndex() const { return _currentItemIndex; }
    bool waiting() const { return _wait; }
    engine::SceneObject* chick(Size size) const { return _chicks[size]; }
    engine::SceneObject* item(Size size) const { return _items[size]; }
    Droppable* droppable(Size size) const { return _droppables[size]; }
    // The first of the large, medium and small droppables that can be dragged now; none when none can.
    Droppable* FindValidActiveItem() const;

    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"applause", "falling", "jump",   "springy",
                                               "uhah",     "chick1",  "chick2", "chick3"};
    static constexpr engine::NameTable kBoolParams{"idle"};
    static constexpr engine::NameTable kIntParams{"colorIndex"};

    static void Describe(engine::FieldSet<Game10Manager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void InitChicks();
    void InitDroppables();
    void SetItemSpritesAndScale();
    void AnimateChick(engine::SceneObject* chick);
    void Item_OnDrag(Droppable& item);
    void Item_OnDrop(Droppable& item, int status);
    void ActivateHelpingHand();
    // A start height above the top of the view, on any screen shape, for an object of this size.
    float StartHeight(const engine::SceneObject* o) const;

    engine::Sequence GameLoop();
    engine::Sequence DropChicks();
    engine::Sequence DropItems();
    engine::Sequence DropItem(engine::SceneObject* item, engine::Vec3 position);

    std::size_t _currentItemIndex = 0;
    std::array<engine::SceneObject*, kSizeCount> _chicks{};
    std::array<engine::SceneObject*, kSizeCount> _items{};
    std::array<Droppable*, kSizeCount> _droppables{};
    bool _wait = false;
    Droppable* _held = nullptr; // the one copy drawn lifted, while a finger holds it
};

} // namespace barnlark
