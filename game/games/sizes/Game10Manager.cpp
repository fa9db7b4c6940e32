/*
 * Runs one level per picture as a single coroutine, with the child's drops arriving as events from
 * outside it. Creation caches the chicks, items and droppables in arrays indexed by Size and hooks
 * up the drag and drop handlers; starting then launches GameLoop, which drops the chicks once and
 * afterwards dresses, drops and waits for the three copies of each picture. The two sides meet in
 * _wait: GameLoop raises it and polls it every frame, and Item_OnDrop clears it when no copy is
 * left showing. _currentItemIndex is shared in the same way, choosing both the picture to show and
 * the chick's child to reveal. Absent scene objects and helpers are mostly skipped, so the
 * sequence goes on without them.
 */
#include "games/sizes/Game10Manager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/Droppable.h"
#include "framework/HelpingHand.h"
#include "framework/MotionHelper.h"
#include "framework/SceneLoader.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

namespace barnlark {

namespace {
// The base scale of the large, medium and small item.
constexpr std::array<float, Game10Manager::kSizeCount> kDefaultScale = {1.0f, 0.72f, 0.4f};
// One multiplier per picture index: the pictures are drawn at different sizes.
constexpr std::array<float, Game10Manager::kPictureCount> kScaleMultipliers = {1,    1.5f, 1, 1,    1,   1,
                                                                               0.7f, 1,    2, 1.5f, 1.5f};
// Indexed by landing place, not by Size, since DropItems shuffles which copy goes where. All three
// share one height, so the copies end up in a row.
constexpr std::array<engine::Vec3, Game10Manager::kSizeCount> kDropPositions = {
    engine::Vec3{-5.818f, -3.1176f, 0}, engine::Vec3{0.23f, -3.1176f, 0}, engine::Vec3{5.49f, -3.1176f, 0}};
// Out of view until they drop, and where they land.
constexpr std::array<engine::Vec3, Game10Manager::kSizeCount> kChickStart = {
    engine::Vec3{7, 8, 0}, engine::Vec3{-12, 8, 0}, engine::Vec3{12, 8, 0}};
// Indexed by Size, so the large chick stands on the left, the medium one in the middle and the
// small one on the right.
constexpr std::array<engine::Vec3, Game10Manager::kSizeCount> kChickPlace = {
    engine::Vec3{-5.71f, 1.14f, 0}, engine::Vec3{0.7f, 0.3f, 0}, engine::Vec3{6.04f, 0, 0}};
const std::array<const char*, Game10Manager::kSizeCount> kChickSounds = {
    Game10Manager::kSounds("chick1"), Game10Manager::kSounds("chick2"), Game10Manager::kSounds("chick3")};
// The chicks start at 0, 0.8 and 1.6 seconds; as each fall takes longer than the gap, the falls
// overlap.
constexpr float kChickDropTime = 2;
constexpr float kChickDropGap = 0.8f;
// The lowest start height, for chicks and items alike; StartHeight raises it when the view reaches
// higher.
constexpr float kItemStartHeight = 8;
// Even the small copy of the smallest picture is this wide and high to a finger, in world units.
constexpr float kMinTouchSize = 1.3f;
// Clear of the top edge when an object starts above the view.
constexpr float kAboveView = 0.2f;
// How far a held copy is drawn above the others.
constexpr int kLift = 2;
} // namespace

void Game10Manager::Describe(engine::FieldSet<Game10Manager>& f) {
    DescribeBase(f);
    f.Field("balloonSpawner", &Game10Manager::balloonSpawner);
    f.Field("helpingHand", &Game10Manager::helpingHand);
    f.Field("itemSprites", &Game10Manager::_itemSprites, engine::Entries{1, kPictureCount});
    f.Uses(kSceneSounds, kSounds);
    f.Uses(engine::kBoolParameters, kBoolParams);
    f.Uses(engine::kIntParameters, kIntParams);
}

float Game10Manager::ItemScale(Size size, std::size_t pictureIndex) {
    if (size >= kSizeCount || pictureIndex >= kPictureCount) return 0;
    return kDefaultScale[size] * kScaleMultipliers[pictureIndex];
}

// A place past the end is clamped to the rightmost one, so 5 gives the same position as 2.
engine::Vec3 Game10Manager::DropPosition(std::size_t place) {
    return kDropPositions[std::min(place, kSizeCount - 1)];
}

void Game10Manager::OnCreate() {
    GameManagerBase::OnCreate();
    InitChicks();
    InitDroppables();
    if (balloonSpawner) balloonSpawner->Initialize();
}

void Game10Manager::OnStart() {
    StartSequence(GameLoop());
}

void Game10Manager::InitChicks() {
    for (std::size_t s = 0; s < kSizeCount; ++s) {
        _chicks[s] = gameObject().Child(s);
        if (_chicks[s]) _chicks[s]->SetWorldPosition(kChickStart[s]);
    }
}

// Must run before the first level, because DropItems and the drop handlers work from the arrays
// filled here. All three droppables share _held, so there is one lifted copy at a time.
void Game10Manager::InitDroppables() {
    engine::SceneObject* holder = gameObject().Child(3);
    for (std::size_t s = 0; s < kSizeCount; ++s) {
        _items[s] = holder ? holder->Child(s) : nullptr;
        _droppables[s] = _items[s] ? _items[s]->GetComponent<Droppable>() : nullptr;
        if (!_droppables[s]) continue;
        _droppables[s]->OnDrop.Subscribe([this](Droppable& d, int status) { Item_OnDrop(d, status); });
        _droppables[s]->OnDragStart.Subscribe([this](Droppable& d) { Item_OnDrag(d); });
        // The copy in the finger is drawn over the other two, and so it is also the one the finger
        // finds when it slides across them; otherwise it would be left behind on the first it passes.
        _droppables[s]->lift = {.orders = kLift, .liftedOne = &_held};
    }
    // Goes over the items rather than the droppables, so that an item without a Droppable is
    // hidden too. DropItem shows each one again when its turn comes.
    for (engine::SceneObject* item : _items)
        if (item) item->SetActive(false);
}

float Game10Manager::StartHeight(const engine::SceneObject* o) const {
    const engine::Camera& camera = scene().camera;
    float half = 0;
    if (const auto* sprite = o->GetComponent<engine::Sprite>()) half = sprite->WorldBounds().Size().y / 2;
    // On a screen taller than 16:9 the view reaches above the usual start height.
    return std::max(kItemStartHeight, camera.position.y + camera.orthographicSize + half + kAboveView);
}

void Game10Manager::SetItemSpritesAndScale() {
    const engine::Picture* picture =
        _currentItemIndex < _itemSprites.size() ? _itemSprites[_currentItemIndex] : nullptr;
    for (std::size_t s = 0; s < kSizeCount; ++s) {
        engine::SceneObject* item = _items[s];
        if (!item) continue;
        const float scale = ItemScale(static_cast<Size>(s), _currentItemIndex);
        item->localScale = {scale, scale, 0};
        auto* sprite = item->GetComponent<engine::Sprite>();
        if (sprite) sprite->picture = picture;
        // The touch area covers the picture, and never shrinks below a small finger's size.
        if (auto* box = item->GetComponent<engine::BoxCollider>(); box && sprite && scale > 0) {
            // The box is scaled along with the item, so the minimum in world units is divided by
            // the scale: at 0.4 the box is at least 1.3 / 0.4 = 3.25 wide, which is 1.3 in the
            // world.
            const engine::Vec2 drawn = sprite->DrawSize();
            box->size = {std::max(drawn.x, kMinTouchSize / scale), std::max(drawn.y, kMinTouchSize / scale)};
        }
    }
}

void Game10Manager::AnimateChick(engine::SceneObject* chick) {
    if (auto* animator = chick->GetComponent<engine::Animator>()) {
        animator->SetInteger(kIntParams("colorIndex"), 3);
        animator->SetBool(kBoolParams("idle"), true);
    }
}

Droppable* Game10Manager::FindValidActiveItem() const {
    for (Droppable* d : _droppables)
        if (d && d->active) return d;
    return nullptr;
}

// Hints at one copy that can be dragged, and does nothing when there is none. A copy without a
// drop target gets its own position as the end of the hint.
void Game10Manager::ActivateHelpingHand() {
    Droppable* next = FindValidActiveItem();
    if (!next || !helpingHand) return;
    const engine::Vec3 to = next->dropTarget ? next->dropTarget->gameObject().WorldPosition()
                                             : next->gameObject().WorldPosition();
    helpingHand->StartTimeOut(next->gameObject().WorldPosition(), to);
}

void Game10Manager::Item_OnDrag(Droppable& /*item*/) {
    if (helpingHand) helpingHand->Abort();
}

// Status 1 puts the thing on the chick and may end the level; status 0 only plays a sound.
// Whatever the status, the hint is started again, because Item_OnDrag stopped it when the drag
// began.
void Game10Manager::Item_OnDrop(Droppable& item, int status) {
    if (status == 1) {
        if (audioManager) audioManager->Play(kSounds("springy"));
        if (item.dropTarget)
            if (engine::SceneObject* worn = item.dropTarget->gameObject().Child(_currentItemIndex))
                worn->SetActive(true);
        // Has to come before the test below, which counts the items still switched on; otherwise
        // the copy just placed would keep the level open.
        item.gameObject().SetActive(false);
        const bool allPlaced = std::none_of(
            _items.begin(), _items.end(), [](const engine::SceneObject* o) { return o && o->activeSelf(); });
        if (allPlaced) _wait = false;
    } else if (status == 0) {
        if (audioManager) audioManager->Play(kSounds("uhah"));
    }
    ActivateHelpingHand();
}

engine::Sequence Game10Manager::GameLoop() {
    co_await DropChicks();
    const std::size_t levels = _itemSprites.size();
    for (std::size_t i = 0; i < levels; ++i) {
        _currentItemIndex = i;
        // Raised before the items can be dragged, so that it can't overwrite the clearing done by
        // the last drop.
        _wait = true;
        SetItemSpritesAndScale();
        co_await DropItems();
        while (_wait)
            co_await engine::NextFrame();
        co_await engine::WaitSeconds(1);
    }
    co_await FinishGame({.balloons = balloonSpawner, .stopAtFade = kChickSounds});
}

engine::Sequence Game10Manager::DropChicks() {
    if (audioManager) audioManager->Play(kSounds("falling"));
    for (std::size_t s = 0; s < kSizeCount; ++s) {
        engine::SceneObject* c = _chicks[s];
        if (!c) continue;
        // The sideways start stays as in the table, but the height is worked out afresh to suit
        // the view and the chick's own size.
        c->SetWorldPosition({kChickStart[s].x, StartHeight(c), 0});
        // Holds s by value, since it runs when the chick arrives and the loop has moved on by
        // then.
        auto landed = [this, s](engine::SceneObject* arrived) {
            AnimateChick(arrived);
            if (audioManager) audioManager->Play(kChickSounds[s]);
        };
        if (!motionHelper) {
            c->SetWorldPosition(kChickPlace[s]);
            landed(c);
            continue;
        }
        engine::Sequence move =
            motionHelper->MoveGameObjectTowardsTarget(c, kChickPlace[s], kChickDropTime, landed);
        // The earlier chicks fall on their own while the loop waits out the gap. The last one is
        // awaited, and as it starts last with the same fall time, the others are down by then too.
        if (s + 1 < kSizeCount) {
            StartSequence(std::move(move));
            co_await engine::WaitSeconds(kChickDropGap);
        } else {
            co_await std::move(move);
        }
    }
    for (std::size_t s = kSizeCount; s-- > 0;)
        if (_chicks[s])
            if (engine::SceneObject* landedSign = _chicks[s]->Child(kShownWhenLanded))
                landedSign->SetActive(true);
}

engine::Sequence Game10Manager::DropItems() {
    // Two orders, equally likely; in neither does a copy land under the chick of its own size.
    struct Placing {
        Size size;
        std::size_t place;
    };
    std::array<Placing, kSizeCount> order;
    if (engine().random().Range(0.f, 1.f) >= 0.5f)
        order = {Placing{Medium, 0}, Placing{Small, 1}, Placing{Large, 2}};
    else
        order = {Placing{Small, 0}, Placing{Large, 1}, Placing{Medium, 2}};
    // Each drop is awaited, so the copies come down one at a time, from the left place to the
    // right.
    for (const Placing& p : order)
        if (_items[p.size]) co_await DropItem(_items[p.size], DropPosition(p.place));
    // Made draggable together, only after the last has landed, so that no copy can be taken while
    // another is still falling. The hint comes afterwards because it looks for an active
    // droppable.
    for (Size s : {Small, Medium, Large})
        if (_droppables[s]) _droppables[s]->active = true;
    ActivateHelpingHand();
}

// Brings one copy in from the right in two hops. For the left place at x = -5.818 it starts at
// 0.182, touches down at -3.818 and comes to rest at -5.818.
engine::Sequence Game10Manager::DropItem(engine::SceneObject* item, engine::Vec3 position) {
    Droppable* droppable = item->GetComponent<Droppable>();
    item->SetActive(true);
    item->SetWorldPosition({position.x + 6, StartHeight(item), 0});
    if (droppable) droppable->active = false;
    if (audioManager) audioManager->Play(kSounds("falling"));
    if (motionHelper) {
        co_await motionHelper->ArcGameObjectTowardsTarget(item, position + engine::Vec3{2, 0, 0}, 5, 1.5f);
        if (audioManager) audioManager->Play(kSounds("jump"));
        co_await motionHelper->ArcGameObjectTowardsTarget(item, position, 3, 0.8f);
    } else {
        item->SetWorldPosition(position);
    }
    if (audioManager) audioManager->Play(kSounds("jump"));
    // Called once the copy stands at its place; any earlier, its position would still be one along
    // the way.
    if (droppable) droppable->UpdateInitialPosition();
}

} // namespace barnlark
