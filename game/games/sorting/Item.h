#pragma once
// One thing to sort in Game 4: a piece of fruit, a toy, a piece of clothing. It falls out of a popped
// balloon, lands on a ground row and waits there until the child drags it into the container that shows
// its icon. Items are pooled by the manager and reused with a new kind and colour in every level.
//
// Child 0 is the shadow under the item. The kind's pictures come as nine arrays, one per kind, with one
// picture per colour variant; the game uses variants 0 to 3.
#include "framework/Droppable.h"

#include "engine/Assets.h"
#include "engine/Fields.h"

#include <vector>

namespace engine {
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class Item : public Droppable {
public:
    static constexpr int kKindCount = 9;
    static constexpr int kColorVariants = 4;

    std::vector<const engine::Picture*> icon0Sprites;
    std::vector<const engine::Picture*> icon1Sprites;
    std::vector<const engine::Picture*> icon2Sprites;
    std::vector<const engine::Picture*> icon3Sprites;
    std::vector<const engine::Picture*> icon4Sprites;
    std::vector<const engine::Picture*> icon5Sprites;
    std::vector<const engine::Picture*> icon6Sprites;
    std::vector<const engine::Picture*> icon7Sprites;
    std::vector<const engine::Picture*> icon8Sprites;

    // Kind 0 to 8 in colour variant `colorIndex`; a kind out of range, a kind without pictures or a
    // variant it has no picture for changes nothing.
    void SetIconIndex(int iconIndex, int colorIndex);
    // A random colour variant of the four.
    void SetIconIndex(int iconIndex);
    int GetIconIndex() const { return _iconIndex; }
    // The item and its shadow share the sorting order of the row the item lies on. Held, both are drawn
    // at one order over every row, so that the finger keeps the item when it passes over another.
    void SetSortOrder(int order);
    int GetSortOrder() const { return _sortOrder; }
    void ActivateShadow(bool activate);

    engine::SceneObject* shadow() const { return _shadow; }

    static void Describe(engine::FieldSet<Item>& f);

protected:
    void OnCreate() override;

private:
    const std::vector<const engine::Picture*>* SpritesOf(int iconIndex) const;

    // The order of a held item and its shadow, above the ten rows.
    static constexpr int kHeldOrder = 40;

    int _iconIndex = 0;
    int _sortOrder = 0;
    engine::SceneObject* _shadow = nullptr;
    engine::Sprite* _sprite = nullptr;
    engine::Sprite* _shadowSprite = nullptr;
};

} // namespace barnlark
