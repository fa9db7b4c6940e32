#pragma once
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class MotionHelper;

// Releases pooled balloons of random colours from its own height; each rises at constant speed to
// `endY`, above the view, and waits there until it is released again. Pops are forwarded through
// OnBalloonPopped, which Game 2 and Game 4 use as input.
class BalloonSpawner : public engine::Component {
public:
    static void Describe(engine::FieldSet<BalloonSpawner>& f);

    const engine::Template* balloon = nullptr; // carries a Balloon, a sprite, a collider, an animator
    int poolSize = 0;
    float spawnIntervalInSeconds = 1;
    int totalBalloons = 0; // per celebration; 0 releases until the owner stops the sequence
    float balloonFloatDuration = 6;
    float minX = -8;
    float maxX = 8;
    float endY = 7;
    float balloonWidth = 1.5f; // least distance between two releases in a row

    engine::Event<int, engine::Vec3> OnBalloonPopped;

    // Makes the pool; the game manager calls it once from its creation step.
    void Initialize();
    // Colours 0 to 8 of `colors`, in that order, become the colours that releases draw from.
    void SetAvailableColors(const std::vector<int>& colors);
    // A balloon of that colour is wanted within `seconds` from now (a colour the child is asked for):
    // the releases stay random, but if none of them has it by the last release before the time is up,
    // that one takes it. A new request replaces the one before.
    void AskForColor(int colorIndex, float seconds);
    // The release sequence: `totalBalloons` releases, one every `spawnIntervalInSeconds`.
    engine::Sequence SpawnBalloons();

    const std::vector<engine::SceneObject*>& balloonPool() const { return _balloonPool; }
    const std::vector<int>& availableColors() const { return _availableColors; }

protected:
    void OnCreate() override;

private:
    void SpawnBalloon();
    engine::SceneObject* GetInactiveBalloon() const;
    void BalloonPopped(int colorIndex, engine::Vec3 position);

    std::vector<engine::SceneObject*> _balloonPool;
    MotionHelper* _motionHelper = nullptr;
    float _previousSpawnX = 0;
    std::vector<int> _availableColors{0, 1, 2, 3, 4, 5, 6, 7, 8};
    int _askedColor = -1;
    double _askedUntil = 0;
    bool _initialized = false;
};

} // namespace barnlark
