#include "world/Cloud.h"

#include "framework/MotionHelper.h"
#include "world/CloudSpawner.h"

#include "engine/SceneObject.h"

namespace barnlark {

void Cloud::Describe(engine::FieldSet<Cloud>& f) {
    f.Field("cloudSpawner", &Cloud::_cloudSpawner);
}

void Cloud::OnCreate() {
    _motionHelper = gameObject().GetComponent<MotionHelper>();
}

void Cloud::OnStart() {
    if (_motionHelper) {
        engine::Vec3 here = gameObject().WorldPosition();
        StartSequence(_motionHelper->MoveGameObjectTowardsTarget(
            &gameObject(), {-13, here.y, 0}, 30,
            [](engine::SceneObject* cloud) { cloud->SetActive(false); }));
    }
    // The stream starts now, not when this cloud has gone.
    if (_cloudSpawner) _cloudSpawner->Activate();
}

} // namespace barnlark
