#include "Game6Autoplayer.h"

#include "framework/Droppable.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace barnlark::app {

namespace {
// A moment to look at the bubble, then a slow carry down to the shape.
constexpr float kLookTime = 0.8f;
constexpr float kDragTime = 1.2f;
} // namespace

void Game6Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    _droppables.clear();
    // Only what is shown is found: the icons of the bubble once the bell has rung.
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
