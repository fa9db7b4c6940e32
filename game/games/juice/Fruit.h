#pragma once
// One fruit of the juice game. On the tree it only reports touches; once it has fallen and grown it
// is dragged like any droppable, towards the juicer opening of its size.
//
//   { "type": "Fruit", "dropLocation": [4.2, -3.9, 0], "mode": 1, "active": false }
#include "framework/Droppable.h"

#include "engine/Fields.h"
#include "engine/Math.h"

namespace barnlark {

class Fruit : public Droppable {
public:
    // Where this fruit lands on the ground.
    engine::Vec3 dropLocation;
    // The radius of its circle collider as authored, taken by FruitManager::Init.
    float startColliderRadius = 0;
    // Its place on the tree, taken when it is created.
    engine::Vec3 startPosition;

    static void Describe(engine::FieldSet<Fruit>& f);

protected:
    void OnCreate() override;
};

} // namespace barnlark
