#pragma once
// The three containers of Game 4. Before a level they wait above the view with the level's picture and
// icons; they fall into place one after another after a whistle, each with a thud and a puff of dust on
// both sides; their icons appear in a puff; and when the level is done three chains come down, overshoot
// a little, hook on and hoist the containers back up. The manager on the same object calls every
// operation; the containers do nothing on their own.
//
// Children of every container, by index:
//   0 the puff shown when the icon appears (an Explosion)
//   1 the icon, with the DropTarget that the items of this container are given
//   2 the chains: every child of it is one chain link with a sprite
//   3 the shadow
//   4 the left and 5 the right impact effect, each an Animator with a state "impact" that the boolean
//     "impact" starts; the state plays to its end and goes back by itself.
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

namespace barnlark {

class AudioManager;
class MotionHelper;

class Containers : public engine::Component {
public:
    static constexpr int kCount = 3;
    // How long the whistle swells, how long after its start the first container falls, the time
    // between two falls and the length of one fall.
    static constexpr float kWhistleFadeIn = 1;
    static constexpr float kFirstFallDelay = 2;
    static constexpr float kFallInterval = 1;
    static constexpr float kFallTime = 0.1f;
    // Between two icons.
    static constexpr float kIconDelay = 0.3f;
    // The chains hang this far above their hooks after the landing, and dip this far below them
    // before they hook on.
    static constexpr float kChainHangHeight = 1.5f;
    static constexpr float kChainOvershoot = 0.2f;
    static constexpr float kChainLowerTime = 2;
    static constexpr float kChainHookPause = 0.3f;
    static constexpr float kChainHookTime = 0.5f;
    static constexpr float kHoistTime = 2;

    engine::SceneObject* _container1 = nullptr;
    engine::SceneObject* _container2 = nullptr;
    engine::SceneObject* _container3 = nullptr;
    // Container pictures, chosen by a level's containerSpriteIndex.
    std::vector<const engine::Picture*> _containerSprites;
    // A chain link hanging loose, and carrying a container.
    const engine::Picture* _chainSprite = nullptr;
    const engine::Picture* _chainHoistSprite = nullptr;
    // One icon per item kind, 0 to 8.
    std::vector<const engine::Picture*> _icons;
    // The height of a container out of view.
    float _startY = 0;

    // Takes the containers' places in the scene as their resting places and finds its helpers.
    void Init();
    // Lifts the containers out of view and gives them the level's picture and icons; icons, puffs,
    // shadows and chains are hidden, the chains show the loose picture.
    void Reset(const std::array<int, kCount>& iconIndexes, int containerSpriteIndex);
    engine::Sequence Drop();
    engine::Sequence ShowIcons();
    engine::Sequence Hoist();

    engine::SceneObject* container(int k) const; // k = 0, 1, 2
    engine::SceneObject* chains(int k) const;
    engine::Vec3 restingPosition(int k) const { return _restingPositions[static_cast<std::size_t>(k)]; }
    engine::Vec3 chainHoistPosition(int k) const { return _chainHoistPositions[static_cast<std::size_t>(k)]; }

    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"air", "bombwhistle", "machine", "thud"};
    static constexpr engine::NameTable kBoolParams{"impact"};

    static void Describe(engine::FieldSet<Containers>& f);

private:
    engine::Sequence ShowContainerIcon(engine::SceneObject* container);
    void ContainerLanded(int k);
    static void PlayImpact(engine::Animator* impact);
    static void ActivateChild(engine::SceneObject* container, std::size_t child, bool activate);
    void ActivateShadow(engine::SceneObject* container, bool activate);
    void SetChainSprites(engine::SceneObject* chains, bool hoist);
    void SetChains();

    std::array<engine::SceneObject*, kCount> _chains{};
    std::array<engine::Animator*, kCount> _impactRight{};
    std::array<engine::Animator*, kCount> _impactLeft{};
    std::array<engine::Vec3, kCount> _restingPositions{};
    std::array<engine::Vec3, kCount> _chainHoistPositions{};
    AudioManager* _audioManager = nullptr;
    MotionHelper* _motionHelper = nullptr;
};

} // namespace barnlark
