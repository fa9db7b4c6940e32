/*
 * Runs the egg game level by level. OnCreate draws the colours of the whole visit and makes nests,
 * explosions, eggs and hens ahead of play; OnStart then starts GameLoop, which awaits each stage
 * in turn: nests fall, hens lay, chicks fly off, nests burst. The stages share _levelIndex,
 * through which they read the level's colours, so it is set before any of them runs. Eggs join
 * _eggs as their hen sets off and stay there until the next level; the wait between hens polls the
 * dropped flag that Egg sets on itself.
 */
#include "games/eggs/GameManager.h"

#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/ListHelper.h"
#include "framework/MotionHelper.h"
#include "games/eggs/Egg.h"
#include "games/eggs/Game1Audio.h"
#include "games/eggs/Nest.h"
#include "games/eggs/NestTarget.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <numeric>

namespace barnlark {

namespace {
constexpr int kColorCount = 10;
// Must be at least kLevelCount times kNestCount, since GenerateRandomConfig gives each nest of
// each level its own entry of the pool, and at most kColorCount, since the colours are drawn
// without repeats.
constexpr int kColorsPerGame = 9;
// Where the chicks fly: a whole x from -11 (included) to 10 (excluded), at the authored height above
// the view.
constexpr int kFlightMinX = -11;
constexpr int kFlightMaxX = 10;
// A walker counts as arrived below this squared distance.
constexpr float kArrived = 1e-10f;
// Chickens on screen at once: the next hen sets off only once the one before has walked off.
constexpr std::size_t kChickenPool = 1;

// Accepts null and passes it on, so callers need only the one check on the animator.
engine::Animator* AnimatorOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}
} // namespace

void GameManager::Describe(engine::FieldSet<GameManager>& f) {
    DescribeBase(f);
    f.Field("nest", &GameManager::nest);
    f.Field("chickenSpawnpoint", &GameManager::chickenSpawnpoint);
    f.Field("chicken", &GameManager::chicken);
    f.Field("egg", &GameManager::egg);
    f.Field("explosion", &GameManager::explosion);
    f.Field("helpingHand", &GameManager::helpingHand);
    f.Field("helpingHandOffset", &GameManager::helpingHandOffset);
    f.List("nestTargets", {&GameManager::nestTarget1, &GameManager::nestTarget2, &GameManager::nestTarget3});
    f.Field("balloonSpawner", &GameManager::balloonSpawner);
    f.Field("gameSpeedMultiplier", &GameManager::gameSpeedMultiplier);
    f.Field("nestDropTime", &GameManager::nestDropTime);
    f.Field("nestDropAcceleration", &GameManager::nestDropAcceleration);
    f.Field("nestDropDelay", &GameManager::nestDropDelay);
    f.Field("delayBeforeFlying", &GameManager::delayBeforeFlying);
    f.Field("minXEggLayPosition", &GameManager::minXEggLayPosition);
    f.Field("maxXEggLayPosition", &GameManager::maxXEggLayPosition);
    f.Field("chickenEndXPosition", &GameManager::chickenEndXPosition);
    f.Field("chickenSpeed", &GameManager::chickenSpeed);
    f.Field("eggOffset", &GameManager::eggOffset);
    f.Field("chickFlightTime", &GameManager::chickFlightTime);
    f.Field("chickFlightY", &GameManager::chickFlightY);
    f.Uses(kSceneSounds, kSounds);
    f.Uses(engine::kBoolParameters, kBoolParams);
}

void GameManager::OnCreate() {
    GameManagerBase::OnCreate();
    // Comes before InitEggs, which counts the eggs of all levels to size its pool.
    _gameConfig = GenerateRandomConfig();
    InitNests();
    InitExplosions();
    InitEggs();
    InitChickens();
    if (helpingHand) helpingHand->SetActive(false);
    _game1Audio = scene().FindFirst<Game1Audio>();
    _eggs.reserve(static_cast<std::size_t>(kColorsPerGame));
    _flyingChicks.reserve(static_cast<std::size_t>(kColorsPerGame));
    if (balloonSpawner) balloonSpawner->Initialize();
}

void GameManager::OnStart() {
    StartSequence(GameLoop());
}

GameConfig GameManager::GenerateRandomConfig() {
    engine::Random& random = engine().random();
    std::vector<int> colors(kColorCount);
    std::iota(colors.begin(), colors.end(), 0);
    // Nine of the ten colours, all different: one is left out of every game.
    const std::vector<int> pool = ListHelper::ShuffleList(colors, kColorsPerGame, random);
    GameConfig config;
    for (int level = 0; level < kLevelCount; ++level) {
        Level l;
        // Each level takes the next slice of the pool. With three nests, nest 2 of level 1 gets
        // entry 1 * 3 + 2 = 5, so no colour comes back in a later level.
        for (int k = 0; k < kNestCount; ++k)
            l.nestColors[static_cast<std::size_t>(k)] =
                pool[static_cast<std::size_t>(level) * kNestCount + static_cast<std::size_t>(k)];
        // The nest colours are repeated whole before shuffling, so every nest gets the same number
        // of eggs. With two eggs per colour and nests 4, 0, 7 the list is 4, 0, 7, 4, 0, 7 before
        // its order is mixed.
        std::vector<int> eggs;
        for (int repeat = 0; repeat < kEggsPerColor; ++repeat)
            eggs.insert(eggs.end(), l.nestColors.begin(), l.nestColors.end());
        l.eggColorIndexes = ListHelper::ShuffleList(eggs, static_cast<int>(eggs.size()), random);
        config.levels.push_back(std::move(l));
    }
    return config;
}

void GameManager::InitNests() {
    if (!nest) return;
    for (auto& n : _nests)
        n = scene().Instantiate(*nest);
}

// Nests count from 0 while the target fields count from 1. Any k other than 0 or 1 gives the third
// target, so callers keep k below kNestCount.
engine::SceneObject* GameManager::NestTargetAt(int k) const {
    switch (k) {
    case 0: return nestTarget1;
    case 1: return nestTarget2;
    default: return nestTarget3;
    }
}

void GameManager::InitExplosions() {
    if (!explosion) return;
    for (int k = 0; k < kNestCount; ++k) {
        engine::SceneObject* copy = scene().Instantiate(*explosion);
        _explosions[static_cast<std::size_t>(k)] = copy;
        // The explosion waits where its nest will come to rest, so ExplodeNests has only to switch
        // its animation on.
        if (copy && NestTargetAt(k)) copy->SetWorldPosition(NestTargetAt(k)->WorldPosition());
    }
}

// One egg for every laying in all levels together, because an egg destroys itself once it has
// hatched and cannot be used again.
void GameManager::InitEggs() {
    if (!egg) return;
    std::size_t total = 0;
    for (const Level& l : _gameConfig.levels)
        total += l.eggColorIndexes.size();
    _eggPool.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        engine::SceneObject* copy = scene().Instantiate(*egg);
        Egg* e = copy ? copy->GetComponent<Egg>() : nullptr;
        if (!e) continue;
        copy->SetActive(false);
        _eggPool.push_back(e);
    }
}

void GameManager::InitChickens() {
    if (!chicken) return;
    _chickenPool.reserve(kChickenPool);
    for (std::size_t i = 0; i < kChickenPool; ++i) {
        if (engine::SceneObject* copy = scene().Instantiate(*chicken)) {
            copy->SetActive(false);
            _chickenPool.push_back(copy);
        }
    }
}

// A hen is free while she is inactive; SpawnChicken gives her back by deactivating her at the end
// of her walk. Returns null only when a hen has to be made and cannot be.
engine::SceneObject* GameManager::TakeChicken() {
    for (engine::SceneObject* c : _chickenPool)
        if (!c->activeSelf()) return c;
    // More chickens at once than foreseen: one more joins the pool.
    if (!chicken) return nullptr;
    engine::SceneObject* copy = scene().Instantiate(*chicken);
    if (copy) _chickenPool.push_back(copy);
    return copy;
}

// Hands the pool out front to back and never rewinds, so _nextEgg carries on across levels. Past
// the end of the pool a new egg is made, inactive like the pooled ones; null means there is no
// template or no Egg on the copy.
Egg* GameManager::TakeEgg() {
    if (_nextEgg < _eggPool.size()) return _eggPool[_nextEgg++];
    if (!egg) return nullptr;
    engine::SceneObject* copy = scene().Instantiate(*egg);
    Egg* e = copy ? copy->GetComponent<Egg>() : nullptr;
    if (e) copy->SetActive(false);
    return e;
}

// Puts the nests above the view and paints them for the current level. ExplodeNests also calls it,
// still with the old level's colours; GameLoop calls it again after moving _levelIndex on, so the
// new colours are in place before the next drop.
void GameManager::ResetNests() {
    engine::Camera& camera = scene().camera;
    const float top = camera.ScreenToWorldPoint({0, camera.screenSize.y}).y;
    float h = 0;
    // The first nest's back picture gives the height for all three. With the view's top at 5.4 and
    // a picture 2 high, the nests are placed at y 7.4; without a picture they sit right at the top
    // edge.
    if (_nests[0] && _nests[0]->Child(0))
        if (auto* sprite = _nests[0]->Child(0)->GetComponent<engine::Sprite>())
            h = sprite->WorldBounds().Size().y;
    const Level& level = _gameConfig.levels[static_cast<std::size_t>(_levelIndex)];
    for (int k = 0; k < kNestCount; ++k) {
        engine::SceneObject* n = _nests[static_cast<std::size_t>(k)];
        engine::SceneObject* target = NestTargetAt(k);
        if (!n) continue;
        n->SetWorldPosition({target ? target->WorldPosition().x : 0, top + h, 0});
        if (auto* component = n->GetComponent<Nest>())
            component->SetNestColor(level.nestColors[static_cast<std::size_t>(k)]);
    }
}

void GameManager::ResetNestTargets() {
    for (int k = 0; k < kNestCount; ++k)
        if (engine::SceneObject* t = NestTargetAt(k))
            if (auto* target = t->GetComponent<NestTarget>()) target->Reset();
}

// The level's colours are all different, so at most one nest matches. The third target also
// answers for a colour that none of the nests has.
engine::SceneObject* GameManager::GetNestTarget(int colorIndex) const {
    const Level& level = _gameConfig.levels[static_cast<std::size_t>(_levelIndex)];
    if (colorIndex == level.nestColors[0]) return nestTarget1;
    if (colorIndex == level.nestColors[1]) return nestTarget2;
    return nestTarget3;
}

// A factor of zero or less would stop the game for good; it counts as the normal pace.
float GameManager::SpeedFactor() const {
    // DropNests divides its times by this and WalkTo multiplies its step by it, so a multiplier of
    // 2 halves the fall and doubles the walking pace.
    return gameSpeedMultiplier > 0 ? gameSpeedMultiplier : 1.f;
}

bool GameManager::AllEggsDropped() const {
    return std::all_of(_eggs.begin(), _eggs.end(), [](const Egg* e) { return e->dropped; });
}

engine::Sequence GameManager::GameLoop() {
    for (int i = 0; i < static_cast<int>(_gameConfig.levels.size()); ++i) {
        _levelIndex = i;
        _eggs.clear();
        ResetNests();
        ResetNestTargets();
        co_await DropNests();
        // The level is done once every one of its eggs has been laid and put into its nest.
        co_await SpawnChickens();
        if (_game1Audio) _game1Audio->Play(kSounds("applause"));
        // An egg counts as dropped before its hatching starts, so the last chick may still be in
        // its shell here. This pause is what gives it time to hatch and jump before FlyAway
        // gathers the chicks.
        co_await engine::WaitSeconds(delayBeforeFlying);
        co_await FlyAway();
        co_await ExplodeNests();
    }
    // The scene's catalogue is its Game1Audio. Like every game it comes home through the dark.
    co_await FinishGame({.balloons = balloonSpawner, .music = kMusic("MainTheme")});
}

engine::Sequence GameManager::DropNests() {
    const float dropTime = nestDropTime / SpeedFactor();
    const float dropDelay = nestDropDelay / SpeedFactor();
    if (_game1Audio) StartSequence(_game1Audio->PlayNestImpacts(dropTime, dropDelay));
    for (int k = 0; k < kNestCount; ++k) {
        engine::SceneObject* n = _nests[static_cast<std::size_t>(k)];
        engine::SceneObject* target = NestTargetAt(k);
        engine::SequenceHandle drop;
        if (n && target) {
            if (motionHelper)
                drop = StartSequence(motionHelper->AccelerateGameObjectTowardsTarget(
                    n, target->WorldPosition(), dropTime, nestDropAcceleration));
            else
                n->SetWorldPosition(target->WorldPosition());
        }
        // Only the last fall is awaited. It starts last and takes as long as the others, so the
        // level goes on once all nests are down.
        if (k < kNestCount - 1)
            co_await engine::WaitSeconds(dropDelay);
        else if (drop)
            co_await engine::WaitFor(drop);
    }
}

// The wait comes before each hen, so she sets off only when all earlier eggs are in their nests.
// The first wait returns at once because _eggs is still empty, and the one after the loop covers
// the last egg.
engine::Sequence GameManager::SpawnChickens() {
    const Level& level = _gameConfig.levels[static_cast<std::size_t>(_levelIndex)];
    for (int i = 0; i < static_cast<int>(level.eggColorIndexes.size()); ++i) {
        co_await WaitForEggsToBeDropped();
        co_await SpawnChicken(i);
    }
    co_await WaitForEggsToBeDropped();
}

engine::Sequence GameManager::WaitForEggsToBeDropped() {
    if (_eggs.empty()) co_return;
    const engine::SequenceHandle tip = StartSequence(ShowTip());
    for (;;) {
        if (AllEggsDropped()) {
            // The tip can be stopped in the middle of its slide, with the hand still showing, so
            // the hand is hidden here as well.
            StopSequence(tip);
            if (helpingHand) helpingHand->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Sequence GameManager::ShowTip() {
    for (;;) {
        co_await engine::WaitSeconds(kTipWait);
        // Searched again in every round, after the wait, so the hand starts from where an egg that
        // is still undropped lies at that moment.
        auto undropped = std::find_if(_eggs.begin(), _eggs.end(), [](const Egg* e) { return !e->dropped; });
        if (undropped == _eggs.end() || !helpingHand) co_return;
        Egg* e = *undropped;
        helpingHand->SetWorldPosition(e->gameObject().WorldPosition() + helpingHandOffset);
        helpingHand->SetActive(true);
        const engine::Vec3 end =
            (e->nestTarget() ? e->nestTarget()->WorldPosition() : engine::Vec3{}) + helpingHandOffset;
        if (motionHelper)
            co_await motionHelper->MoveGameObjectTowardsTarget(helpingHand, end, kTipSlide);
        else
            helpingHand->SetWorldPosition(end);
        co_await engine::WaitSeconds(kTipRest);
        helpingHand->SetActive(false);
    }
}

// Moves by elapsed time, so the pace does not depend on the frame rate: at speed 2, factor 1 and a
// frame of 0.02 seconds the step is 0.04. The speed must be above zero for the walk to end.
engine::Sequence GameManager::WalkTo(engine::SceneObject* walker, engine::Vec3 point) {
    while ((walker->WorldPosition() - point).SqrLength() >= kArrived) {
        const float step = chickenSpeed * SpeedFactor() * engine().time().delta;
        walker->SetWorldPosition(MotionHelper::MoveTowards(walker->WorldPosition(), point, step));
        co_await engine::NextFrame();
    }
}

// The argument is the egg's place in the laying order, not a colour; the colour is read from the
// level's list when the egg appears.
engine::Sequence GameManager::SpawnChicken(int eggColorIndex) {
    const Level& level = _gameConfig.levels[static_cast<std::size_t>(_levelIndex)];
    engine::SceneObject* hen = TakeChicken();
    // Without a hen nothing is laid, and nothing is waited for.
    if (!hen) co_return;
    Egg* laid = TakeEgg();
    // Counted as not dropped from now on, so the next chicken waits for it.
    if (laid) _eggs.push_back(laid);
    const engine::Vec3 spawn = chickenSpawnpoint ? chickenSpawnpoint->WorldPosition() : engine::Vec3{};
    hen->SetWorldPosition(spawn);
    hen->SetActive(true);
    const engine::Vec3 layPoint{engine().random().Range(minXEggLayPosition, maxXEggLayPosition), spawn.y, 0};
    engine::Animator* animator = AnimatorOf(hen);
    if (animator) animator->SetBool(kBoolParams("isWalking"), true);
    if (_game1Audio) _game1Audio->Play(kSounds("chicken-clucking"));
    co_await WalkTo(hen, layPoint);

    if (animator) animator->SetBool(kBoolParams("isWalking"), false);
    // Gives the animator a frame to leave the walk before the length of its current state is read
    // below.
    co_await engine::NextFrame();
    if (_game1Audio) {
        _game1Audio->Stop(kSounds("chicken-clucking"));
        _game1Audio->Play(kSounds("chicken-laying"));
    }
    // The egg appears halfway through the laying: with a state of 1.2 seconds it shows after 0.6,
    // and the hen stays for the other 0.6. Without an animator both waits are zero.
    const float half = animator ? animator->GetCurrentStateLength() / 2 : 0;
    co_await engine::WaitSeconds(half);

    if (laid) {
        const int color = level.eggColorIndexes[static_cast<std::size_t>(eggColorIndex)];
        // There is no wait between showing the egg and giving it its nest, so it cannot be dragged
        // in between without a drop target. SetColor relies on the pictures that Egg::OnCreate has
        // gathered.
        laid->gameObject().SetWorldPosition(layPoint + eggOffset);
        laid->gameObject().SetActive(true);
        laid->SetColor(color);
        laid->SetNestTarget(GetNestTarget(color));
    }
    co_await engine::WaitSeconds(half);

    if (_game1Audio) _game1Audio->Play(kSounds("chicken-clucking"));
    if (animator) animator->SetBool(kBoolParams("isWalking"), true);
    co_await WalkTo(hen, {chickenEndXPosition, hen->WorldPosition().y, 0});
    if (_game1Audio) _game1Audio->Stop(kSounds("chicken-clucking"));
    hen->SetActive(false);
}

engine::Sequence GameManager::FlyAway() {
    _flyingChicks.clear();
    // The eggs are gone after hatching, so the chicks are found by their tag instead of through
    // _eggs.
    scene().FindObjectsWithTag("chick", _flyingChicks);
    for (engine::SceneObject* chick : _flyingChicks) {
        if (engine::Animator* animator = AnimatorOf(chick)) animator->SetBool(kBoolParams("fly"), true);
        const engine::Vec3 away{static_cast<float>(engine().random().Range(kFlightMinX, kFlightMaxX)),
                                chickFlightY, 0};
        if (motionHelper)
            StartSequence(motionHelper->MoveGameObjectTowardsTarget(chick, away, chickFlightTime));
    }
    // The flights run side by side and all take the same time, so a single wait covers them before
    // the chicks are destroyed.
    co_await engine::WaitSeconds(chickFlightTime);
    for (engine::SceneObject* chick : _flyingChicks)
        chick->Destroy();
    // The list now points at destroyed chicks, so it is emptied at once.
    _flyingChicks.clear();
    if (_game1Audio) _game1Audio->StopChickSounds();
}

engine::Sequence GameManager::ExplodeNests() {
    for (engine::SceneObject* e : _explosions)
        if (engine::Animator* animator = AnimatorOf(e)) animator->SetBool(kBoolParams("explode"), true);
    co_await engine::NextFrame();
    if (_game1Audio) _game1Audio->Play(kSounds("burst"));
    engine::Animator* first = AnimatorOf(_explosions[0]);
    // The first explosion's length stands for all of them. Without its animator the half is zero
    // and the nests jump away without a pause.
    const float half = first ? first->GetCurrentStateLength() / 2 : 0;
    co_await engine::WaitSeconds(half);
    // The nests vanish in the middle of the burst: they jump back above the view.
    ResetNests();
    co_await engine::WaitSeconds(half);
    // Switched off again so that the next level's burst can set it anew.
    for (engine::SceneObject* e : _explosions)
        if (engine::Animator* animator = AnimatorOf(e)) animator->SetBool(kBoolParams("explode"), false);
}

} // namespace barnlark
