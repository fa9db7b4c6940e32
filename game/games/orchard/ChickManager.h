#pragma once
// The chicks that hatch from the walking chicken's eggs, one per colour. A hatched chick appears where
// its egg lay, flies to the middle of the sky box above the chicken and then drifts there endlessly;
// every three seconds all chicks turn to new directions at once, each its own. At the end of the game
// all of them fly up and away.
//
// `_chicksContainer` holds nine chicks in colour order, each with an animator (integer "chickIdle"
// for the look, boolean "fly").
//
// Content:
//   { "type": "ChickManager", "chicksContainer": "@chicks" }
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <array>

namespace engine {
class SceneObject;
}

namespace barnlark {

class MotionHelper;

class ChickManager : public engine::Component {
public:
    static constexpr int kChickCount = 9;
    // The box in which the chicks drift, in world units.
    static constexpr float _minX = -9;
    static constexpr float _maxX = -1;
    static constexpr float _minY = -1.5f;
    static constexpr float _maxY = 4;
    static constexpr float kDriftSpeed = 0.5f;
    static constexpr float kToMiddleSeconds = 3;
    static constexpr float kTurnSeconds = 3;
    static constexpr float kFlyAwaySeconds = 6;
    static constexpr float kFlyAwayY = 8;

    engine::SceneObject* _chicksContainer = nullptr;

    void InitChicks();
    // Shows the chick of that colour at `position` and sends it on its flight.
    engine::Sequence ActivateChick(int colorIndex, engine::Vec3 position);
    void StartRandomFlight(int colorIndex, engine::SceneObject* chick);
    void FlyAway();

    const std::array<engine::Vec3, kChickCount>& randomDestinations() const { return _randomDestinations; }
    bool IsFlying(int colorIndex) const;

    // The names it sets on its controllers (see engine/Names.h).
    static constexpr engine::NameTable kBoolParams{"fly"};
    static constexpr engine::NameTable kIntParams{"chickIdle"};

    static void Describe(engine::FieldSet<ChickManager>& f);

protected:
    void OnCreate() override;

private:
    engine::Sequence FlyRandom(int colorIndex, engine::SceneObject* chick);
    engine::Sequence GenerateRandomDestinations();

    MotionHelper* _motionHelper = nullptr;
    std::array<engine::SequenceHandle, kChickCount> _flightRoutines{};
    std::array<engine::Vec3, kChickCount> _randomDestinations{};
    engine::SequenceHandle _generateRandomDestinations;
};

} // namespace barnlark
