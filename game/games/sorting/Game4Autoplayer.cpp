#include "games/sorting/Game4Autoplayer.h"

#include "framework/Balloon.h"
#include "framework/BalloonSpawner.h"
#include "framework/Droppable.h"
#include "games/sorting/Game4Manager.h"
#include "games/sorting/Item.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <cmath>

namespace barnlark {

namespace {

// A moment to look at the new item, then a calm drag up into the tub.
constexpr float kLookTime = 0.3f;
constexpr float kDragTime = 0.8f;
// A balloon is tapped a little while after it has come into view, and not too close to the top.
constexpr float kPopLowest = -4.2f;
constexpr float kPopHighest = 4.0f;
// The exit button's corner, kept clear of taps.
constexpr float kExitClearX = -7.4f;
constexpr float kExitClearY = 3.2f;
// A balloon's body lies this far above its position (its collider's offset).
constexpr float kBalloonBody = 0.2f;

bool InView(engine::Vec3 p, const engine::Camera& camera) {
    const engine::Vec3 c = camera.position;
    return p.x > c.x - 9.4f && p.x < c.x + 9.4f && p.y > c.y - 5.3f && p.y < c.y + 5.3f;
}

} // namespace

void Game4Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    const Game4Manager* manager = scene->FindFirst<Game4Manager>();
    if (!manager) return;
    const engine::Camera& camera = engine.mainCamera();

    for (engine::SceneObject* o : manager->items()) {
        const Item* item = o->GetComponent<Item>();
        // An item is ready once it has landed and can be touched; its tub must stand in view.
        if (!o->ActiveInHierarchy() || !item || !item->active || !item->dropTarget) continue;
        if (!item->dropTarget->gameObject().ActiveInHierarchy()) continue;
        const engine::Vec3 from = o->WorldPosition();
        const engine::Vec3 to = item->dropTarget->GetDropTargetPosition();
        if (!InView(from, camera) || !InView(to, camera)) continue;
        // The finger takes whatever lies on top: an item half under another one, or under a balloon, waits.
        const engine::Collider* top = engine.OverlapPoint({from.x, from.y});
        if (!top || &top->gameObject() != o) continue;
        fingers.Wait(kLookTime);
        fingers.Drag({from.x, from.y}, {to.x, to.y}, kDragTime);
        return;
    }
    _balloons.clear();
    scene->FindAll(_balloons);
    PopABalloon(engine, *manager, fingers);
}

bool Game4Autoplayer::PopABalloon(engine::Engine& engine, const Game4Manager& manager, TouchDriver& fingers) {
    // Only while a tub of this level still waits, and only once the tubs show their icons.
    const Game4Manager::Level& level =
        manager.config().levels[static_cast<std::size_t>(manager.levelIndex())];
    bool waiting = false;
    for (int k = 0; k < Game4Manager::kContainerCount; ++k)
        waiting = waiting || manager.ReleasedFor(k) < level.itemsPerContainer;
    if (!waiting || !manager.balloonSpawner) return false;
    for (engine::SceneObject* o : manager.items()) {
        const Item* item = o->GetComponent<Item>();
        if (item && item->dropTarget && o->ActiveInHierarchy())
            if (!item->dropTarget->gameObject().ActiveInHierarchy()) return false;
    }
    const BalloonSpawner& spawner = *manager.balloonSpawner;
    const float rise =
        spawner.balloonFloatDuration > 0
            ? (spawner.endY - spawner.gameObject().WorldPosition().y) / spawner.balloonFloatDuration
            : 0;
    for (const Balloon* b : _balloons) {
        if (!b->gameObject().ActiveInHierarchy() || b->IsPopping()) continue;
        const engine::Vec3 p = b->gameObject().WorldPosition();
        if (p.y < kPopLowest || p.y > kPopHighest) continue;
        if (p.x < kExitClearX && p.y > kExitClearY) continue;
        // The finger comes down in the next frame; by then the balloon has risen a little.
        fingers.Tap({p.x, p.y + kBalloonBody + rise * engine.time().delta});
        fingers.Wait(kLookTime);
        return true;
    }
    return false;
}

} // namespace barnlark
