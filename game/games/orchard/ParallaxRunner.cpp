/*
 * Moves each layer left by its own speed every unpaused frame, and sets it back to 0 and reports
 * it once its run is used up. OnCreate measures the layers once, so later changes to a layer's
 * speed or frames go unnoticed by Run.
 */
#include "games/orchard/ParallaxRunner.h"

#include "games/orchard/ParallaxLayer.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace barnlark {

ParallaxRunner::Layer::Layer(engine::SceneObject* layer, float frameWidth) : _layer(layer) {
    // A layer without frames runs no distance, like a layer of one frame.
    const std::size_t frames = layer->ChildCount();
    // Three frames of 19.2 give a run of 38.4: the third then stands where the first began.
    _width = frames > 1 ? static_cast<float>(frames - 1) * frameWidth : 0.f;
    const ParallaxLayer* p = layer->GetComponent<ParallaxLayer>();
    _speed = p ? p->speed : 0.f;
}

void ParallaxRunner::Describe(engine::FieldSet<ParallaxRunner>& f) {
    f.Field("speedMultiplier", &ParallaxRunner::_speedMultiplier);
    f.Field("frameWidth", &ParallaxRunner::_frameWidth);
    f.Field("pause", &ParallaxRunner::_pause);
}

void ParallaxRunner::OnCreate() {
    _layers.clear();
    _layers.reserve(gameObject().ChildCount());
    for (engine::SceneObject* child : gameObject().children())
        _layers.emplace_back(child, _frameWidth);
}

void ParallaxRunner::OnStart() {
    StartSequence(Run());
}

engine::Sequence ParallaxRunner::Run() {
    for (;;) {
        if (!_pause) {
            const float dt = engine().time().delta;
            for (std::size_t i = 0; i < _layers.size(); ++i) {
                Layer& layer = _layers[i];
                const float x = layer._layer->WorldPosition().x - layer._speed * _speedMultiplier * dt;
                // The overshoot is dropped: the layer starts again exactly at 0.
                if (x <= -layer._width) {
                    layer._layer->SetWorldPosition({0, 0, 0});
                    OnReset.Raise(static_cast<int>(i));
                } else {
                    layer._layer->SetWorldPosition({x, 0, 0});
                }
            }
        }
        co_await engine::NextFrame();
    }
}

} // namespace barnlark
