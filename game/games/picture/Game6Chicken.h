#pragma once
// The chicken of the farm picture: when she appears she clucks and walks off to the left, out of the
// picture, and from then on paces across the farm and back, ten seconds each way. Her picture looks
// left; it is mirrored while she walks right.
#include "audio/SoundNames.h"
#include "framework/CameraManager.h"

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

namespace engine {
class Animator;
class Sprite;
} // namespace engine

namespace barnlark {

class MotionHelper;

class Game6Chicken : public engine::Component {
public:
    // Beyond the widest view on either side by more than her half-width (0.7), where she turns.
    static constexpr float kWalkX = CameraManager::kWidestHalfWidth + 0.9f;
    static constexpr float kFirstWalk = 4;
    static constexpr float kPaceWalk = 10;

    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"chicken-clucking"};
    static constexpr engine::NameTable kBoolParams{"isWalking"};

    static void Describe(engine::FieldSet<Game6Chicken>& f) {
        f.Uses(kSceneSounds, kSounds);
        f.Uses(engine::kBoolParameters, kBoolParams);
    }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Sequence Pace();

    MotionHelper* _motionHelper = nullptr;
    engine::Sprite* _sprite = nullptr;
    engine::Animator* _animator = nullptr;
};

} // namespace barnlark
