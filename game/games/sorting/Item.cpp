#include "games/sorting/Item.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void Item::Describe(engine::FieldSet<Item>& f) {
    f.Field("dropTarget", &Droppable::dropTarget);
    f.Field("invalidTargets", &Droppable::invalidTargets);
    f.Field("mode", &Droppable::Mode);
    f.Field("active", &Droppable::active);
    f.List("iconSprites",
           {&Item::icon0Sprites, &Item::icon1Sprites, &Item::icon2Sprites, &Item::icon3Sprites,
            &Item::icon4Sprites, &Item::icon5Sprites, &Item::icon6Sprites, &Item::icon7Sprites,
            &Item::icon8Sprites},
           engine::Entries{kColorVariants});
}

// The droppable's own creation step only warns about a missing drop target; an item gets its targets
// when a balloon releases it, so it has none yet and the warning would be noise.
void Item::OnCreate() {
    _shadow = gameObject().Child(0);
    _sprite = gameObject().GetComponent<engine::Sprite>();
    _shadowSprite = _shadow ? _shadow->GetComponent<engine::Sprite>() : nullptr;
    lift.children = true;
    lift.orders = kHeldOrder - _sortOrder;
}

const std::vector<const engine::Picture*>* Item::SpritesOf(int iconIndex) const {
    switch (iconIndex) {
    case 0: return &icon0Sprites;
    case 1: return &icon1Sprites;
    case 2: return &icon2Sprites;
    case 3: return &icon3Sprites;
    case 4: return &icon4Sprites;
    case 5: return &icon5Sprites;
    case 6: return &icon6Sprites;
    case 7: return &icon7Sprites;
    case 8: return &icon8Sprites;
    default: return nullptr;
    }
}

void Item::SetIconIndex(int iconIndex, int colorIndex) {
    const std::vector<const engine::Picture*>* sprites = SpritesOf(iconIndex);
    if (!sprites || sprites->empty()) return;
    // A variant the kind has no picture for would read past its array: the item stays as it was.
    if (colorIndex < 0 || static_cast<std::size_t>(colorIndex) >= sprites->size()) return;
    _iconIndex = iconIndex;
    if (_sprite) _sprite->picture = (*sprites)[static_cast<std::size_t>(colorIndex)];
}

void Item::SetIconIndex(int iconIndex) {
    SetIconIndex(iconIndex, engine().random().Range(0, kColorVariants));
}

void Item::SetSortOrder(int order) {
    _sortOrder = order;
    if (_sprite) _sprite->order = order;
    if (_shadowSprite) _shadowSprite->order = order;
    lift.orders = kHeldOrder - order;
}

void Item::ActivateShadow(bool activate) {
    if (_shadow) _shadow->SetActive(activate);
}

} // namespace barnlark
