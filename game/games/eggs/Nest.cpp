#include "games/eggs/Nest.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void Nest::Describe(engine::FieldSet<Nest>& f) {
    f.Field("backSprite1", &Nest::backSprite1);
    f.Field("frontSprite1", &Nest::frontSprite1);
    f.Field("backSprite2", &Nest::backSprite2);
    f.Field("frontSprite2", &Nest::frontSprite2);
    f.Field("backSprite3", &Nest::backSprite3);
    f.Field("frontSprite3", &Nest::frontSprite3);
    f.Field("backSprite4", &Nest::backSprite4);
    f.Field("frontSprite4", &Nest::frontSprite4);
    f.Field("backSprite5", &Nest::backSprite5);
    f.Field("frontSprite5", &Nest::frontSprite5);
    f.Field("backSprite6", &Nest::backSprite6);
    f.Field("frontSprite6", &Nest::frontSprite6);
    f.Field("backSprite7", &Nest::backSprite7);
    f.Field("frontSprite7", &Nest::frontSprite7);
    f.Field("backSprite8", &Nest::backSprite8);
    f.Field("frontSprite8", &Nest::frontSprite8);
    f.Field("backSprite9", &Nest::backSprite9);
    f.Field("frontSprite9", &Nest::frontSprite9);
    f.Field("backSprite10", &Nest::backSprite10);
    f.Field("frontSprite10", &Nest::frontSprite10);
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

void Nest::SetNestColor(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= kColorCount) return;
    const auto& [back, front] = _sprites[static_cast<std::size_t>(colorIndex)];
    for (std::size_t child = 0; child < 2; ++child) {
        engine::SceneObject* layer = gameObject().Child(child);
        if (!layer) continue;
        if (auto* sprite = layer->GetComponent<engine::Sprite>()) sprite->picture = child == 0 ? back : front;
    }
}

} // namespace barnlark
