/*
 * Exposes the droppable settings and the landing spot to scene data, and records the fruit's
 * position at creation, to which FruitManager::Reset returns it.
 */
#include "games/juice/Fruit.h"

#include "engine/SceneObject.h"

namespace barnlark {

void Fruit::Describe(engine::FieldSet<Fruit>& f) {
    f.Field("dropTarget", &Droppable::dropTarget);
    f.Field("invalidTargets", &Droppable::invalidTargets);
    f.Field("mode", &Droppable::Mode);
    f.Field("active", &Droppable::active);
    f.Field("dropLocation", &Fruit::dropLocation);
}

void Fruit::OnCreate() {
    Droppable::OnCreate();
    startPosition = gameObject().WorldPosition();
}

} // namespace barnlark
