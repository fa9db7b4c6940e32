#pragma once
// Reports every collider that enters the trigger area of its object, with the other object. The
// chicken carries one to learn which apple has reached her beak. Staying and leaving are not reported.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class CustomCollider : public engine::Component {
public:
    engine::Event<engine::SceneObject&> OnCollision;

    static void Describe(engine::FieldSet<CustomCollider>&) {}

protected:
    void OnTriggerEntered(engine::Collider& other) override;
};

} // namespace barnlark
