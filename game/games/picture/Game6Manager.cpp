#include "games/picture/Game6Manager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/Droppable.h"
#include "framework/HelpingHand.h"
#include "framework/SceneLoader.h"

#include "engine/SceneObject.h"

namespace barnlark {

namespace {
constexpr float kFirstPause = 1;
constexpr float kLaterPause = 3;
constexpr float kPopGap = 0.5f;
constexpr float kBeforeBell = 1;
constexpr float kApplauseToBalloons = 3;
// How far a held icon (and its disc) is drawn above the others.
constexpr int kLift = 2;
} // namespace

void Game6Manager::Describe(engine::FieldSet<Game6Manager>& f) {
    DescribeBase(f);
    // A place holder for each icon of every stage; the notifier's two looks, then the icons.
    f.Field("objects", &Game6Manager::_objects, engine::Children{kStageCount * kPerStage});
    f.Field("notifier", &Game6Manager::_notifier, engine::Children{kFirstIcon + kStageCount * kPerStage});
    f.Field("balloonSpawner", &Game6Manager::_balloonSpawner);
    f.Field("helpingHand", &Game6Manager::helpingHand);
    f.Uses(kSceneSounds, kSounds);
}

void Game6Manager::OnCreate() {
    GameManagerBase::OnCreate();
    if (_notifier)
        for (engine::SceneObject* child : _notifier->children())
            if (auto* d = child->GetComponent<Droppable>()) {
                d->OnDrop.Subscribe([this](Droppable& icon, int status) { Droppable_OnDrop(icon, status); });
                d->OnDrag.Subscribe([this](Droppable& icon) { Droppable_OnDrag(icon); });
                // The icon in the finger is drawn over the other icons, and so it is also the one the
                // finger finds when it slides across them; otherwise it would be left behind on the
                // first icon it passes.
                d->lift = {.orders = kLift, .children = true, .liftedOne = &_held};
            }
    _wait = true;
    if (_balloonSpawner) _balloonSpawner->Initialize();
}

void Game6Manager::OnStart() {
    StartSequence(GameLoop());
}

engine::SceneObject* Game6Manager::GetActiveIconInNotifier() const {
    if (!_notifier) return nullptr;
    for (std::size_t k = kFirstIcon; k < _notifier->ChildCount(); ++k)
        if (_notifier->Child(k)->activeSelf()) return _notifier->Child(k);
    return nullptr;
}

void Game6Manager::ShowHintFor(engine::SceneObject* icon) {
    if (!helpingHand || !icon) return;
    const auto* d = icon->GetComponent<Droppable>();
    const engine::Vec3 to =
        d && d->dropTarget ? d->dropTarget->gameObject().WorldPosition() : icon->WorldPosition();
    helpingHand->StartTimeOut(icon->WorldPosition(), to);
}

engine::Sequence Game6Manager::GameLoop() {
    for (int stage = 0; stage < kStageCount; ++stage) {
        _wait = true;
        if (_notifier) _notifier->SetActive(false);
        co_await engine::WaitSeconds(stage == 0 ? kFirstPause : kLaterPause);
        co_await PopInPlaceHoldersAndIcons();
        co_await engine::WaitSeconds(kBeforeBell);
        if (audioManager) audioManager->Play(kSounds("bell"));
        if (_notifier) {
            _notifier->SetActive(true);
            const bool left = IsLeftNotifier();
            if (engine::SceneObject* look = _notifier->Child(0)) look->SetActive(left);
            if (engine::SceneObject* look = _notifier->Child(1)) look->SetActive(!left);
        }
        while (_wait)
            co_await engine::NextFrame();
    }
    if (_notifier) _notifier->SetActive(false);
    co_await FinishGame({.applauseToBalloons = kApplauseToBalloons, .balloons = _balloonSpawner});
}

engine::Sequence Game6Manager::PopInPlaceHoldersAndIcons() {
    // Content with too few place holders, which would leave a stage that never ends, is refused at
    // load; this guards a scene made in code.
    if (!_objects || _objectIndex >= static_cast<int>(_objects->ChildCount())) co_return;
    for (int k = 0; k < kPerStage; ++k) {
        if (audioManager) audioManager->Play(kSounds("jump"));
        const auto index = static_cast<std::size_t>(_objectIndex);
        if (engine::SceneObject* holder = _objects->Child(index)) holder->SetActive(true);
        engine::SceneObject* icon = _notifier ? _notifier->Child(index + kFirstIcon) : nullptr;
        if (icon) icon->SetActive(true);
        ShowHintFor(icon);
        ++_objectIndex;
        co_await engine::WaitSeconds(kPopGap);
    }
}

void Game6Manager::Droppable_OnDrag(Droppable& /*obj*/) {
    if (helpingHand) helpingHand->Abort();
}

void Game6Manager::Droppable_OnDrop(Droppable& icon, int status) {
    if (status == 1) {
        if (icon.dropTarget) {
            engine::SceneObject& marker = icon.dropTarget->gameObject();
            if (engine::SceneObject* holder = marker.parent())
                if (engine::SceneObject* thing = holder->Child(0)) thing->SetActive(true);
            marker.SetActive(false);
        }
        icon.gameObject().SetActive(false);
        if (audioManager) audioManager->Play(kSounds("springy"));
        if (helpingHand) helpingHand->Abort();
        if (engine::SceneObject* next = GetActiveIconInNotifier())
            ShowHintFor(next);
        else
            _wait = false;
    } else if (status == 0) {
        if (audioManager) audioManager->Play(kSounds("uhah"));
        if (helpingHand) helpingHand->Reset();
    } else if (helpingHand) {
        helpingHand->Reset();
    }
}

} // namespace barnlark
