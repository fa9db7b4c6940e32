#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <functional>

namespace engine {
class SceneObject;
struct Time;
} // namespace engine

namespace barnlark {

// Builds the sequences that move and scale things over time. It holds nothing between calls; every
// operation returns a sequence that has not started, for the caller to run or start on one of its own
// components.
//
// Each sequence reads its start value when it first runs, not when it is built, and makes its first
// update in that same frame: elapsed grows by the frame time before t = elapsed / duration is applied.
// The callback runs one frame after the last update; with a duration of 0 or less nothing moves and the
// callback runs at once. If the object is removed meanwhile, the sequence ends without the callback.
class MotionHelper : public engine::Component {
public:
    using Callback = std::function<void(engine::SceneObject*)>;

    static void Describe(engine::FieldSet<MotionHelper>&) {}

    engine::Sequence MoveGameObjectTowardsTarget(engine::SceneObject* source, engine::Vec3 target,
                                                 float duration, Callback callback = {});
    // `factor` is the easing exponent: above 1 starts slow, below 1 starts fast.
    engine::Sequence AccelerateGameObjectTowardsTarget(engine::SceneObject* source, engine::Vec3 target,
                                                       float duration, float factor, Callback callback = {});
    // A straight movement with a half-sine lift of `amplitude` in y, highest at half time.
    engine::Sequence ArcGameObjectTowardsTarget(engine::SceneObject* source, engine::Vec3 target,
                                                float amplitude, float duration, Callback callback = {});
    // Uniform scaling from the current x scale; depth becomes 0.
    engine::Sequence ScaleGameObject(engine::SceneObject* source, float endScale, float duration,
                                     Callback callback = {});
    // A point 1000 units from the origin in a random direction: far outside any view.
    engine::Vec3 ChooseRandomDirection();

    // One step of a steady walk or drift: `maxStep` from `from` towards `to`, or `to` itself when it is
    // that near.
    static engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep);
};

} // namespace barnlark
