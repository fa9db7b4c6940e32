#pragma once
// Scrolls the background's layers to the left, each at its own speed, and jumps each one back to its
// start once it has run the width of all its frames but the last; the last frame must therefore look
// like the first. Every jump is reported through OnReset with the layer's index.
//
// The runner's children are the layers in order (each with a ParallaxLayer); a layer's children are
// its frames, `_frameWidth` apart. A frame may carry children of its own (a copy of the neighbouring
// picture beyond the end, the apples): only the layer's direct children count as frames.
//
// Content:
//   { "type": "ParallaxRunner", "speedMultiplier": 1, "frameWidth": 19.2, "pause": false }
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class ParallaxRunner : public engine::Component {
public:
    // One layer as the runner sees it: the object, how far it runs before it wraps, its speed.
    struct Layer {
        Layer(engine::SceneObject* layer, float frameWidth);
        engine::SceneObject* _layer = nullptr;
        float _width = 0;
        float _speed = 0;
    };

    float _speedMultiplier = 1;
    float _frameWidth = 19.2f;
    // While true nothing moves; a change takes effect in the next frame.
    bool _pause = true;
    engine::Event<int> OnReset;

    const std::vector<Layer>& layers() const { return _layers; }

    static void Describe(engine::FieldSet<ParallaxRunner>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Sequence Run();

    std::vector<Layer> _layers;
};

} // namespace barnlark
