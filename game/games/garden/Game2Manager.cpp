#include "games/garden/Game2Manager.h"

#include "audio/AudioManager.h"
#include "audio/ColorAudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/ListHelper.h"
#include "framework/MotionHelper.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"

#include <array>

namespace barnlark {

namespace {
// The one object that holds the garden: its children are beds, each bed's children are the spots.
constexpr const char* kFlowersTag = "flowers";

engine::Sprite* SpriteOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::Sprite>() : nullptr;
}

const engine::Picture* PictureAt(const std::vector<const engine::Picture*>& pictures, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return nullptr;
    return pictures[static_cast<std::size_t>(index)];
}
} // namespace

void Game2Manager::Describe(engine::FieldSet<Game2Manager>& f) {
    DescribeBase(f);
    f.Field("flowerSprites", &Game2Manager::flowerSprites);
    f.Field("balloonNotifierSprites", &Game2Manager::balloonNotifierSprites);
    f.Field("notification", &Game2Manager::notification);
    f.Field("bean", &Game2Manager::bean);
    f.Field("balloonSpawner", &Game2Manager::balloonSpawner);
    f.Field("colorNotifierDelay", &Game2Manager::colorNotifierDelay);
    f.Field("colorNotifierTime", &Game2Manager::colorNotifierTime);
    f.Field("colorTime", &Game2Manager::colorTime);
    f.Uses(kSceneSounds, kSounds);
    f.Needs(kColourVoices);
}

int Game2Manager::ChooseColorAfter(int previous, engine::Random& random) {
    std::array<int, kRequestColorCount> colors{};
    int count = 0;
    for (int c = 0; c < kRequestColorCount; ++c)
        if (c != previous) colors[static_cast<std::size_t>(count++)] = c;
    return colors[static_cast<std::size_t>(random.Range(0, count))];
}

engine::Vec3 Game2Manager::BeanSideOffset(engine::Vec3 spot, engine::Vec3 balloonPosition) {
    return {spot.x < balloonPosition.x ? kBeanSideOffset : -kBeanSideOffset, 0, 0};
}

void Game2Manager::OnCreate() {
    GameManagerBase::OnCreate();
    // Short lists still play (a missing picture draws nothing), but the author should hear of it.
    if (flowerSprites.size() < kRequestColorCount || balloonNotifierSprites.size() < kRequestColorCount)
        engine::LogWarning("%s: Game2Manager needs a flower and a sign balloon for each of colours 0 to 8",
                           gameObject().Path().c_str());
    if (notification) {
        notification->SetActive(false);
        _frameSprite = SpriteOf(notification);
        _balloonSprite = SpriteOf(notification->Child(0));
    }
    InitFlowers();
    InitBeans();
    if (balloonSpawner) {
        balloonSpawner->Initialize();
        balloonSpawner->OnBalloonPopped.Subscribe(
            [this](int color, engine::Vec3 position) { BalloonPopped(color, position); });
    }
    _colorAudioManager = scene().FindFirst<ColorAudioManager>();
}

void Game2Manager::OnStart() {
    StartSequence(GameLoop());
}

void Game2Manager::InitFlowers() {
    std::vector<engine::SceneObject*> garden;
    scene().FindObjectsWithTag(kFlowersTag, garden);
    if (garden.size() != 1)
        engine::LogWarning("%s: Game2Manager expects one object tagged \"%s\", found %zu",
                           gameObject().Path().c_str(), kFlowersTag, garden.size());
    std::vector<engine::SceneObject*> spots;
    if (!garden.empty())
        for (engine::SceneObject* bed : garden.front()->children())
            for (engine::SceneObject* spot : bed->children()) {
                spot->SetActive(false);
                spots.push_back(spot);
            }
    _flowers = ListHelper::ShuffleList(spots, static_cast<int>(spots.size()), engine().random());
}

void Game2Manager::InitBeans() {
    _beans.clear();
    if (!bean) return;
    _beans.reserve(kBeanCount);
    for (int i = 0; i < kBeanCount; ++i) {
        engine::SceneObject* copy = scene().Instantiate(*bean);
        if (!copy) return;
        copy->SetActive(false);
        _beans.push_back(copy);
    }
}

engine::SceneObject* Game2Manager::TakeBean() const {
    for (engine::SceneObject* b : _beans)
        if (!b->activeSelf()) return b;
    return nullptr;
}

void Game2Manager::TintNotifier(float alpha) {
    if (_frameSprite) _frameSprite->tint = {1, 1, 1, alpha};
    if (_balloonSprite) _balloonSprite->tint = {1, 1, 1, alpha};
}

engine::Sequence Game2Manager::GameLoop() {
    // The balloons rise all through the game, not only at its end.
    engine::SequenceHandle balloons;
    if (balloonSpawner) balloons = StartSequence(balloonSpawner->SpawnBalloons());
    co_await ChooseNewColor();
    // No more releases; balloons already in the air rise on and can still be popped.
    StopSequence(balloons);
    co_await FinishGame({.applause = Ending::Applause::MidPause});
}

engine::Sequence Game2Manager::ChooseNewColor() {
    co_await engine::WaitSeconds(colorNotifierDelay);
    for (;;) {
        // The game is over once a turn begins with every spot claimed.
        if (_flowerIndex >= static_cast<int>(_flowers.size())) {
            co_await engine::NextFrame();
            co_return;
        }
        // From here to the same step of the next turn this colour is the one that plants.
        _colorIndex = ChooseColorAfter(_colorIndex, engine().random());
        _colorAsked = true;
        if (notification) notification->SetActive(true);
        if (_frameSprite) _frameSprite->tint = {1, 1, 1, 1};
        if (_balloonSprite) {
            _balloonSprite->picture = PictureAt(balloonNotifierSprites, _colorIndex);
            _balloonSprite->tint = {1, 1, 1, 1};
        }
        if (audioManager) audioManager->Play(kSounds("bell"));
        if (_colorAudioManager) _colorAudioManager->PlayColorByIndex(_colorIndex);
        // A balloon of the colour comes up soon, so that every request can be answered.
        if (balloonSpawner) balloonSpawner->AskForColor(_colorIndex, kAskedBalloonWithin);
        co_await engine::WaitSeconds(colorNotifierTime);

        // Twenty steps of 0.05, from opaque to nearly clear; then clear. It stays active.
        for (float alpha = 1; alpha >= 0; alpha -= kFadeStep) {
            TintNotifier(alpha);
            co_await engine::WaitSeconds(kStepWait);
        }
        TintNotifier(0);
        co_await engine::WaitSeconds(colorTime);
    }
}

void Game2Manager::BalloonPopped(int balloonColor, engine::Vec3 balloonPosition) {
    if (!_colorAsked || balloonColor != _colorIndex || _flowerIndex >= static_cast<int>(_flowers.size()))
        return;
    engine::SceneObject* b = TakeBean();
    // Every bean in the air: this pop plants nothing and claims no spot.
    if (!b) return;
    b->SetWorldPosition(balloonPosition);
    b->SetActive(true);
    engine::SceneObject* spot = _flowers[static_cast<std::size_t>(_flowerIndex)];
    ++_flowerIndex;
    StartSequence(DropBean(b, balloonColor, balloonPosition, spot));
}

engine::Sequence Game2Manager::DropBean(engine::SceneObject* b, int balloonColor,
                                        engine::Vec3 balloonPosition, engine::SceneObject* flower) {
    if (audioManager) audioManager->Play(kSounds("springy"));
    const engine::Vec3 end = flower->WorldPosition();
    const engine::Vec3 beside = end + BeanSideOffset(end, balloonPosition);
    if (motionHelper)
        co_await motionHelper->ArcGameObjectTowardsTarget(b, beside, kFirstHopAmplitude, kFirstHopTime);
    else
        b->SetWorldPosition(beside);
    if (audioManager) audioManager->Play(kSounds("plop"));
    if (motionHelper)
        co_await motionHelper->ArcGameObjectTowardsTarget(b, end, kSecondHopAmplitude, kSecondHopTime);
    else
        b->SetWorldPosition(end);
    if (audioManager) audioManager->Play(kSounds("plop"));
    // Back into the pool.
    b->SetActive(false);
    co_await SpawnFlower(balloonColor, flower);
}

engine::Sequence Game2Manager::SpawnFlower(int spriteIndex, engine::SceneObject* flower) {
    engine::Sprite* sprite = SpriteOf(flower);
    if (sprite) sprite->picture = PictureAt(flowerSprites, spriteIndex);
    flower->SetActive(true);
    // Measured at the spot's authored scale, before the growth changes it.
    const float y0 = flower->localPosition.y;
    const float h = sprite ? sprite->WorldBounds().Size().y : 0;
    const float startY = y0 - kFlowerSink * h;
    const float rise = y0 - startY;
    flower->localPosition = {flower->localPosition.x, startY, 0};
    flower->localScale = {0, 0, 0};
    if (audioManager) audioManager->Play(kSounds("grow"));
    float scale = 0;
    // Thirty-one steps in single precision: the flower ends at scale 1.55, half a rise above its spot.
    while (flower->localScale.x < kFlowerGrowthLimit) {
        scale += kFlowerGrowthStep;
        flower->localScale = {scale, scale, 0};
        flower->localPosition = {flower->localPosition.x, startY + scale * rise, 0};
        co_await engine::WaitSeconds(kStepWait);
    }
}

} // namespace barnlark
