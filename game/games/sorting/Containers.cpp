/*
 * Moves three containers through a level: down from above the view, icons revealed, then back up
 * on chains. Init must come first, while the containers still stand where the scene put them,
 * because Reset then lifts them away and Drop needs the remembered places to bring them back. The
 * landing of the last container records where the chains hook on, and Hoist steers by those
 * positions, so it has to follow a finished Drop. The long operations are coroutines that start
 * several moves side by side and wait where the next step depends on them.
 */
#include "games/sorting/Containers.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/Explosion.h"
#include "framework/MotionHelper.h"
#include "games/sorting/Item.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {
constexpr std::size_t kPuff = 0;
constexpr std::size_t kIcon = 1;
constexpr std::size_t kChains = 2;
constexpr std::size_t kShadow = 3;
constexpr std::size_t kImpactLeft = 4;
constexpr std::size_t kImpactRight = 5;

// Passes a missing object or animator on as null, which PlayImpact accepts.
engine::Animator* AnimatorOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}
} // namespace

void Containers::Describe(engine::FieldSet<Containers>& f) {
    f.List("containers", {&Containers::_container1, &Containers::_container2, &Containers::_container3});
    f.Field("containerSprites", &Containers::_containerSprites, engine::Entries{1});
    f.Field("chainSprite", &Containers::_chainSprite);
    f.Field("chainHoistSprite", &Containers::_chainHoistSprite);
    f.Field("icons", &Containers::_icons, engine::Entries{Item::kKindCount});
    f.Field("startY", &Containers::_startY);
    f.Uses(kSceneSounds, kSounds);
    f.Uses(engine::kBoolParameters, kBoolParams);
}

engine::SceneObject* Containers::container(int k) const {
    switch (k) {
    case 0: return _container1;
    case 1: return _container2;
    case 2: return _container3;
    default: return nullptr;
    }
}

// The range is tested while k is still signed; a negative value cast first would become a huge
// index.
engine::SceneObject* Containers::chains(int k) const {
    return k >= 0 && k < kCount ? _chains[static_cast<std::size_t>(k)] : nullptr;
}

void Containers::Init() {
    _audioManager = scene().FindFirst<AudioManager>();
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    for (int k = 0; k < kCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        engine::SceneObject* c = container(k);
        if (!c) continue;
        // Read before Reset changes the height; taken later, this would be the hidden position and
        // Drop would leave the container up there.
        _restingPositions[i] = c->WorldPosition();
        _chains[i] = c->Child(kChains);
        _impactRight[i] = AnimatorOf(c->Child(kImpactRight));
        _impactLeft[i] = AnimatorOf(c->Child(kImpactLeft));
    }
}

void Containers::ActivateChild(engine::SceneObject* container, std::size_t child, bool activate) {
    if (engine::SceneObject* o = container ? container->Child(child) : nullptr) o->SetActive(activate);
}

void Containers::ActivateShadow(engine::SceneObject* container, bool activate) {
    ActivateChild(container, kShadow, activate);
}

void Containers::SetChainSprites(engine::SceneObject* chains, bool hoist) {
    if (!chains) return;
    const engine::Picture* picture = hoist ? _chainHoistSprite : _chainSprite;
    for (engine::SceneObject* link : chains->children())
        if (auto* sprite = link->GetComponent<engine::Sprite>()) sprite->picture = picture;
}

// Can be called for every new level, since it also undoes what the last one left behind: shown
// icons, shadows, and chains with the carrying picture. An index outside its list leaves the
// picture as it was, so an icon index of -1 keeps the previous icon.
void Containers::Reset(const std::array<int, kCount>& iconIndexes, int containerSpriteIndex) {
    const engine::Picture* picture = nullptr;
    if (containerSpriteIndex >= 0 &&
        static_cast<std::size_t>(containerSpriteIndex) < _containerSprites.size())
        picture = _containerSprites[static_cast<std::size_t>(containerSpriteIndex)];
    for (int k = 0; k < kCount; ++k) {
        engine::SceneObject* c = container(k);
        if (!c) continue;
        if (auto* sprite = c->GetComponent<engine::Sprite>(); sprite && picture) sprite->picture = picture;
        c->SetWorldPosition({c->WorldPosition().x, _startY, 0});
    }
    // Switching off the icon also switches off the drop target on it, so nothing can be aimed at a
    // container before ShowIcons reveals it.
    for (std::size_t child : {kIcon, kPuff, kShadow})
        for (int k = 0; k < kCount; ++k)
            ActivateChild(container(k), child, false);
    for (engine::SceneObject* ch : _chains)
        SetChainSprites(ch, false);
    for (engine::SceneObject* ch : _chains)
        if (ch) ch->SetActive(false);
    for (int k = 0; k < kCount; ++k) {
        engine::SceneObject* icon = container(k) ? container(k)->Child(kIcon) : nullptr;
        auto* sprite = icon ? icon->GetComponent<engine::Sprite>() : nullptr;
        const int index = iconIndexes[static_cast<std::size_t>(k)];
        if (sprite && index >= 0 && static_cast<std::size_t>(index) < _icons.size())
            sprite->picture = _icons[static_cast<std::size_t>(index)];
    }
}

// "impact" starts the state; cleared at once, the state still plays to its end and then goes back, so
// the next landing can start it again.
void Containers::PlayImpact(engine::Animator* impact) {
    if (!impact) return;
    impact->SetBool(kBoolParams("impact"), true);
    impact->SetBool(kBoolParams("impact"), false);
}

// Needs k from 0 to 2, because the impact arrays are indexed without a check. The effects may be
// missing, but the index may not be out of range.
void Containers::ContainerLanded(int k) {
    const auto i = static_cast<std::size_t>(k);
    // The chains are placed once the last container is at rest: their hooks are where the containers are.
    if (k == kCount - 1) SetChains();
    ActivateShadow(container(k), true);
    PlayImpact(_impactLeft[i]);
    PlayImpact(_impactRight[i]);
}

// Expects the chains to be at their hooking places when called, and lifts them from there by 1.5:
// a hook at height 0.5 hangs its chain at 2.0. The chains travel with their containers as
// children, so Hoist's return to the hook positions is what makes this work again in the next
// level; otherwise they would climb 1.5 each time.
void Containers::SetChains() {
    for (std::size_t i = 0; i < _chains.size(); ++i)
        if (_chains[i]) _chainHoistPositions[i] = _chains[i]->WorldPosition();
    for (std::size_t i = 0; i < _chains.size(); ++i)
        if (_chains[i]) {
            const engine::Vec3 hook = _chainHoistPositions[i];
            _chains[i]->SetWorldPosition({hook.x, hook.y + kChainHangHeight, 0});
        }
    // Shown only after they have been raised, so they first appear hanging loose above the hooks.
    for (engine::SceneObject* ch : _chains)
        if (ch) ch->SetActive(true);
}

// The whistle starts at 0 and the containers begin to fall at about 2, 3 and 4 seconds. The
// interval also follows the last one, which covers its short fall, so the chains are placed before
// this sequence ends.
engine::Sequence Containers::Drop() {
    // Started alongside rather than awaited, so that the delay before the first fall counts from
    // the start of the whistle.
    if (_audioManager) StartSequence(_audioManager->FadeIn(kSounds("bombwhistle"), kWhistleFadeIn));
    co_await engine::WaitSeconds(kFirstFallDelay);
    for (int k = 0; k < kCount; ++k) {
        // Played as the fall begins, which is just 0.1 before the landing.
        if (_audioManager) _audioManager->Play(kSounds("thud"));
        engine::SceneObject* c = container(k);
        const engine::Vec3 rest = _restingPositions[static_cast<std::size_t>(k)];
        // The callback keeps its own k, as the loop may have gone on when the container lands.
        // Without a motion helper the container is put in place at once and the landing is handled
        // directly.
        if (c && _motionHelper)
            StartSequence(_motionHelper->MoveGameObjectTowardsTarget(
                c, rest, kFallTime, [this, k](engine::SceneObject*) { ContainerLanded(k); }));
        else if (c) {
            c->SetWorldPosition(rest);
            ContainerLanded(k);
        }
        co_await engine::WaitSeconds(kFallInterval);
    }
    co_await engine::NextFrame();
}

engine::Sequence Containers::ShowContainerIcon(engine::SceneObject* container) {
    if (_audioManager) _audioManager->Play(kSounds("air"));
    ActivateChild(container, kIcon, true);
    engine::SceneObject* puff = container ? container->Child(kPuff) : nullptr;
    // Awaiting the puff holds back the next icon until this one's effect is over; a container
    // without an Explosion goes on at once.
    if (auto* explosion = puff ? puff->GetComponent<Explosion>() : nullptr) co_await explosion->Explode();
}

engine::Sequence Containers::ShowIcons() {
    for (int k = 0; k < kCount; ++k) {
        co_await engine::WaitSeconds(kIconDelay);
        co_await ShowContainerIcon(container(k));
    }
    co_await engine::NextFrame();
}

// The stages take 2 + 0.3 + 0.5 + 2 = 4.8 in all: lower, pause, hook on, lift.
engine::Sequence Containers::Hoist() {
    if (_audioManager) _audioManager->Play(kSounds("machine"));
    // A chain hanging at 2.0 over a hook at 0.5 is lowered to 0.3 and then drawn up to 0.5.
    const engine::Vec3 dip{0, -kChainOvershoot, 0};
    // The moves of one stage start together and take equally long, so waiting for the last one
    // started is enough for all of them.
    engine::SequenceHandle last;
    for (std::size_t i = 0; i < _chains.size(); ++i)
        if (_chains[i] && _motionHelper)
            last = StartSequence(_motionHelper->MoveGameObjectTowardsTarget(
                _chains[i], _chainHoistPositions[i] + dip, kChainLowerTime));
    if (last) co_await engine::WaitFor(last);
    co_await engine::WaitSeconds(kChainHookPause);
    // Emptied so that a stage in which nothing moves isn't made to wait on a handle from the stage
    // before.
    last = {};
    for (std::size_t i = 0; i < _chains.size(); ++i)
        if (_chains[i] && _motionHelper)
            last = StartSequence(_motionHelper->MoveGameObjectTowardsTarget(
                _chains[i], _chainHoistPositions[i], kChainHookTime));
    if (last) co_await engine::WaitFor(last);
    // The carrying picture goes on only now that the chains have reached their hooks, and the
    // shadows go off before the containers leave the ground.
    for (engine::SceneObject* ch : _chains)
        SetChainSprites(ch, true);
    for (int k = 0; k < kCount; ++k)
        ActivateShadow(container(k), false);
    last = {};
    // Moving the containers is enough, since the chains are their children and rise with them. The
    // target is the same height that Reset uses, with x left alone.
    for (int k = 0; k < kCount; ++k) {
        engine::SceneObject* c = container(k);
        if (!c) continue;
        const engine::Vec3 up{c->WorldPosition().x, _startY, 0};
        if (_motionHelper)
            last = StartSequence(_motionHelper->MoveGameObjectTowardsTarget(c, up, kHoistTime));
        else
            c->SetWorldPosition(up);
    }
    if (last) co_await engine::WaitFor(last);
}

} // namespace barnlark
