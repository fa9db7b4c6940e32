#include "Game10Autoplayer.h"

#include "framework/Droppable.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace barnlark::app {

namespace {
// A moment to look at the copies, then a slow carry up to the chick.
constexpr float kLookTime = 0.5f;
constexpr float kDragTime = 1.0f;
} // namespace

void Game10Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    _droppables.clear();
    scene->FindAll(_droppables);
    for (Droppable* d : _droppables) {
        if (!d->active || d->Mode != Droppable::Modes::Draggable || !d->dropTarget) continue;
        const engine::Vec3 from = d->gameObject().WorldPosition();
        const engine::Vec3 to = d->dropTarget->GetDropTargetPosition();
        fingers.Wait(kLookTime);
        fingers.Drag({from.x, from.y}, {to.x, to.y}, kDragTime);
        return;
    }
}

} // namespace barnlark::app
