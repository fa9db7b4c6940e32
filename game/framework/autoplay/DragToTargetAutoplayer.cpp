#include "framework/autoplay/DragToTargetAutoplayer.h"

#include "framework/Droppable.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace barnlark {

void DragToTargetAutoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    _droppables.clear();
    // Only what is shown is found: a piece still hidden (an icon before the bell) is not there yet.
    scene->FindAll(_droppables);
    for (Droppable* d : _droppables) {
        if (!d->active || d->Mode != Droppable::Modes::Draggable || !d->dropTarget) continue;
        const engine::Vec3 from = d->gameObject().WorldPosition();
        const engine::Vec3 to = d->dropTarget->GetDropTargetPosition();
        fingers.Wait(_lookSeconds);
        fingers.Drag({from.x, from.y}, {to.x, to.y}, _dragSeconds);
        return;
    }
}

} // namespace barnlark
