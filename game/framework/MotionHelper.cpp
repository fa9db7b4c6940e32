/*
 * Turns an object, a goal and a duration into coroutines that write the object's position or scale
 * once a frame. The three coroutines share one loop: add the frame time, work out the fraction,
 * write the result, yield, and check that the object still exists. The member functions only hand
 * them the engine's clock and the caller's callback. MoveTowards and ChooseRandomDirection stand
 * apart and compute a single value at once.
 */
#include "framework/MotionHelper.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace barnlark {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Exact at both ends, so a fraction of 1 lands on the target itself and not a rounding step beside it.
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float f) {
    return {std::lerp(a.x, b.x, f), std::lerp(a.y, b.y, f), std::lerp(a.z, b.z, f)};
}

// Null counts as removed, so a sequence given no object ends at its first run without calling
// back.
bool Gone(const engine::SceneObject* o) {
    return !o || o->IsDestroyed();
}

// A free function, so the running sequence holds no pointer to the MotionHelper that built it. The
// clock is taken by reference because its delta has to be read afresh each frame.
engine::Sequence Accelerate(const engine::Time& time, engine::SceneObject* source, engine::Vec3 target,
                            float duration, float factor, MotionHelper::Callback callback) {
    if (Gone(source)) co_return;
    const engine::Vec3 start = source->WorldPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += time.delta;
        float t = elapsed / duration;
        // The clamp comes after the power, so a late last frame still lands on the target. With
        // factor 2, duration 1 and frames of 0.25 the fractions are 0.0625, 0.25, 0.5625 and 1.
        source->SetWorldPosition(Lerp(start, target, std::clamp(std::pow(t, factor), 0.f, 1.f)));
        co_await engine::NextFrame();
        // Other code may have removed the object during the wait, so this test must come before
        // the next write and before the callback.
        if (Gone(source)) co_return;
    }
    if (callback) callback(source);
}

engine::Sequence Arc(const engine::Time& time, engine::SceneObject* source, engine::Vec3 target,
                     float amplitude, float duration, MotionHelper::Callback callback) {
    if (Gone(source)) co_return;
    const engine::Vec3 start = source->WorldPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += time.delta;
        float t = elapsed / duration;
        // The lift takes the unclamped t: the last update, a little past 1, ends just below the target.
        engine::Vec3 p = Lerp(start, target, std::clamp(t, 0.f, 1.f));
        // The lift is about 0.71 of the amplitude at t = 0.25 and the whole of it at t = 0.5.
        p.y += amplitude * std::sin(kPi * t);
        source->SetWorldPosition(p);
        co_await engine::NextFrame();
        if (Gone(source)) co_return;
    }
    if (callback) callback(source);
}

engine::Sequence Scale(const engine::Time& time, engine::SceneObject* source, float endScale, float duration,
                       MotionHelper::Callback callback) {
    if (Gone(source)) co_return;
    const float s0 = source->localScale.x;
    const float d = endScale - s0;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += time.delta;
        // Not clamped: the last frame may overshoot the end scale a little, and nothing snaps it back.
        float s = s0 + elapsed / duration * d;
        source->localScale = {s, s, 0};
        co_await engine::NextFrame();
        if (Gone(source)) co_return;
    }
    if (callback) callback(source);
}

} // namespace

engine::Sequence MotionHelper::MoveGameObjectTowardsTarget(engine::SceneObject* source, engine::Vec3 target,
                                                           float duration, Callback callback) {
    // An exponent of 1 leaves the fraction equal to t, which gives a constant speed.
    return AccelerateGameObjectTowardsTarget(source, target, duration, 1, std::move(callback));
}

engine::Sequence MotionHelper::AccelerateGameObjectTowardsTarget(engine::SceneObject* source,
                                                                 engine::Vec3 target, float duration,
                                                                 float factor, Callback callback) {
    return Accelerate(engine().time(), source, target, duration, factor, std::move(callback));
}

engine::Sequence MotionHelper::ArcGameObjectTowardsTarget(engine::SceneObject* source, engine::Vec3 target,
                                                          float amplitude, float duration,
                                                          Callback callback) {
    return Arc(engine().time(), source, target, amplitude, duration, std::move(callback));
}

engine::Sequence MotionHelper::ScaleGameObject(engine::SceneObject* source, float endScale, float duration,
                                               Callback callback) {
    return Scale(engine().time(), source, endScale, duration, std::move(callback));
}

engine::Vec3 MotionHelper::MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    const engine::Vec3 d = to - from;
    const float length = d.Length();
    // The zero test matters when maxStep is negative: equal points would then pass the first test
    // and divide by zero below.
    if (length <= maxStep || length == 0) return to;
    // From (0, 0, 0) towards (3, 4, 0) with a step of 1, the length is 5 and the result is (0.6,
    // 0.8, 0).
    return from + d * (maxStep / length);
}

engine::Vec3 MotionHelper::ChooseRandomDirection() {
    float theta = engine().random().Range(0.f, kTwoPi);
    return {1000 * std::cos(theta), 1000 * std::sin(theta), 0};
}

} // namespace barnlark
