/*
 * Deals nine reusable toys among the chicks, brings them out of the chest and reacts to what the
 * child does with them. Init must come first: it records the landing places and subscribes to the
 * toys' events. From then on each level runs SpawnToys, FreezeToys and ExplodeToys in that order,
 * while the drop handler raises _droppedToys, which the game loop polls. _toys and
 * _toyEndPositions are matched by index, so their order must stay the same. The hint hand is
 * stopped by dragging and set up again after each drop.
 */
#include "games/counting/ToyManager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/Droppable.h"
#include "framework/Explosion.h"
#include "framework/HelpingHand.h"
#include "framework/ListHelper.h"
#include "framework/MotionHelper.h"
#include "games/counting/Chick8.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Trace.h"

namespace barnlark {

namespace {
constexpr std::size_t kChestChild = 4;
constexpr std::size_t kToysChild = 5;
constexpr int kToySpriteCount = 15;
constexpr int kChickCount = 3;
// The chest stands open a moment before the first toy and after the last one.
constexpr float kChestWait = 1;
// Every toy but the last flies high over its place, lands a little to the right and hops back.
constexpr engine::Vec3 kOvershoot{2, 0, 0};
constexpr float kHighAmplitude = 7;
constexpr float kHighDuration = 1.5f;
constexpr float kHopAmplitude = 1;
constexpr float kHopDuration = 0.5f;
constexpr float kLastAmplitude = 3;
constexpr float kLastDuration = 1;

Droppable* DroppableOf(engine::SceneObject* o) {
    return o ? o->GetComponent<Droppable>() : nullptr;
}
void SetOrder(engine::SceneObject& o, int order) {
    if (auto* sprite = o.GetComponent<engine::Sprite>()) sprite->order = order;
}
// Finds the chick through the toy's own drop target, so the answer changes when configureToys
// deals the toy to another chick.
Chick8* ChickOf(const Droppable& toy) {
    return toy.dropTarget ? toy.dropTarget->gameObject().GetComponent<Chick8>() : nullptr;
}
} // namespace

void ToyManager::Describe(engine::FieldSet<ToyManager>& f) {
    f.Field("toySprites", &ToyManager::_toySprites, engine::Entries{kToySpriteCount, kToySpriteCount});
    f.Field("helpingHand", &ToyManager::helpingHand);
    f.Uses(kSceneSounds, kSounds);
}

void ToyManager::OnCreate() {
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    _audioManager = scene().FindFirst<AudioManager>();
    _toyChest = gameObject().Child(kChestChild);
    // A wrong number of toys is only logged. The other methods work with the toys that are there,
    // so a level may then lack some.
    const engine::SceneObject* parent = gameObject().Child(kToysChild);
    if (!parent || static_cast<int>(parent->ChildCount()) != kToyCount)
        engine::LogWarning("%s: ToyManager: child 5 must hold the %d toys", gameObject().Path().c_str(),
                           kToyCount);
}

void ToyManager::Init() {
    // The toys' events are subscribed once; a second call would have every drop counted twice.
    if (_initialised) return;
    // Set before the parent is looked up, so a call that finds no parent also counts as done and
    // leaves the toy list empty.
    _initialised = true;
    _toys.clear();
    _toyEndPositions.clear();
    engine::SceneObject* parent = gameObject().Child(kToysChild);
    if (!parent) return;
    _toys.reserve(parent->ChildCount());
    _toyEndPositions.reserve(parent->ChildCount());
    for (engine::SceneObject* toy : parent->children()) {
        // The landing place has to be read before the toy is moved into the chest below, or the
        // place is lost. It is stored for a toy without a Droppable too, which keeps both lists in
        // step.
        _toyEndPositions.push_back(toy->WorldPosition());
        if (Droppable* d = toy->GetComponent<Droppable>()) {
            // The handlers capture this manager, so it has to live as long as the toys can raise
            // their events.
            d->OnDragStart.Subscribe([this](Droppable& t) { Droppable_OnDragStart(t); });
            d->OnDrag.Subscribe([this](Droppable& t) { Droppable_OnDrag(t); });
            d->OnDrop.Subscribe([this](Droppable& t, int status) { Droppable_OnDrop(t, status); });
        }
        toy->SetWorldPosition(kToysPosition);
        engine::SceneObject* puff = toy->Child(0);
        if (Explosion* e = puff ? puff->GetComponent<Explosion>() : nullptr)
            e->OnExploded.Subscribe([this](Explosion& x) { Toy_OnExploded(x); });
        _toys.push_back(toy);
    }
}

// k is the child index, which is also the chick's number from 1 to 3.
DropTarget* ToyManager::ChickTarget(int k) const {
    engine::SceneObject* chick = gameObject().Child(static_cast<std::size_t>(k));
    return chick ? chick->GetComponent<DropTarget>() : nullptr;
}

// With the numbers 2, 3 and 1 the groups get 3, 4 and 2 toys, nine in all. The groups are cut one
// after another from a shuffled list of its own, so the kinds lie scattered over the ground while
// _toys keeps its order.
void ToyManager::configureToys(int nrToy1, int nrToy2, int nrToy3, int spriteIndex1, int spriteIndex2,
                               int spriteIndex3) {
    const std::vector<engine::SceneObject*> shuffled =
        ListHelper::ShuffleList(_toys, static_cast<int>(_toys.size()), engine().random());
    const int counts[kChickCount] = {nrToy1 + 1, nrToy2 + 1, nrToy3 + 1};
    const int sprites[kChickCount] = {spriteIndex1, spriteIndex2, spriteIndex3};
    std::size_t next = 0;
    for (int k = 1; k <= kChickCount; ++k) {
        DropTarget* own = ChickTarget(k);
        // The two other chicks, in child order.
        DropTarget* wrong1 = ChickTarget(k == 1 ? 2 : 1);
        // For chick 1 the others are 2 and 3, for chick 2 they are 1 and 3, for chick 3 they are 1
        // and 2.
        DropTarget* wrong2 = ChickTarget(k == 3 ? 2 : 3);
        const int sprite = sprites[k - 1];
        const engine::Picture* picture = sprite >= 0 && sprite < static_cast<int>(_toySprites.size())
                                             ? _toySprites[static_cast<std::size_t>(sprite)]
                                             : nullptr;
        // A group never reaches past the last toy, whatever the numbers.
        for (int i = 0; i < counts[k - 1] && next < shuffled.size(); ++i, ++next) {
            engine::SceneObject* toy = shuffled[next];
            if (auto* s = toy->GetComponent<engine::Sprite>()) s->picture = picture;
            if (Droppable* d = toy->GetComponent<Droppable>()) {
                // The same toys serve in each level, so both the target and the list of wrong
                // chicks are replaced, not added to.
                d->dropTarget = own;
                d->invalidTargets.assign({wrong1, wrong2});
            }
        }
    }
}

void ToyManager::OpenChest(bool open) {
    if (!_toyChest) return;
    if (engine::SceneObject* closed = _toyChest->Child(0)) closed->SetActive(!open);
    if (engine::SceneObject* opened = _toyChest->Child(1)) opened->SetActive(open);
}

engine::Sequence ToyManager::SpawnToys(int nrToy1, int nrToy2, int nrToy3, int spriteIndex1, int spriteIndex2,
                                       int spriteIndex3) {
    // The count must be back at 0 before the first toy lands, because that toy can be given while
    // the others are still on their way.
    _droppedToys = 0;
    configureToys(nrToy1, nrToy2, nrToy3, spriteIndex1, spriteIndex2, spriteIndex3);
    OpenChest(true);
    if (_audioManager) _audioManager->Play(kSounds("chest-open"));
    co_await engine::WaitSeconds(kChestWait);
    for (std::size_t i = 0; i < _toys.size(); ++i) {
        engine::SceneObject* toy = _toys[i];
        const engine::Vec3 end = i < _toyEndPositions.size() ? _toyEndPositions[i] : kToysPosition;
        toy->SetActive(true);
        if (_audioManager) _audioManager->Play(kSounds("springy"));
        // The last toy makes a single, lower arc straight to its place. Each earlier one, with a
        // place at x = 1 for example, first lands at x = 3 and then hops back to 1.
        if (i + 1 == _toys.size()) {
            if (_motionHelper)
                co_await _motionHelper->ArcGameObjectTowardsTarget(toy, end, kLastAmplitude, kLastDuration);
        } else if (_motionHelper) {
            co_await _motionHelper->ArcGameObjectTowardsTarget(toy, end + kOvershoot, kHighAmplitude,
                                                               kHighDuration);
            if (_audioManager) _audioManager->Play(kSounds("jump"));
            co_await _motionHelper->ArcGameObjectTowardsTarget(toy, end, kHopAmplitude, kHopDuration);
        }
        // The arc ends a little below the landing place; the toy lies on it, where it goes back to.
        toy->SetWorldPosition(end);
        if (Droppable* d = DroppableOf(toy)) {
            // Called only now that the toy lies on its exact place, and before the toy is made
            // draggable, because a refused toy is sent back with ReturnToInitialPosition.
            d->UpdateInitialPosition();
            d->active = true;
        }
        if (_audioManager) _audioManager->Play(kSounds("jump"));
    }
    // A drop during the jumps may have set up the hint already. This call covers the child who
    // hasn't touched a toy yet.
    ActivateHelpingHand();
    co_await engine::WaitSeconds(kChestWait);
    OpenChest(false);
    if (_audioManager) _audioManager->Play(kSounds("chest"));
}

void ToyManager::FreezeToys() {
    for (engine::SceneObject* toy : _toys)
        if (Droppable* d = DroppableOf(toy)) d->active = false;
    // A hint started before the last toy was given would otherwise go on pointing at a frozen toy.
    if (helpingHand) helpingHand->Abort();
}

// Only the toy's own sprite is hidden; its object stays active, since the puff is its child and
// would vanish with it. The bursts aren't awaited, so all of them run at the same time.
void ToyManager::ExplodeToys() {
    if (_audioManager) _audioManager->Play(kSounds("air"));
    for (engine::SceneObject* toy : _toys) {
        if (auto* sprite = toy->GetComponent<engine::Sprite>()) sprite->enabled = false;
        engine::SceneObject* puff = toy->Child(0);
        if (Explosion* e = puff ? puff->GetComponent<Explosion>() : nullptr) StartSequence(e->Explode());
    }
}

// Undoes the burst for one toy, found as the parent of its puff, so that the next level can use it
// again.
void ToyManager::Toy_OnExploded(Explosion& explosion) {
    engine::SceneObject* toy = explosion.gameObject().parent();
    if (!toy) return;
    // The toy is switched off before its sprite is enabled again, so it doesn't show up for a
    // moment after the burst. SpawnToys switches it on, and its next jump then starts from the
    // chest.
    toy->SetActive(false);
    toy->SetWorldPosition(kToysPosition);
    if (auto* sprite = toy->GetComponent<engine::Sprite>()) {
        sprite->enabled = true;
        sprite->order = kRestOrder;
    }
}

void ToyManager::Droppable_OnDragStart(Droppable& toy) {
    SetOrder(toy.gameObject(), kDragOrder);
}

void ToyManager::Droppable_OnDrag(Droppable& /*toy*/) {
    if (helpingHand) helpingHand->Abort();
}

// Status 1 alone isn't enough to count a toy: the chick's AddToy decides. A chick that wants 2 has
// 3 toys of its kind; once it holds two, the third is refused, goes back and leaves the count as
// it was. A status other than 0 or 1 plays no sound here.
void ToyManager::Droppable_OnDrop(Droppable& toy, int status) {
    SetOrder(toy.gameObject(), kRestOrder);
    if (status == 1) {
        Chick8* chick = ChickOf(toy);
        if (chick && chick->AddToy(toy)) {
            if (_audioManager) _audioManager->Play(kSounds("plop"));
            ++_droppedToys;
        } else {
            // A spare toy on its own, already full chick goes back and can still be dragged.
            toy.active = true;
            toy.ReturnToInitialPosition();
            if (_audioManager) _audioManager->Play(kSounds("uhah"));
        }
    } else if (status == 0) {
        if (_audioManager) _audioManager->Play(kSounds("uhah"));
    }
    // Dragging has stopped the hint, so it is set up again after any drop, accepted or not, with a
    // toy that fits the new state.
    ActivateHelpingHand();
}

// A spare toy of a full chick is passed over even though it can still be dragged, so the hint
// doesn't lead to a refusal.
Droppable* ToyManager::FindValidActiveToy() const {
    for (engine::SceneObject* toy : _toys) {
        Droppable* d = DroppableOf(toy);
        if (!d || !d->active) continue;
        Chick8* chick = ChickOf(*d);
        if (chick && !chick->IsFull()) return d;
    }
    return nullptr;
}

void ToyManager::ActivateHelpingHand() {
    Droppable* toy = FindValidActiveToy();
    // A toy that was found has a drop target, because FindValidActiveToy reached its chick through
    // it; the line below depends on that. When all chicks are full, no new hint is started.
    if (!toy || !helpingHand) return;
    helpingHand->StartTimeOut(toy->gameObject().WorldPosition(),
                              toy->dropTarget->gameObject().WorldPosition());
}

} // namespace barnlark
