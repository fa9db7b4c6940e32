#pragma once
#include "engine/Assets.h"
#include "engine/Component.h"

#include <string>

namespace engine {

struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
};

// A picture drawn for its object, centred on the object's position, scaled by its world scale
// (a negative scale flips it). Sorting: layer first, then order, then z (nearer the camera on top).
class Sprite : public Component {
public:
    Sprite() : Component(ComponentKind::Sprite) {}
    const Picture* picture = nullptr;
    Color tint{1, 1, 1, 1};
    std::string layer = "Default";
    int order = 0;
    bool enabled = true;
    Vec2 size; // world units; (0, 0) means the picture's own size

    Vec2 DrawSize() const;
    Bounds WorldBounds() const;
    // Follows `layer`, also when the game changes it after creation.
    int layerIndex() const;

protected:
    void OnCreate() override;

private:
    friend class Engine;
    mutable std::string _layerName; // the name `_layerIndex` was found for
    mutable int _layerIndex = -1;
};

// A line of text (the game keeps text to a minimum: numbers and short labels for parents).
class Label : public Component {
public:
    Label() : Component(ComponentKind::Label) {}
    std::string text;
    float fontSize = 0.5f; // world units
    Color color{0.31f, 0.2f, 0.18f, 1};
    std::string layer = "UI";
    int order = 0;
    int layerIndex() const;

protected:
    void OnCreate() override;

private:
    mutable std::string _layerName;
    mutable int _layerIndex = -1;
};

} // namespace engine
