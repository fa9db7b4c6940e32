#pragma once
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"

#include <vector>

namespace barnlark {

// Keeps a stream of clouds drifting across the sky from right to left. New clouds appear at the
// spawner's position; copies of the cloud template are made once and reused.
class CloudSpawner : public engine::Component {
public:
    static void Describe(engine::FieldSet<CloudSpawner>& f);

    // Far more clouds than the sky has room for.
    static constexpr int kMaxClouds = 64;

    const engine::Template* cloud1 = nullptr; // a sprite object
    bool active = true;                       // starts by itself when the scene starts
    int poolSize = 0;                         // the most clouds in the sky at once
    float spawnIntervalInSeconds = 1;
    float maxCloudSpeed = 1; // world units per second of a cloud of scale 1
    float maxYDeviation = 0; // the largest height above the spawner at which a cloud appears
    float minScale = 1, maxScale = 1;
    int initialNumberOfClouds = 0;
    std::vector<engine::SceneObject*> cloudPool;    // in order of creation
    std::vector<engine::SceneObject*> activeClouds; // in order of appearance

    void Activate();
    void InitClouds();
    void SpawnCloud(engine::Vec3 positionOffset);

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void InitCloudpools();
    engine::Sequence SpawnClouds();
    float ScreenLeftX() const;
};

} // namespace barnlark
