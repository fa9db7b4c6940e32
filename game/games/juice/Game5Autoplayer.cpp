#include "games/juice/Game5Autoplayer.h"

#include "framework/Droppable.h"
#include "games/juice/Fruit.h"
#include "games/juice/FruitManager.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {

// A moment to choose a fruit, a moment to look at the one that landed, then a calm drag.
constexpr float kChooseTime = 0.6f;
constexpr float kLookTime = 0.4f;
constexpr float kDragTime = 1.0f;

bool OnTree(const Fruit& f) {
    const engine::Sprite* sprite = f.gameObject().GetComponent<engine::Sprite>();
    return f.gameObject().ActiveInHierarchy() && f.active && f.Mode == Droppable::Modes::Touch && sprite &&
           sprite->order == FruitManager::kTreeOrder;
}

bool OnGround(const Fruit& f) {
    return f.gameObject().ActiveInHierarchy() && f.active && f.Mode == Droppable::Modes::Draggable &&
           f.dropTarget;
}

} // namespace

void Game5Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    const FruitManager* manager = scene->FindFirst<FruitManager>();
    if (!manager) return;

    _fruits.clear();
    scene->FindAll(_fruits);
    for (Fruit* f : _fruits) {
        if (!OnGround(*f)) continue;
        const engine::Vec3 from = f->gameObject().WorldPosition();
        const engine::Vec3 to = f->dropTarget->GetDropTargetPosition();
        fingers.Wait(kLookTime);
        fingers.Drag({from.x, from.y}, {to.x, to.y}, kDragTime);
        return;
    }
    // One fruit at a time: the tree is touched only once the last one has sunk into the juicer.
    if (manager->isFruitOnGround()) return;
    for (Fruit* f : _fruits) {
        if (!OnTree(*f)) continue;
        const engine::Vec3 at = f->gameObject().WorldPosition();
        fingers.Wait(kChooseTime);
        fingers.Tap({at.x, at.y});
        return;
    }
}

} // namespace barnlark
