/*
 * Plays a series of levels in which a row of fruits has to be continued by its pattern. GameLoop
 * prepares a level, shows tree and pattern, and then waits while the drop handler does the work:
 * each right fruit fills the current place and moves _currentDropTargetIndex on, until the row is
 * full. _currentSequenceIndex runs beside it and tells which kind the pattern wants next. The tree
 * is frozen whenever GameLoop is showing something, and ResetLevel has to undo the explosion
 * before the next level is dealt.
 */
#include "games/patterns/Game9Manager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/Droppable.h"
#include "framework/Explosion.h"
#include "framework/HelpingHand.h"
#include "framework/ListHelper.h"
#include "framework/MotionHelper.h"
#include "framework/SceneLoader.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace barnlark {

namespace {
// Sorting orders a fruit goes up while a finger holds it.
constexpr int kHeldLift = 1;

engine::Sprite* SpriteOf(const engine::SceneObject* o) {
    return o ? o->GetComponent<engine::Sprite>() : nullptr;
}
} // namespace

void Game9Manager::Describe(engine::FieldSet<Game9Manager>& f) {
    DescribeBase(f);
    f.Field("fruitSprites", &Game9Manager::_fruitSprites);
    f.Field("helpingHand", &Game9Manager::helpingHand);
    f.Field("balloonSpawner", &Game9Manager::balloonSpawner);
    f.Uses(kSceneSounds, kSounds);
    f.Uses(engine::kBoolParameters, kBoolParams);
}

// Each inner list is one period of a pattern, made of indices into _fruitSprites. The kinds run
// from 0 to 4, so five pictures are needed; SetPicture leaves the old picture in place for an
// index without one.
Game9Manager::GameConfig Game9Manager::BuildGameConfig() {
    GameConfig config;
    config.levels = {
        {{0, 3}},          {{1, 2}},          {{4, 0}},       {{3, 1, 1}},       {{2, 2, 4}},
        {{4, 2, 0}},       {{3, 3, 3, 0}},    {{4, 2, 2, 2}}, {{1, 1, 0, 0}},    {{2, 3, 0, 0}},
        {{4, 0, 1, 0}},    {{2, 0, 0, 3}},    {{2, 3, 1, 4}}, {{0, 0, 0, 0, 4}}, {{1, 2, 2, 2, 3}},
        {{4, 3, 1, 3, 2}}, {{2, 1, 3, 4, 0}},
    };
    return config;
}

// Tells the kind that belongs at a place when the pattern repeats along the row. For 3, 1, 1 and
// place 5, k is 2 and the kind 1. The second modulo is there because % keeps the sign in C++:
// place 1 gives -2 first, and adding 3 makes it 1.
int Game9Manager::ExpectedKind(const Level& level, int placeIndex) {
    const int length = static_cast<int>(level.fruitSequence.size());
    if (length == 0) return -1;
    const int k = ((placeIndex - length) % length + length) % length;
    return level.fruitSequence[static_cast<std::size_t>(k)];
}

// Rounds down, so the shares together cannot exceed the tree. Of 10 fruits, a kind that fills 2 of
// 3 steps gets 6 and one that fills 1 of 3 gets 3; ResetTreeFruits hands out the one left over.
int Game9Manager::DealtCount(int occurrences, int length, int fruitCount) {
    if (length <= 0) return 0;
    const float share = static_cast<float>(occurrences) / static_cast<float>(length);
    return static_cast<int>(std::floor(share * static_cast<float>(fruitCount)));
}

// The children are found by position: 0 holds the tree, 1 the row, and 2 to 4 the moving figures.
// Reordering them in the scene breaks the game. The levels must be set before OnStart, as GameLoop
// runs over them.
void Game9Manager::OnCreate() {
    GameManagerBase::OnCreate();
    InitTreeFruits();
    InitGroundFruits();
    _peerMan = gameObject().Child(2);
    _peerManSmall = gameObject().Child(3);
    _chicken = gameObject().Child(4);
    SetGameConfig();
    if (balloonSpawner) balloonSpawner->Initialize();
}

void Game9Manager::OnStart() {
    StartSequence(GameLoop());
    if (_peerManSmall) StartSequence(PeermanSmall());
    if (_chicken) StartSequence(Chicken());
}

void Game9Manager::InitTreeFruits() {
    _treeFruits.clear();
    engine::SceneObject* parent = gameObject().Child(0);
    if (!parent) return;
    _treeFruits.reserve(parent->ChildCount());
    for (engine::SceneObject* child : parent->children()) {
        Droppable* fruit = child->GetComponent<Droppable>();
        // A child without a Droppable is passed over entirely and keeps its active state.
        if (!fruit) continue;
        // The fruit's place on the tree is where it goes back to; it is known before its first frame.
        fruit->UpdateInitialPosition();
        fruit->OnDrop.Subscribe([this](Droppable& d, int status) { TreeFruit_OnDrop(d, status); });
        fruit->OnDrag.Subscribe([this](Droppable& d) { TreeFruit_OnDrag(d); });
        // A fruit in a finger is drawn over the ones it passes on the tree.
        fruit->lift = {.orders = kHeldLift};
        _treeFruits.push_back(fruit);
        // The tree is bare until the first level deals its fruit.
        child->SetActive(false);
    }
    _shuffled.reserve(_treeFruits.size());
}

void Game9Manager::InitGroundFruits() {
    _groundFruits.clear();
    _groundTargets.clear();
    engine::SceneObject* parent = gameObject().Child(1);
    if (!parent) return;
    for (engine::SceneObject* child : parent->children()) {
        _groundFruits.push_back(child);
        // A null is stored for a place without a DropTarget, so that one index means the same
        // place in both lists.
        _groundTargets.push_back(child->GetComponent<DropTarget>());
        // Empty until a level shows its pattern there.
        child->SetActive(false);
    }
}

void Game9Manager::SetGameConfig() {
    _config = BuildGameConfig();
}

const Game9Manager::Level& Game9Manager::CurrentLevel() const {
    return _config.levels[static_cast<std::size_t>(_currentLevelIndex)];
}

// Finds the kind by the picture pointer, so a fruit's kind is whatever SetPicture gave it last.
// The result is -1 for a missing picture or one that is not in _fruitSprites.
int Game9Manager::KindOf(const Droppable& fruit) const {
    const engine::Sprite* sprite = SpriteOf(&fruit.gameObject());
    if (!sprite || !sprite->picture) return -1;
    auto it = std::find(_fruitSprites.begin(), _fruitSprites.end(), sprite->picture);
    return it == _fruitSprites.end() ? -1 : static_cast<int>(it - _fruitSprites.begin());
}

void Game9Manager::SetPicture(engine::SceneObject* object, int kind) {
    engine::Sprite* sprite = SpriteOf(object);
    if (!sprite || kind < 0 || kind >= static_cast<int>(_fruitSprites.size())) return;
    sprite->picture = _fruitSprites[static_cast<std::size_t>(kind)];
}

// Deals the kinds onto a shuffled list, which scatters them over the tree. For the pattern 2, 2, 4
// and 10 fruits, kind 2 gets 6, kind 4 gets 3, and the last fruit goes to kind 2 as the first of
// the pattern. The fruits stay hidden until PopinTreeFruits.
void Game9Manager::ResetTreeFruits(const std::vector<int>& fruitSequence) {
    const int count = static_cast<int>(_treeFruits.size());
    const int length = static_cast<int>(fruitSequence.size());
    if (length == 0) return;
    _shuffled = ListHelper::ShuffleList(_treeFruits, count, engine().random());
    std::size_t next = 0;
    // Each kind in the order it first appears gets its share of the tree.
    for (int i = 0; i < length; ++i) {
        const int kind = fruitSequence[static_cast<std::size_t>(i)];
        // The search covers only the steps before i; a hit means that this kind has had its whole
        // share already.
        if (std::find(fruitSequence.begin(), fruitSequence.begin() + i, kind) != fruitSequence.begin() + i)
            continue;
        const int occurrences =
            static_cast<int>(std::count(fruitSequence.begin(), fruitSequence.end(), kind));
        const int n = DealtCount(occurrences, length, count);
        for (int k = 0; k < n && next < _shuffled.size(); ++k, ++next) {
            SetPicture(&_shuffled[next]->gameObject(), kind);
            _shuffled[next]->gameObject().SetActive(false);
        }
    }
    // What the flooring leaves over goes to the first kind of the pattern.
    for (; next < _shuffled.size(); ++next) {
        SetPicture(&_shuffled[next]->gameObject(), fruitSequence[0]);
        _shuffled[next]->gameObject().SetActive(false);
    }
}

// An index past the last place matches nothing and leaves the target null, which the drop handler
// and the helping hand both check.
void Game9Manager::UpdateDropTarget() {
    DropTarget* current = nullptr;
    for (int i = 0; i < static_cast<int>(_groundTargets.size()); ++i)
        if (i == _currentDropTargetIndex) current = _groundTargets[static_cast<std::size_t>(i)];
    // Only the place that comes next takes a fruit; with the row full, none does.
    for (Droppable* fruit : _treeFruits)
        fruit->dropTarget = current;
}

// Sets the pictures only; PopinGroundFruits switches the places on one after another.
void Game9Manager::ResetGroundFruits(const std::vector<int>& fruitSequence) {
    const std::size_t shown = std::min(fruitSequence.size(), _groundFruits.size());
    for (std::size_t i = 0; i < shown; ++i)
        SetPicture(_groundFruits[i], fruitSequence[i]);
}

void Game9Manager::ResetLevel() {
    for (Droppable* fruit : _treeFruits) {
        fruit->active = true;
        // ExplodeTreeFruits switched the sprites off; without this the fruits of the next level
        // would be active but unseen.
        if (engine::Sprite* sprite = SpriteOf(&fruit->gameObject())) sprite->enabled = true;
        // A fruit still held when the row filled up hangs on the tree again next time.
        fruit->ReturnToInitialPosition();
        fruit->gameObject().SetActive(false);
    }
    for (engine::SceneObject* place : _groundFruits)
        place->SetActive(false);
    if (_peerMan) _peerMan->SetWorldPosition(kPeerManStart);
}

void Game9Manager::FreezeTreeFruits() {
    for (Droppable* fruit : _treeFruits)
        fruit->active = false;
}

void Game9Manager::ThawTreeFruits() {
    for (Droppable* fruit : _treeFruits)
        fruit->active = true;
}

void Game9Manager::ExplodeTreeFruits() {
    if (audioManager) audioManager->Play(kSounds("air"));
    for (Droppable* fruit : _treeFruits) {
        engine::SceneObject& o = fruit->gameObject();
        if (!o.activeSelf()) continue;
        // Only the sprite goes. The object stays active because the puff is its child, and
        // ResetLevel hides the whole fruit afterwards. Fruits already used up are inactive and
        // make no puff.
        if (engine::Sprite* sprite = SpriteOf(&o)) sprite->enabled = false;
        engine::SceneObject* puff = o.Child(0);
        if (Explosion* explosion = puff ? puff->GetComponent<Explosion>() : nullptr)
            explosion->StartSequence(explosion->Explode());
    }
}

// Returns the first fruit in tree order that shows the kind wanted next, or null when none is
// left.
Droppable* Game9Manager::FindValidActiveFruit() const {
    if (_config.levels.empty()) return nullptr;
    const Level& level = CurrentLevel();
    if (level.fruitSequence.empty()) return nullptr;
    const int expected = level.fruitSequence[static_cast<std::size_t>(_currentSequenceIndex)];
    for (Droppable* fruit : _treeFruits)
        if (fruit->gameObject().activeSelf() && KindOf(*fruit) == expected) return fruit;
    return nullptr;
}

// Points from a fitting fruit to the current place. It is called when the tree is released and
// after every drop, right or wrong, while taking hold of a fruit aborts the hand.
void Game9Manager::ActivateHelpingHand() {
    if (!helpingHand) return;
    Droppable* fruit = FindValidActiveFruit();
    // With the row full there is no place left to point at.
    if (!fruit || !fruit->dropTarget) return;
    helpingHand->StartTimeOut(fruit->gameObject().WorldPosition(),
                              fruit->dropTarget->gameObject().WorldPosition());
}

void Game9Manager::TreeFruit_OnDrag(Droppable& /*fruit*/) {
    if (helpingHand) helpingHand->Abort();
}

void Game9Manager::TreeFruit_OnDrop(Droppable& fruit, int success) {
    // A fruit let go anywhere but on the current place has gone back to the tree by itself.
    if (success == 1 && fruit.dropTarget) {
        const Level& level = CurrentLevel();
        const int length = static_cast<int>(level.fruitSequence.size());
        // Only the kind counts, so any fruit with the right picture will do.
        const int expected = level.fruitSequence[static_cast<std::size_t>(_currentSequenceIndex)];
        if (KindOf(fruit) == expected) {
            // The place has to be taken from the fruit before UpdateDropTarget gives all fruits
            // the next one.
            engine::SceneObject& place = fruit.dropTarget->gameObject();
            SetPicture(&place, expected);
            place.SetActive(true);
            // The place itself now shows the fruit, so the dragged one goes home and is hidden for
            // the rest of the level.
            fruit.ReturnToInitialPosition();
            fruit.gameObject().SetActive(false);
            if (audioManager) audioManager->Play(kSounds("jump"));
            // Wraps round to repeat the pattern: for a length of 3 it goes 0, 1, 2, 0. The place
            // index below does not wrap, and GameLoop watches it to see when the row is full.
            _currentSequenceIndex = (_currentSequenceIndex + 1) % length;
            ++_currentDropTargetIndex;
            UpdateDropTarget();
        } else {
            if (audioManager) audioManager->Play(kSounds("uhah"));
            // A wrong fruit returns to the tree and can be taken again; neither index moves, so
            // the same kind is still wanted.
            fruit.ReturnToInitialPosition();
            fruit.active = true;
        }
    }
    ActivateHelpingHand();
}

engine::Sequence Game9Manager::GameLoop() {
    co_await engine::WaitSeconds(1);
    for (int i = 0; i < static_cast<int>(_config.levels.size()); ++i) {
        const std::vector<int>& fruitSequence = _config.levels[static_cast<std::size_t>(i)].fruitSequence;
        _currentLevelIndex = i;
        _currentSequenceIndex = 0;
        // The pattern fills the first places itself, so the child begins right after it: at place
        // 3 for a pattern of three.
        _currentDropTargetIndex = static_cast<int>(fruitSequence.size());
        ResetTreeFruits(fruitSequence);
        UpdateDropTarget();
        ResetGroundFruits(fruitSequence);
        // The fruit can be taken once the row shows the whole pattern that it continues.
        FreezeTreeFruits();
        co_await PopinTreeFruits();
        co_await PopinGroundFruits(fruitSequence);
        ThawTreeFruits();
        ActivateHelpingHand();
        // The drop handler moves the index on; this loop only looks at it once a frame.
        while (_currentDropTargetIndex < kPlaceCount)
            co_await engine::NextFrame();
        FreezeTreeFruits();
        if (helpingHand) helpingHand->Abort();
        if (audioManager) audioManager->Play(kSounds("applause"));
        co_await engine::WaitSeconds(2);
        co_await PlayPeerMan();
        ExplodeTreeFruits();
        // Leaves the puffs time to play before ResetLevel hides the fruits they belong to.
        co_await engine::WaitSeconds(2);
        ResetLevel();
    }
    co_await FinishGame({.balloons = balloonSpawner});
}

// One fruit appears every tenth of a second, so a tree of 10 takes one second.
engine::Sequence Game9Manager::PopinTreeFruits() {
    for (Droppable* fruit : _treeFruits) {
        fruit->gameObject().SetActive(true);
        if (audioManager) audioManager->Play(kSounds("plop"));
        co_await engine::WaitSeconds(0.1f);
    }
}

// The sequence is held by reference across the waits and so must outlive them. GameLoop passes a
// list inside _config, which is filled once in OnCreate. Each fruit comes after a second's wait,
// so a pattern of four takes four seconds.
engine::Sequence Game9Manager::PopinGroundFruits(const std::vector<int>& fruitSequence) {
    const std::size_t shown = std::min(fruitSequence.size(), _groundFruits.size());
    for (std::size_t i = 0; i < shown; ++i) {
        co_await engine::WaitSeconds(1);
        _groundFruits[i]->SetActive(true);
        if (audioManager) audioManager->Play(kSounds("springy"));
    }
}

engine::Sequence Game9Manager::PlayPeerMan() {
    if (audioManager) {
        audioManager->Play(kSounds("bite"));
        audioManager->Play(kSounds("springy-loop"));
    }
    // The sounds last as long as the crossing, because the wait ends with it; with no figure or
    // motion helper they are stopped again at once.
    if (_peerMan && motionHelper)
        co_await motionHelper->MoveGameObjectTowardsTarget(_peerMan, kPeerManEnd, kPeerManCrossing);
    if (audioManager) {
        audioManager->Stop(kSounds("bite"));
        audioManager->Stop(kSounds("springy-loop"));
    }
}

// Walks back and forth for as long as the scene runs, resting between 5 and 15 seconds before each
// walk. The flag tells which side he stands on and is turned only after he has arrived. The sign
// of the x scale turns the picture to face the way he goes.
engine::Sequence Game9Manager::PeermanSmall() {
    for (;;) {
        co_await engine::WaitSeconds(static_cast<float>(engine().random().Range(5, 15)));
        if (_peermanSmallRight) {
            _peerManSmall->localScale = {-kSmallScale, kSmallScale, 0};
            if (motionHelper)
                co_await motionHelper->MoveGameObjectTowardsTarget(_peerManSmall, {-kSmallX, kSmallY, 0},
                                                                   kSmallWalk);
            _peermanSmallRight = false;
        } else {
            _peerManSmall->localScale = {kSmallScale, kSmallScale, 0};
            if (motionHelper)
                co_await motionHelper->MoveGameObjectTowardsTarget(_peerManSmall, {kSmallX, kSmallY, 0},
                                                                   kSmallWalk);
            _peermanSmallRight = true;
        }
    }
}

// Works like PeermanSmall with shorter rests, but the signs of the x scale are the other way
// round: positive for the walk to the left. The walking animation is switched on once and goes on
// during the rests.
engine::Sequence Game9Manager::Chicken() {
    if (auto* animator = _chicken->GetComponent<engine::Animator>())
        animator->SetBool(kBoolParams("isWalking"), true);
    for (;;) {
        co_await engine::WaitSeconds(static_cast<float>(engine().random().Range(2, 8)));
        if (_chickenRight) {
            _chicken->localScale = {kChickenScale, kChickenScale, 0};
            if (motionHelper)
                co_await motionHelper->MoveGameObjectTowardsTarget(_chicken, {-kChickenX, kChickenY, 0},
                                                                   kChickenWalk);
            _chickenRight = false;
        } else {
            _chicken->localScale = {-kChickenScale, kChickenScale, 0};
            if (motionHelper)
                co_await motionHelper->MoveGameObjectTowardsTarget(_chicken, {kChickenX, kChickenY, 0},
                                                                   kChickenWalk);
            _chickenRight = true;
        }
    }
}

} // namespace barnlark
