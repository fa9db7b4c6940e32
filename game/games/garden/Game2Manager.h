#pragma once
// Game 2, balloons, beans and flowers. Balloons of every colour rise over a garden all through the
// game. Every few seconds the notifier shows a balloon of one colour while a bell rings and a voice
// names the colour. A popped balloon of that colour throws a bean in two hops onto the next free spot
// of the garden, and a flower of that colour grows there; other balloons just burst. When every spot
// holds a flower the balloons stop, applause, the music and the screen fade, and back to "World".
//
// The beans are a pool of copies made in the creation step; the spots are the garden's own objects,
// each used once, in an order shuffled for every visit.
#include "framework/GameManagerBase.h"

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Sequence.h"

#include <vector>

namespace engine {
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class BalloonSpawner;
class ColorAudioManager;

class Game2Manager : public GameManagerBase {
public:
    static constexpr int kBeanCount = 20;
    // Colours 0 to 8 can be asked for: the balloons' colours. Brown (9) has no balloon.
    static constexpr int kRequestColorCount = 9;
    // A balloon of the colour asked for is released within this many seconds of the request; it is in
    // view, to be popped, about a second and a half later.
    static constexpr float kAskedBalloonWithin = 2;
    // The two hops of a bean: first beside the spot, then onto it.
    static constexpr float kBeanSideOffset = 0.5f;
    static constexpr float kFirstHopAmplitude = 3;
    static constexpr float kFirstHopTime = 1;
    static constexpr float kSecondHopAmplitude = 1;
    static constexpr float kSecondHopTime = 0.5f;
    // A growing flower starts this share of its height below its spot and ends at this scale.
    static constexpr float kFlowerSink = 0.33f;
    static constexpr float kFlowerGrowthLimit = 1.5f;
    static constexpr float kFlowerGrowthStep = 0.05f;
    // Steps of the notifier's fade and of a flower's growth; in practice one frame each.
    static constexpr float kStepWait = 0.01f;
    static constexpr float kFadeStep = 0.05f;

    // Indexed by colour index; entries 0 to 8 are needed.
    std::vector<const engine::Picture*> flowerSprites;
    std::vector<const engine::Picture*> balloonNotifierSprites;
    // A sprite (the frame) whose child 0 carries a second sprite (the balloon picture).
    engine::SceneObject* notification = nullptr;
    const engine::Template* bean = nullptr;
    BalloonSpawner* balloonSpawner = nullptr;
    // Seconds: before the first request; the notifier fully shown; after its fade until the next one.
    float colorNotifierDelay = 0;
    float colorNotifierTime = 0;
    float colorTime = 0;

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"applause", "bell", "grow", "plop", "springy"};

    static void Describe(engine::FieldSet<Game2Manager>& f);

    // The colour of the next request: any of colours 0 to 8 but `previous`, drawn uniformly.
    static int ChooseColorAfter(int previous, engine::Random& random);
    // The side from which a bean comes down onto its spot: beside the spot, on the balloon's side;
    // left of it when the balloon was straight above.
    static engine::Vec3 BeanSideOffset(engine::Vec3 spot, engine::Vec3 balloonPosition);

    // The handler of every burst balloon: a balloon of the asked colour sends a bean to the next spot.
    void BalloonPopped(int balloonColor, engine::Vec3 balloonPosition);

    int flowerIndex() const { return _flowerIndex; }
    int colorIndex() const { return _colorIndex; }
    const std::vector<engine::SceneObject*>& flowers() const { return _flowers; }
    const std::vector<engine::SceneObject*>& beans() const { return _beans; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void InitFlowers();
    void InitBeans();
    void TintNotifier(float alpha);
    engine::SceneObject* TakeBean() const;

    engine::Sequence GameLoop();
    engine::Sequence ChooseNewColor();
    engine::Sequence DropBean(engine::SceneObject* b, int balloonColor, engine::Vec3 balloonPosition,
                              engine::SceneObject* flower);
    engine::Sequence SpawnFlower(int spriteIndex, engine::SceneObject* flower);

    int _flowerIndex = 0;
    int _colorIndex = 0;
    // Red, the colour the game starts from, is no request: until the first bell nothing plants.
    bool _colorAsked = false;
    std::vector<engine::SceneObject*> _flowers;
    std::vector<engine::SceneObject*> _beans;
    engine::Sprite* _frameSprite = nullptr;
    engine::Sprite* _balloonSprite = nullptr;
    ColorAudioManager* _colorAudioManager = nullptr;
};

} // namespace barnlark
