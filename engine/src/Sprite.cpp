/*
 * Gives sprites and labels a cached layer index, and works out a sprite's drawn size and world box
 * from its object's transform.
 */
#include "engine/Sprite.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Looks the name up again when the layer was changed, or while the stored index is negative.
int CachedLayerIndex(const Component& c, const std::string& layer, std::string& name, int& index) {
    if (index < 0 || name != layer) {
        name = layer;
        index = c.engine().LayerIndex(layer);
    }
    return index;
}
} // namespace

void Sprite::OnCreate() {
    layerIndex();
}
int Sprite::layerIndex() const {
    return CachedLayerIndex(*this, layer, _layerName, _layerIndex);
}

Vec2 Sprite::DrawSize() const {
    Vec2 s = (size.x != 0 || size.y != 0) ? size : (picture ? picture->size : Vec2{});
    Vec3 scale = gameObject().WorldScale();
    return {s.x * scale.x, s.y * scale.y};
}

// A negative scale gives a negative size, hence the fabs. Rotation is not counted.
Bounds Sprite::WorldBounds() const {
    Vec3 c = gameObject().WorldPosition();
    Vec2 s = DrawSize();
    float hw = std::fabs(s.x) / 2, hh = std::fabs(s.y) / 2;
    return {{c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}};
}

void Label::OnCreate() {
    layerIndex();
}
int Label::layerIndex() const {
    return CachedLayerIndex(*this, layer, _layerName, _layerIndex);
}

} // namespace engine
