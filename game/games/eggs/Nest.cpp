/*
 * Recolours a nest by swapping the pictures of its two child sprites. The picture fields are
 * gathered once into a table of back and front pairs when the component is created, and each
 * colour change only reads that table. A picture field changed after creation therefore has no
 * effect, and a colour set before creation would put null pictures on the layers.
 */
#include "games/eggs/Nest.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void Nest::Describe(engine::FieldSet<Nest>& f) {
    f.List("backSprites", {&Nest::backSprite1, &Nest::backSprite2, &Nest::backSprite3, &Nest::backSprite4,
                           &Nest::backSprite5, &Nest::backSprite6, &Nest::backSprite7, &Nest::backSprite8,
                           &Nest::backSprite9, &Nest::backSprite10});
    f.List("frontSprites",
           {&Nest::frontSprite1, &Nest::frontSprite2, &Nest::frontSprite3, &Nest::frontSprite4,
            &Nest::frontSprite5, &Nest::frontSprite6, &Nest::frontSprite7, &Nest::frontSprite8,
            &Nest::frontSprite9, &Nest::frontSprite10});
}

void Nest::OnCreate() {
    _sprites = {{{backSprite1, frontSprite1},
                 {backSprite2, frontSprite2},
                 {backSprite3, frontSprite3},
                 {backSprite4, frontSprite4},
                 {backSprite5, frontSprite5},
                 {backSprite6, frontSprite6},
                 {backSprite7, frontSprite7},
                 {backSprite8, frontSprite8},
                 {backSprite9, frontSprite9},
                 {backSprite10, frontSprite10}}};
}

// Colour 3 takes entry 3, which is backSprite4 and frontSprite4.
void Nest::SetNestColor(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= kColorCount) return;
    const auto& [back, front] = _sprites[static_cast<std::size_t>(colorIndex)];
    for (std::size_t child = 0; child < 2; ++child) {
        engine::SceneObject* layer = gameObject().Child(child);
        // A missing child or sprite skips that layer only; the other still changes colour.
        if (!layer) continue;
        if (auto* sprite = layer->GetComponent<engine::Sprite>()) sprite->picture = child == 0 ? back : front;
    }
}

} // namespace barnlark
