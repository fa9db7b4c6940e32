/*
 * Takes the juice game's fruit from branch to ground to juicer. Init collects the fruit and
 * listens to them; for a level the caller then runs Reset, ShowFruits and ActivateFruits in that
 * order. A touch starts DropFruit, which draws a size, sets the matching targets and lands the
 * fruit, and an accepted drop sinks it out of sight. `_isFruitOnGround` ties these steps together:
 * the touch raises it, the end of the sinking lowers it, and touches in between are ignored.
 * Landing, dragging and dropping are passed on as events.
 */
#include "games/juice/FruitManager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/Droppable.h"
#include "framework/ListHelper.h"
#include "framework/MotionHelper.h"
#include "games/juice/Fruit.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <array>

namespace barnlark {

namespace {
// The fall: a high arc that touches down one unit short of the spot, on the tree's side, then a
// small bounce onto it.
constexpr float kFallAmplitude = 3;
constexpr float kFallTime = 1;
constexpr float kBounceAmplitude = 1;
constexpr float kBounceTime = 0.5f;
constexpr float kGrowTime = 1;
// An accepted fruit sinks this far into its opening, over this long.
constexpr float kSinkDepth = 2;
constexpr float kSinkTime = 3;
constexpr float kShowInterval = 0.1f;

engine::Sprite* SpriteOf(Fruit& fruit) {
    return fruit.gameObject().GetComponent<engine::Sprite>();
}
engine::CircleCollider* ColliderOf(Fruit& fruit) {
    return fruit.gameObject().GetComponent<engine::CircleCollider>();
}
} // namespace

void FruitManager::Describe(engine::FieldSet<FruitManager>& f) {
    f.Field("fruitsContainer", &FruitManager::_fruitsContainer);
    f.Field("dropTargetSmall", &FruitManager::_dropTargetSmall);
    f.Field("dropTargetMedium", &FruitManager::_dropTargetMedium);
    f.Field("dropTargetLarge", &FruitManager::_dropTargetLarge);
    f.List("smallFruits",
           {&FruitManager::fruit1Small, &FruitManager::fruit2Small, &FruitManager::fruit3Small});
    f.List("bigFruits", {&FruitManager::fruit1Big, &FruitManager::fruit2Big, &FruitManager::fruit3Big});
    f.Field("fruitMinScale", &FruitManager::fruitMinScale);
    f.Field("fruitMaxScale", &FruitManager::fruitMaxScale);
    f.Field("fruitSmallColliderRadius", &FruitManager::fruitSmallColliderRadius);
    f.Field("fruitMediumColliderRadius", &FruitManager::fruitMediumColliderRadius);
    f.Field("fruitLargeColliderRadius", &FruitManager::fruitLargeColliderRadius);
    f.Uses(kSceneSounds, kSounds);
}

// Has to run before Reset, which needs the list and the authored radii gathered here.
void FruitManager::Init() {
    _audioManager = scene().FindFirst<AudioManager>();
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    _fruits.clear();
    if (!_fruitsContainer) return;
    _fruits.reserve(_fruitsContainer->ChildCount());
    for (engine::SceneObject* child : _fruitsContainer->children()) {
        Fruit* fruit = child->GetComponent<Fruit>();
        if (!fruit) continue;
        // Kept because DropFruit overwrites the collider's radius with the one for the drawn size;
        // Reset puts this value back for the next level.
        if (engine::CircleCollider* collider = ColliderOf(*fruit))
            fruit->startColliderRadius = collider->radius;
        fruit->OnTouch.Subscribe([this, fruit](Droppable&) { Fruit_OnTouch(*fruit); });
        fruit->OnDrag.Subscribe([this, fruit](Droppable&) { Fruit_OnDrag(*fruit); });
        fruit->OnDrop.Subscribe([this, fruit](Droppable&, int status) { Fruit_OnDrop(*fruit, status); });
        _fruits.push_back(fruit);
    }
}

const engine::Picture* FruitManager::SmallPicture() const {
    switch (_currentLevel) {
    case 0: return fruit1Small;
    case 1: return fruit2Small;
    default: return fruit3Small;
    }
}

const engine::Picture* FruitManager::BigPicture() const {
    switch (_currentLevel) {
    case 0: return fruit1Big;
    case 1: return fruit2Big;
    default: return fruit3Big;
    }
}

// Undoes what the fall and the sinking did to picture, order, scale, radius, mode and position. It
// leaves `_isFruitOnGround` alone, so it belongs after the last fruit has sunk, as in
// Game5Manager::GameLoop.
void FruitManager::Reset(int level) {
    _currentLevel = level;
    for (Fruit* fruit : _fruits) {
        engine::SceneObject& o = fruit->gameObject();
        o.SetActive(false);
        fruit->Mode = Droppable::Modes::Touch;
        // Untouchable until ActivateFruits, so that a fruit popping up cannot be taken yet.
        fruit->active = false;
        o.SetWorldPosition(fruit->startPosition);
        o.localScale = {1, 1, 0};
        if (engine::Sprite* sprite = SpriteOf(*fruit)) {
            sprite->picture = SmallPicture();
            sprite->order = kTreeOrder;
        }
        if (engine::CircleCollider* collider = ColliderOf(*fruit))
            collider->radius = fruit->startColliderRadius;
    }
    // Five of each size make fifteen draws, one for each fruit on the tree; a sixteenth fruit
    // would get ChooseSize's fallback, small.
    _numberOfSmallSize = _numberOfMediumSize = _numberOfLargeSize = kFruitsPerSize;
}

int FruitManager::remaining(Size size) const {
    switch (size) {
    case Small: return _numberOfSmallSize;
    case Medium: return _numberOfMediumSize;
    default: return _numberOfLargeSize;
    }
}

// Goes by the active flag of the container's children, so a sinking fruit still counts until its
// move ends and hides it.
bool FruitManager::IsFruitAvailable() const {
    if (!_fruitsContainer) return false;
    for (const engine::SceneObject* child : _fruitsContainer->children())
        if (child->activeSelf()) return true;
    return false;
}

engine::Sequence FruitManager::ShowFruits() {
    // The order is held in the sequence itself, so it lasts across the waits. Fifteen fruits take
    // about 1.5 s.
    const std::vector<Fruit*> order =
        ListHelper::ShuffleList(_fruits, static_cast<int>(_fruits.size()), engine().random());
    for (Fruit* fruit : order) {
        co_await engine::WaitSeconds(kShowInterval);
        if (_audioManager) _audioManager->Play(kSounds("plop"));
        fruit->gameObject().SetActive(true);
    }
}

void FruitManager::ActivateFruits() {
    for (Fruit* fruit : _fruits) {
        fruit->Mode = Droppable::Modes::Touch;
        fruit->Activate(true);
    }
}

int FruitManager::ChooseSize(int small, int medium, int large, engine::Random& random) {
    // The sizes still in stock are packed at the front of `left`, then one slot is drawn. With 2
    // small, 0 medium and 5 large, `left` starts with Small, Large and n is 2, so each has one
    // chance in two although more large ones remain. Range has to leave out its upper bound, or
    // index n would name an unfilled slot.
    std::array<int, 3> left{};
    int n = 0;
    if (small > 0) left[static_cast<std::size_t>(n++)] = Small;
    if (medium > 0) left[static_cast<std::size_t>(n++)] = Medium;
    if (large > 0) left[static_cast<std::size_t>(n++)] = Large;
    if (n == 0) return Small;
    return left[static_cast<std::size_t>(random.Range(0, n))];
}

void FruitManager::Fruit_OnTouch(Fruit& fruit) {
    if (_isFruitOnGround) return;
    // Set before the sequence starts, so that a second touch, on this fruit or another, is turned
    // away until this one has sunk.
    _isFruitOnGround = true;
    StartSequence(DropFruit(&fruit));
}

engine::Sequence FruitManager::DropFruit(Fruit* fruit) {
    engine::SceneObject& o = fruit->gameObject();
    engine::Sprite* sprite = SpriteOf(*fruit);
    engine::CircleCollider* collider = ColliderOf(*fruit);
    if (_audioManager) _audioManager->Play(kSounds("plop"));
    if (sprite) sprite->picture = BigPicture();
    o.localScale = {fruitMinScale, fruitMinScale, 0};

    float radius = fruitSmallColliderRadius;
    switch (ChooseSize(_numberOfSmallSize, _numberOfMediumSize, _numberOfLargeSize, engine().random())) {
    case Medium:
        fruit->dropTarget = _dropTargetMedium;
        fruit->invalidTargets.assign({_dropTargetSmall, _dropTargetLarge});
        radius = fruitMediumColliderRadius;
        --_numberOfMediumSize;
        // Medium ends halfway: with a minimum of 0.5 and a maximum of 1 it grows to 0.75. The
        // growth is not awaited, so it runs during the fall.
        if (_motionHelper)
            StartSequence(_motionHelper->ScaleGameObject(&o, (fruitMinScale + fruitMaxScale) / 2, kGrowTime));
        break;
    case Large:
        fruit->dropTarget = _dropTargetLarge;
        fruit->invalidTargets.assign({_dropTargetSmall, _dropTargetMedium});
        radius = fruitLargeColliderRadius;
        --_numberOfLargeSize;
        if (_motionHelper) StartSequence(_motionHelper->ScaleGameObject(&o, fruitMaxScale, kGrowTime));
        break;
    default:
        fruit->dropTarget = _dropTargetSmall;
        fruit->invalidTargets.assign({_dropTargetMedium, _dropTargetLarge});
        radius = fruitSmallColliderRadius;
        --_numberOfSmallSize;
        break;
    }
    if (collider) collider->radius = radius;
    // Mode stays Touch during the fall, so this order is what tells a falling fruit from a hanging
    // one in Game5Autoplayer's OnTree.
    if (sprite) sprite->order = kFallingOrder;

    const engine::Vec3 spot = fruit->dropLocation;
    // A fruit starting at x 2 for a spot at x 4.2 gets side -1: it touches down at 3.2, then
    // bounces to 4.2. From the right, or straight above, side is 1 and the bounce goes left.
    const float side = fruit->startPosition.x < spot.x ? -1.f : 1.f;
    auto jump = [this](engine::SceneObject*) {
        if (_audioManager) _audioManager->Play(kSounds("jump"));
    };
    if (_motionHelper) {
        co_await _motionHelper->ArcGameObjectTowardsTarget(&o, spot + engine::Vec3{side, 0, 0},
                                                           kFallAmplitude, kFallTime, jump);
        co_await _motionHelper->ArcGameObjectTowardsTarget(&o, spot, kBounceAmplitude, kBounceTime, jump);
    } else {
        o.SetWorldPosition(spot);
    }
    // Comes after the landing, when the fruit stands on its spot and no longer on its branch.
    // Listeners are told last, with targets and mode ready.
    fruit->UpdateInitialPosition();
    fruit->Mode = Droppable::Modes::Draggable;
    OnFruitDroppedFromTree.Raise(*fruit);
}

void FruitManager::Fruit_OnDrag(Fruit& fruit) {
    OnFruitDragged.Raise(fruit);
}

// Status 1 is an accepted drop; 0 adds the "uhah", and other values are silent but reported as a
// failure too. A refused fruit keeps `_isFruitOnGround` set and still blocks the tree.
void FruitManager::Fruit_OnDrop(Fruit& fruit, int status) {
    if (status == 1) {
        if (_audioManager) _audioManager->Play(kSounds("plop"));
        engine::SceneObject& o = fruit.gameObject();
        const engine::Vec3 mouth =
            fruit.dropTarget ? fruit.dropTarget->gameObject().WorldPosition() : o.WorldPosition();
        o.SetWorldPosition(mouth);
        if (engine::Sprite* sprite = SpriteOf(fruit)) sprite->order = kSinkingOrder;
        // Frees the tree when the fruit is gone: at the end of the 3 s sinking with a
        // MotionHelper, at once without one.
        auto sunk = [this](engine::SceneObject* sinking) {
            sinking->SetActive(false);
            _isFruitOnGround = false;
        };
        if (_motionHelper)
            StartSequence(_motionHelper->MoveGameObjectTowardsTarget(
                &o, mouth + engine::Vec3{0, -kSinkDepth, 0}, kSinkTime, sunk));
        else
            sunk(&o);
        OnFruitDroppedIntoFunnel.Raise(fruit, true);
        return;
    }
    if (status == 0 && _audioManager) _audioManager->Play(kSounds("uhah"));
    OnFruitDroppedIntoFunnel.Raise(fruit, false);
}

} // namespace barnlark
