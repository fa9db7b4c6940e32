/*
 * Runs the levels as one long sequence that waits on shared state, while callbacks from balloons
 * and items change that state. A pop takes an inactive item from the pool, picks a kind whose
 * container is still short, counts it and starts its fall as a separate sequence. A correct drop
 * deactivates the item, which puts it back in the pool. The level sequence polls the release
 * counts first and the active items second, so the callbacks need not signal it.
 */
#include "games/sorting/Game4Manager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/Droppable.h"
#include "framework/HelpingHand.h"
#include "framework/MotionHelper.h"
#include "games/sorting/Containers.h"
#include "games/sorting/Item.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace barnlark {

namespace {
// The icon, child 1 of a container, carries the drop target of its items.
constexpr std::size_t kIconChild = 1;

Item* ItemOf(const engine::SceneObject* o) {
    return o ? o->GetComponent<Item>() : nullptr;
}

// A falling item cannot be taken, and it must not take the finger from an item on the ground that it
// passes over either: its collider is off until it has landed.
void SetCollidable(engine::SceneObject* o, bool collidable) {
    if (auto* collider = o->GetComponent<engine::Collider>()) collider->enabled = collidable;
}
} // namespace

void Game4Manager::Describe(engine::FieldSet<Game4Manager>& f) {
    DescribeBase(f);
    f.Field("helpingHand", &Game4Manager::helpingHand);
    f.Field("itemTemplate", &Game4Manager::itemTemplate);
    f.Field("balloonSpawner", &Game4Manager::balloonSpawner);
    f.Field("itemChance", &Game4Manager::itemChance);
    f.Field("minDropX", &Game4Manager::minDropX);
    f.Field("maxDropX", &Game4Manager::maxDropX);
    f.Field("minDropY", &Game4Manager::minDropY);
    f.Field("maxDropY", &Game4Manager::maxDropY);
    f.Uses(kSceneSounds, kSounds);
}

// The order matters: the pool size is computed from the levels, so the configuration has to be
// filled before the items are copied.
void Game4Manager::OnCreate() {
    GameManagerBase::OnCreate();
    SetGameConfig();
    InitItems();
    InitItemYPositions();
    _containers = gameObject().GetComponent<Containers>();
    if (_containers) _containers->Init();
    _candidates.reserve(kContainerCount);
    if (balloonSpawner) {
        balloonSpawner->Initialize();
        balloonSpawner->OnBalloonPopped.Subscribe(
            [this](int color, engine::Vec3 position) { OnBalloonPopped(color, position); });
    }
}

void Game4Manager::OnStart() {
    StartSequence(GameLoop());
}

// The three kinds within a level must differ. With a kind listed twice, OnBalloonPopped would
// credit each of its items to the first such container, the count of the second would stay at 0
// and the level would never end.
void Game4Manager::SetGameConfig() {
    _config = GameConfig{};
    _config.levels.push_back(Level{{2, 1, 0}, 0, 5});
    _config.levels.push_back(Level{{5, 3, 4}, 0, 5});
    _config.levels.push_back(Level{{7, 8, 6}, 0, 5});
}

// Sized for the largest level, so one pool serves them all: 3 containers times 5 items makes 15
// copies. They start inactive, and inactive is what marks an item as free.
void Game4Manager::InitItems() {
    int most = 0;
    for (const Level& l : _config.levels)
        most = std::max(most, l.itemsPerContainer);
    const int n = kContainerCount * most;
    if (!itemTemplate) return;
    _items.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* copy = scene().Instantiate(*itemTemplate);
        Item* item = ItemOf(copy);
        if (!item) continue;
        copy->SetActive(false);
        item->OnDrop.Subscribe([this](Droppable& d, int result) { OnItemDrop(d, result); });
        item->OnDrag.Subscribe([this](Droppable& d) { OnItemDrag(d); });
        _items.push_back(copy);
    }
}

// The step is a tenth of the range, so the last row stays one step short of maxDropY: from 0 to 10
// the rows lie at 0, 1, 2 and so on up to 9.
void Game4Manager::InitItemYPositions() {
    _discreteYPositions.clear();
    for (int k = 0; k < kGroundRows; ++k)
        _discreteYPositions.push_back(minDropY + static_cast<float>(k) * (maxDropY - minDropY) / kGroundRows);
}

// Gives null when the containers, the container or its icon is missing, or when the icon has no
// DropTarget.
DropTarget* Game4Manager::TargetOf(int k) const {
    engine::SceneObject* c = _containers ? _containers->container(k) : nullptr;
    engine::SceneObject* icon = c ? c->Child(kIconChild) : nullptr;
    return icon ? icon->GetComponent<DropTarget>() : nullptr;
}

// Looks at items released, not items sorted: counts of 5, 5 and 4 still mean short, while 5, 5 and
// 5 do not, even if some of those items are still falling.
bool Game4Manager::AnyContainerShort() const {
    const int needed = _config.levels[static_cast<std::size_t>(_levelIndex)].itemsPerContainer;
    return std::any_of(_numberOfItemsIcon.begin(), _numberOfItemsIcon.end(),
                       [needed](int n) { return n < needed; });
}

bool Game4Manager::AnyItemActive() const {
    return std::any_of(_items.begin(), _items.end(),
                       [](const engine::SceneObject* o) { return o->activeSelf(); });
}

engine::Sequence Game4Manager::GameLoop() {
    for (int i = 0; i < static_cast<int>(_config.levels.size()); ++i) {
        // This reference is held across the waits below, so the list of levels must not change
        // while the loop runs.
        const Level& level = _config.levels[static_cast<std::size_t>(i)];
        if (_containers) _containers->Reset(level.iconIndexes, level.containerSpriteIndex);
        _numberOfItemsIcon.fill(0);
        _levelIndex = i;
        // A balloon left over from the last level may be popped while these containers are still up
        // or falling; its item would wait on the ground for a container that has no icon yet.
        _releasing = false;
        if (_containers) co_await _containers->Drop();
        if (_containers) co_await _containers->ShowIcons();
        _releasing = true;
        engine::SequenceHandle balloons;
        if (balloonSpawner) balloons = StartSequence(balloonSpawner->SpawnBalloons());
        while (AnyContainerShort())
            co_await engine::NextFrame();
        // Balloons already in the air go on floating and can still be popped; they release nothing.
        StopSequence(balloons);
        // A pop activates its item and raises the count in the same call, so the last item is
        // already active when the counts become full and this wait cannot miss it.
        while (AnyItemActive())
            co_await engine::NextFrame();
        // Stays 0 without a sound or clip, and the hoist then follows with no applause wait. With
        // a 4 second clip the containers start to rise after 2 seconds, while it still plays.
        float applause = 0;
        if (audioManager) {
            if (Sound* s = audioManager->Play(kSounds("applause")); s && s->clip) applause = s->clip->length;
        }
        co_await engine::WaitSeconds(applause / 2);
        if (_containers) co_await _containers->Hoist();
        co_await engine::WaitSeconds(kLevelPause);
    }
    // Every level had its applause and its balloons.
    co_await FinishGame({.applause = Ending::Applause::None});
}

void Game4Manager::OnBalloonPopped(int /*colorIndex*/, engine::Vec3 balloonPosition) {
    if (!_releasing) return;
    engine::Random& random = engine().random();
    if (random.Range(0.f, 1.f) > itemChance) return;
    const Level& level = _config.levels[static_cast<std::size_t>(_levelIndex)];
    // Each container still short is listed once, however many items it lacks. With kinds 5, 3, 4
    // and counts 5, 2, 4 the list is 3, 4, and both are equally likely.
    _candidates.clear();
    for (int k = 0; k < kContainerCount; ++k)
        if (_numberOfItemsIcon[static_cast<std::size_t>(k)] < level.itemsPerContainer)
            _candidates.push_back(level.iconIndexes[static_cast<std::size_t>(k)]);
    // Between a full level and the next reset _releasing is still true; it is this empty list that
    // keeps late pops from releasing anything.
    if (_candidates.empty()) return;
    auto free = std::find_if(_items.begin(), _items.end(),
                             [](const engine::SceneObject* o) { return !o->activeSelf(); });
    // The pool holds three times a level's share per container, and a level starts only when every item
    // is back in it, so it cannot run dry; should it all the same, the pop releases nothing.
    if (free == _items.end()) return;
    if (audioManager) audioManager->Play(kSounds("jump"));
    const int iconIndex =
        _candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(_candidates.size())))];
    engine::SceneObject* o = *free;
    Item* item = ItemOf(o);
    o->SetActive(true);
    o->SetWorldPosition(balloonPosition);
    item->SetIconIndex(iconIndex, random.Range(0, Item::kColorVariants));
    // The first container of that kind is the right one; the two others are the wrong ones.
    int k = kContainerCount - 1;
    // Only the first two need checking, because the kind came from this level: for kind 4 among 5,
    // 3, 4 neither matches and k stays 2.
    for (int c = 0; c < kContainerCount - 1; ++c)
        if (level.iconIndexes[static_cast<std::size_t>(c)] == iconIndex) {
            k = c;
            break;
        }
    item->dropTarget = TargetOf(k);
    // A reused item still carries the wrong targets of its previous release, and one of them may
    // be the right container this time.
    item->invalidTargets.clear();
    for (int c = 0; c < kContainerCount; ++c)
        if (c != k) item->invalidTargets.push_back(TargetOf(c));
    ++_numberOfItemsIcon[static_cast<std::size_t>(k)];
    StartSequence(DropItem(o, balloonPosition));
}

// With the landing at x 1, a balloon at x 4 gives a first touch at 1.5 and one at x -2 gives 0.5.
// Equal x counts as the left side.
engine::Vec3 Game4Manager::FirstTouchDown(engine::Vec3 balloonPosition, engine::Vec3 landing) {
    const float side = balloonPosition.x > landing.x ? kLandingSideOffset : -kLandingSideOffset;
    return landing + engine::Vec3{side, 0, 0};
}

// The position is taken by value because the sequence outlives the call that started it.
engine::Sequence Game4Manager::DropItem(engine::SceneObject* o, engine::Vec3 balloonPosition) {
    Item* item = ItemOf(o);
    engine::Random& random = engine().random();
    // One draw sets both the drawing order and the height, so items on the same row share both.
    const int row = random.Range(0, kGroundRows);
    item->SetSortOrder(row);
    item->ActivateShadow(false);
    SetCollidable(o, false);
    const engine::Vec3 landing{random.Range(minDropX, maxDropX),
                               _discreteYPositions[static_cast<std::size_t>(row)], 0};
    const engine::Vec3 touchDown = FirstTouchDown(balloonPosition, landing);
    if (motionHelper) {
        co_await motionHelper->ArcGameObjectTowardsTarget(o, touchDown, kFallAmplitude, kFallTime);
        if (audioManager) audioManager->Play(kSounds("glass-impact"));
        co_await motionHelper->ArcGameObjectTowardsTarget(o, landing, kBounceAmplitude, kBounceTime);
    } else {
        o->SetWorldPosition(landing);
        if (audioManager) audioManager->Play(kSounds("glass-impact"));
    }
    if (audioManager) audioManager->Play(kSounds("glass-impact"));
    item->ActivateShadow(true);
    SetCollidable(o, true);
    // Comes after both arcs, when the item lies at its landing point; any earlier and its position
    // would be one in the air.
    item->UpdateInitialPosition();
    item->Activate(true);
    StartHint(o);
}

void Game4Manager::StartHint(engine::SceneObject* o) {
    Item* item = ItemOf(o);
    if (!helpingHand || !item || !item->dropTarget) return;
    helpingHand->StartTimeOut(o->WorldPosition(), item->dropTarget->gameObject().WorldPosition());
}

void Game4Manager::OnItemDrag(Droppable& /*item*/) {
    if (helpingHand) helpingHand->Abort();
}

// A result of 1 means sorted and 0 plays the refusal sound; any other value only resets the hint.
// Unless sorted, the item stays active, so the level goes on waiting for it.
void Game4Manager::OnItemDrop(Droppable& droppable, int result) {
    if (result == 1) {
        // Must precede the search below, which would otherwise be able to pick the item just
        // sorted for the next hint.
        droppable.gameObject().SetActive(false);
        if (audioManager) {
            audioManager->Play(kSounds("plop"));
            audioManager->Play(engine().random().Range(0.f, 1.f) < 0.5f ? kSounds("glass1")
                                                                        : kSounds("glass2"));
        }
        // The hint moves on to an item on the ground; one still in the air starts it when it lands.
        auto next = std::find_if(_items.begin(), _items.end(), [](const engine::SceneObject* o) {
            const Item* i = ItemOf(o);
            return o->activeSelf() && i && i->active;
        });
        if (next != _items.end())
            StartHint(*next);
        else if (helpingHand)
            helpingHand->Abort();
        return;
    }
    if (helpingHand) helpingHand->Reset();
    if (result == 0 && audioManager) audioManager->Play(kSounds("uhah"));
}

} // namespace barnlark
