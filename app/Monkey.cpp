#include "Monkey.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace barnlark::app {

Monkey::Counts& Monkey::SceneCounts(const std::string& scene) {
    for (auto& [name, counts] : _byScene)
        if (name == scene) return counts;
    return _byScene.emplace_back(scene, Counts{}).second;
}

void Monkey::Feed(engine::Engine& engine, float dt) {
    Counts& here = SceneCounts(engine.activeScene() ? engine.activeScene()->name() : std::string());
    here.seconds += dt;
    _counts.seconds += dt;
    if (!_fingers.busy()) {
        // Anywhere within the 19.2 × 10.8 visible units around the camera.
        const engine::Vec3 c = engine.mainCamera().position;
        std::uniform_real_distribution<float> x(c.x - 9.6f, c.x + 9.6f), y(c.y - 5.4f, c.y + 5.4f);
        std::uniform_int_distribution<int> what(0, 99);
        // One draw per statement: the order in which a call's arguments are worked out differs between
        // compilers, and a seed must give the same run whichever compiler built the program.
        const int w = what(_gen);
        if (w < 55) {
            const float tx = x(_gen);
            const float ty = y(_gen);
            _fingers.Tap({tx, ty});
            ++_counts.taps;
            ++here.taps;
        } else if (w < 90) {
            const float fx = x(_gen);
            const float fy = y(_gen);
            const float tx = x(_gen);
            const float ty = y(_gen);
            const float seconds = 0.1f + float(what(_gen)) / 100.f;
            _fingers.Drag({fx, fy}, {tx, ty}, seconds);
            ++_counts.drags;
            ++here.drags;
        } else if (w < 99 || !_backKey) {
            _fingers.Wait(float(what(_gen)) / 50.f);
        } else {
            _fingers.BackKey();
            ++_counts.backKeys;
            ++here.backKeys;
        }
    }
    _fingers.Feed(engine, dt);
}

} // namespace barnlark::app
