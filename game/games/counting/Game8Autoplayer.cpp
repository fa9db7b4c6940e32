#include "games/counting/Game8Autoplayer.h"

#include "framework/Droppable.h"
#include "games/counting/Chick8.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {

// A moment to look at the toy, then a calm drag up to the chick.
constexpr float kLookTime = 0.5f;
constexpr float kDragTime = 0.9f;

// The toy picture a chick's bubble shows, or none while the bubble is hidden.
const engine::Picture* WantedPicture(const Chick8& chick) {
    const engine::SceneObject& o = chick.gameObject();
    const engine::SceneObject* number = o.Child(0);
    if (!o.ActiveInHierarchy() || !number || !number->activeSelf()) return nullptr;
    for (std::size_t g = 2; g <= 4; ++g) {
        const engine::SceneObject* group = o.Child(g);
        if (!group || !group->activeSelf() || group->ChildCount() == 0) continue;
        const auto* sprite = group->Child(0)->GetComponent<engine::Sprite>();
        return sprite ? sprite->picture : nullptr;
    }
    return nullptr;
}

// A toy lying on the grass that a finger can take: landed, shown, and not given away.
bool Takeable(const Droppable& toy) {
    const auto* sprite = toy.gameObject().GetComponent<engine::Sprite>();
    return toy.active && toy.gameObject().ActiveInHierarchy() && sprite && sprite->enabled;
}

} // namespace

void Game8Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    _chicks.clear();
    scene->FindAll(_chicks);
    _toys.clear();
    scene->FindAll(_toys);
    for (Chick8* chick : _chicks) {
        const engine::Picture* wanted = WantedPicture(*chick);
        // A chick counts its toys on its feet: one that has all it asked for gets no more.
        if (!wanted || chick->amountOfItems() >= chick->numberOfItems()) continue;
        for (Droppable* toy : _toys) {
            const auto* sprite = toy->gameObject().GetComponent<engine::Sprite>();
            if (!Takeable(*toy) || sprite->picture != wanted) continue;
            const engine::Vec3 from = toy->gameObject().WorldPosition();
            const auto* target = chick->gameObject().GetComponent<DropTarget>();
            const engine::Vec3 to =
                target ? target->GetDropTargetPosition() : chick->gameObject().WorldPosition();
            fingers.Wait(kLookTime);
            fingers.Drag({from.x, from.y}, {to.x, to.y}, kDragTime);
            return;
        }
    }
}

} // namespace barnlark
