#include "world/Cloud.h"

#include "framework/CameraManager.h"
#include "framework/MotionHelper.h"
#include "world/CloudSpawner.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <cmath>

namespace barnlark {

void Cloud::Describe(engine::FieldSet<Cloud>& f) {
    f.Field("cloudSpawner", &Cloud::_cloudSpawner);
}

void Cloud::OnCreate() {
    _motionHelper = gameObject().GetComponent<MotionHelper>();
}

namespace {
// A little farther still, so that not even its edge stands at the edge of the view.
constexpr float kBeyond = 0.1f;
} // namespace

float Cloud::GoneX() const {
    const auto* sprite = gameObject().GetComponent<engine::Sprite>();
    const float half = sprite ? std::fabs(sprite->DrawSize().x) / 2 : 0.f;
    return -(CameraManager::kWidestHalfWidth + half + kBeyond);
}

void Cloud::OnStart() {
    if (_motionHelper) {
        engine::Vec3 here = gameObject().WorldPosition();
        StartSequence(_motionHelper->MoveGameObjectTowardsTarget(
            &gameObject(), {GoneX(), here.y, 0}, 30,
            [](engine::SceneObject* cloud) { cloud->SetActive(false); }));
    }
    // The stream starts now, not when this cloud has gone.
    if (_cloudSpawner) _cloudSpawner->Activate();
}

} // namespace barnlark
