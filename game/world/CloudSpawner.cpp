/*
 * Fills a pool with hidden clouds at creation, brings them out at the start and then at an
 * interval, and moves those in the sky until they have passed the left edge, where they are hidden
 * for reuse. A cloud's own active flag marks it as free or taken, while activeClouds lists the
 * ones to move; SpawnCloud and Update change both together. The pool must be filled before
 * Activate, or there is nothing to bring out.
 */
#include "world/CloudSpawner.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <cmath>

namespace barnlark {

void CloudSpawner::Describe(engine::FieldSet<CloudSpawner>& f) {
    f.Field("cloud", &CloudSpawner::cloud1);
    f.Field("active", &CloudSpawner::active);
    f.Field("poolSize", &CloudSpawner::poolSize, engine::Count{0, kMaxClouds});
    f.Field("spawnIntervalInSeconds", &CloudSpawner::spawnIntervalInSeconds);
    f.Field("maxCloudSpeed", &CloudSpawner::maxCloudSpeed);
    f.Field("maxYDeviation", &CloudSpawner::maxYDeviation);
    f.Field("minScale", &CloudSpawner::minScale);
    f.Field("maxScale", &CloudSpawner::maxScale);
    f.Field("initialNumberOfClouds", &CloudSpawner::initialNumberOfClouds, engine::Count{0, kMaxClouds});
}

void CloudSpawner::OnCreate() {
    InitCloudpools();
}

void CloudSpawner::InitCloudpools() {
    if (!cloud1) return;
    // A negative poolSize counts as 0 here, since the cast would turn it into a huge unsigned
    // number; the loop below then makes no copies either.
    cloudPool.reserve(cloudPool.size() + static_cast<std::size_t>(poolSize > 0 ? poolSize : 0));
    // The copies live beside the spawner, so that they share its space.
    engine::SceneObject* parent = gameObject().parent();
    for (int i = 0; i < poolSize; ++i) {
        engine::SceneObject* cloud = scene().Instantiate(*cloud1, parent);
        if (!cloud) return;
        cloud->SetActive(false);
        cloudPool.push_back(cloud);
    }
    // Room for the whole pool at once, so that the list need not grow while clouds are being
    // spawned.
    activeClouds.reserve(cloudPool.size());
}

void CloudSpawner::OnStart() {
    // With active false the stream waits until Activate is called from elsewhere.
    if (active) Activate();
}

void CloudSpawner::Activate() {
    active = true;
    InitClouds();
    StartSequence(SpawnClouds());
}

float CloudSpawner::ScreenLeftX() const {
    return engine().mainCamera().ScreenToWorldPoint({0, 0}).x;
}

void CloudSpawner::InitClouds() {
    // The first clouds are spread between the spawner and the left edge of the screen.
    float left = ScreenLeftX();
    float here = gameObject().WorldPosition().x;
    for (int i = 0; i < initialNumberOfClouds; ++i) {
        // The offset is taken to the left: with the spawner at x 8 and the screen's edge at -6, r
        // lies between 0 and 14 and the cloud starts between 8 and -6.
        float r = engine().random().Range(0.f, here - left);
        SpawnCloud({-r, 0, 0});
    }
}

engine::Sequence CloudSpawner::SpawnClouds() {
    for (;;) {
        // The first cloud comes before the first wait. When the pool has none free, this turn
        // passes without a cloud and the next try follows after the interval.
        SpawnCloud({0, 0, 0});
        co_await engine::WaitSeconds(spawnIntervalInSeconds);
    }
}

void CloudSpawner::SpawnCloud(engine::Vec3 positionOffset) {
    engine::SceneObject* cloud = nullptr;
    for (engine::SceneObject* c : cloudPool)
        if (!c->activeSelf() && !c->IsDestroyed()) {
            cloud = c;
            break;
        }
    if (!cloud) return; // every cloud is in the sky
    engine::Random& random = engine().random();
    engine::Vec3 at =
        gameObject().WorldPosition() + positionOffset + engine::Vec3{0, random.Range(0.f, maxYDeviation), 0};
    // Place and scale are set while the cloud is still hidden, so it does not show where it was
    // last retired.
    cloud->SetWorldPosition(at);
    float s = random.Range(minScale, maxScale);
    cloud->localScale = {s, s, 0};
    cloud->SetActive(true);
    activeClouds.push_back(cloud);
}

void CloudSpawner::Update() {
    // Clouds drift against the spawner's own right, so turning the spawner tilts their path: at 0
    // degrees they go left, at 90 degrees down.
    float angle = gameObject().WorldRotation() * 3.14159265f / 180.f;
    engine::Vec3 right{std::cos(angle), std::sin(angle), 0};
    float dt = engine().time().delta;
    float left = ScreenLeftX();
    // Every cloud moves in every frame; a retired one leaves the list without the next one being skipped.
    for (std::size_t i = 0; i < activeClouds.size();) {
        engine::SceneObject* cloud = activeClouds[i];
        // Scale also sets the pace, so larger clouds drift faster: speed 2, scale 0.5 and a frame
        // of 0.02 seconds give a step of 0.02 units.
        cloud->SetWorldPosition(cloud->WorldPosition() - right * (maxCloudSpeed * cloud->localScale.x * dt));
        float width = 0;
        // A size set on the sprite wins over the picture's; with neither, the width stays 0.
        if (auto* sprite = cloud->GetComponent<engine::Sprite>())
            width = sprite->size.x != 0 || sprite->size.y != 0
                        ? sprite->size.x
                        : (sprite->picture ? sprite->picture->size.x : 0);
        // With the edge at -6 and a width of 2, a cloud retires once its x is below -8.
        if (left > cloud->WorldPosition().x + width) {
            cloud->SetActive(false);
            activeClouds.erase(activeClouds.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

} // namespace barnlark
