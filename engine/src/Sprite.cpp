#include "engine/Sprite.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Sprite::OnCreate() { _layerIndex = engine().LayerIndex(layer); }

Vec2 Sprite::DrawSize() const {
    Vec2 s = (size.x != 0 || size.y != 0) ? size : (picture ? picture->size : Vec2{});
    Vec3 scale = gameObject().WorldScale();
    return {s.x * scale.x, s.y * scale.y};
}

Bounds Sprite::WorldBounds() const {
    Vec3 c = gameObject().WorldPosition();
    Vec2 s = DrawSize();
    float hw = std::fabs(s.x) / 2, hh = std::fabs(s.y) / 2;
    return {{c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}};
}

void Label::OnCreate() { _layerIndex = engine().LayerIndex(layer); }

} // namespace engine
