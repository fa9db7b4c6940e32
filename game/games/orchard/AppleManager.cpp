/*
 * Gives the apples their colours, answers touches on them and moves the right ones to the ground.
 * InitApples has to run first, because it stores the pictures that turn a colour index into a look
 * and, in ColorOf, a look back into an index. Apple_OnTouch compares that index with
 * `_currentColorIndex` and either starts the DropApple sequence or plays a sound. SetRandomSprite
 * deals colours from one list shared by all apples, so the order in which they pass through it
 * matters.
 */
#include "games/orchard/AppleManager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/Droppable.h"
#include "framework/MotionHelper.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace barnlark {

void AppleManager::Describe(engine::FieldSet<AppleManager>& f) {
    f.Field("applesContainer", &AppleManager::_applesContainer);
    f.Field("applesPerTree", &AppleManager::_applesPerTree);
    f.Uses(kSceneSounds, kSounds);
}

void AppleManager::OnCreate() {
    _audioManager = scene().FindFirst<AudioManager>();
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    // One tree holds from one to nine colours; anything else would empty the list of free colours.
    _applesPerTree = std::clamp(_applesPerTree, 1, kColorCount);
    _currentspriteIndexes.reserve(kColorCount);
}

void AppleManager::Update() {
    ShowPlacesInView();
}

void AppleManager::ShowPlacesInView() {
    if (!_applesContainer) return;
    const engine::Camera& camera = engine().mainCamera();
    // Half the view's width plus the margin: an orthographic size of 5 and an aspect of 1.6 give 8
    // + 3.5 = 11.5 units to either side. A dropped apple lies at most 2 units right of its holder,
    // so when the holder goes off at the left, the apple is at least 1.5 units outside too.
    const float reach = camera.orthographicSize * camera.Aspect() + kViewMargin;
    // The places only move with the orchard, so one world position serves for all of them.
    const engine::Vec3 origin = _applesContainer->WorldPosition();
    const float scale = _applesContainer->WorldScale().x;
    for (engine::SceneObject* holder : _applesContainer->children()) {
        const float x = origin.x + holder->localPosition.x * scale;
        const bool near = x > camera.position.x - reach && x < camera.position.x + reach;
        if (holder->activeSelf() != near) holder->SetActive(near);
    }
}

void AppleManager::InitApples(const std::vector<const engine::Picture*>& appleSprites) {
    _appleSprites = appleSprites;
    if (!_applesContainer) return;
    for (engine::SceneObject* holder : _applesContainer->children()) {
        engine::SceneObject* apple = holder->Child(0);
        if (!apple) continue;
        // Subscribes without looking for an earlier subscription, so this belongs once at the
        // start; Reset recolours the apples later without subscribing again.
        if (auto* droppable = apple->GetComponent<Droppable>())
            droppable->OnTouch.Subscribe([this](Droppable& d) { Apple_OnTouch(d); });
        SetRandomSprite(apple);
    }
}

void AppleManager::Reset() {
    if (!_applesContainer) return;
    for (engine::SceneObject* holder : _applesContainer->children())
        if (engine::SceneObject* apple = holder->Child(0)) ResetApple(apple);
}

void AppleManager::ResetApple(engine::SceneObject* apple) {
    // The holder's position is the apple's home, so the apple finds its tree wherever the orchard
    // has moved.
    if (apple->parent()) apple->SetWorldPosition(apple->parent()->WorldPosition());
    if (auto* droppable = apple->GetComponent<Droppable>()) droppable->active = true;
    if (auto* collider = apple->GetComponent<engine::CircleCollider>()) collider->enabled = true;
    SetRandomSprite(apple);
}

void AppleManager::HideApple(engine::SceneObject* apple) {
    if (auto* sprite = apple->GetComponent<engine::Sprite>()) sprite->tint = {1, 1, 1, 0};
}

// Draws without putting back. With 3 apples per tree the list shrinks from 9 to 8, 7 and 6, and at
// 6 = 9 - 3 it is refilled: apples 1 to 3 differ, while apple 4 may repeat one of them. The list
// carries over between calls, so resetting a single apple shifts where later groups begin.
void AppleManager::SetRandomSprite(engine::SceneObject* apple) {
    if (!_haveSpriteIndexes) {
        _currentspriteIndexes.assign(_spriteIndexes.begin(), _spriteIndexes.end());
        _haveSpriteIndexes = true;
    }
    const int pick = engine().random().Range(0, static_cast<int>(_currentspriteIndexes.size()));
    const int colorIndex = _currentspriteIndexes[static_cast<std::size_t>(pick)];
    _currentspriteIndexes.erase(_currentspriteIndexes.begin() + pick);
    // A group of `_applesPerTree` picks is done: the next group draws from all nine again.
    if (static_cast<int>(_currentspriteIndexes.size()) == kColorCount - _applesPerTree)
        _currentspriteIndexes.assign(_spriteIndexes.begin(), _spriteIndexes.end());
    auto* sprite = apple->GetComponent<engine::Sprite>();
    if (!sprite) return;
    if (static_cast<std::size_t>(colorIndex) < _appleSprites.size())
        sprite->picture = _appleSprites[static_cast<std::size_t>(colorIndex)];
    sprite->tint = {1, 1, 1, 1};
}

int AppleManager::ColorOf(const engine::SceneObject& apple) const {
    const auto* sprite = apple.GetComponent<engine::Sprite>();
    if (!sprite || !sprite->picture) return -1;
    // Compares picture pointers, so a colour is found only for the very pictures given to
    // InitApples.
    const auto it = std::find(_appleSprites.begin(), _appleSprites.end(), sprite->picture);
    return it == _appleSprites.end() ? -1 : static_cast<int>(it - _appleSprites.begin());
}

void AppleManager::Apple_OnTouch(Droppable& apple) {
    // -1 means no called colour here and an unknown one in ColorOf; without this return the two
    // would match and the apple would drop.
    if (_currentColorIndex < 0) return;
    if (ColorOf(apple.gameObject()) == _currentColorIndex) {
        StartSequence(DropApple(apple));
    } else if (_audioManager) {
        _audioManager->PlayDelayed(kSounds("uhah"), 0);
    }
}

void AppleManager::PlayJump(engine::SceneObject*) {
    if (_audioManager) _audioManager->PlayDelayed(kSounds("jump"), 0);
}

engine::Sequence AppleManager::DropApple(Droppable& apple) {
    engine::SceneObject* o = &apple.gameObject();
    // The drop owns the apple from the first touch on: a second touch while it falls would start a
    // second pair of hops that fights this one over the apple's position.
    apple.active = false;
    if (_audioManager) _audioManager->PlayDelayed(kSounds("plop"), 0);
    // Two units on, but never past the right edge of the view: an apple tapped near the edge lands
    // where the child sees it.
    float landX = o->WorldPosition().x + kDropOffsetX;
    const engine::Camera& camera = engine().mainCamera();
    const auto* sprite = o->GetComponent<engine::Sprite>();
    const float half = sprite ? std::fabs(sprite->DrawSize().x) / 2 : 0.f;
    // With the camera at 0, a half width of 8 and an apple 1 unit wide, one hanging at 7 would
    // land at 9 but is held to 7.5; its first hop then ends at 6.5.
    landX = std::min(landX, camera.position.x + camera.orthographicSize * camera.Aspect() - half);
    const engine::Vec3 dropLocation{landX, kGroundY, 0};
    const engine::Vec3 firstHop = dropLocation + engine::Vec3{-1, 0, 0};
    if (_motionHelper) {
        co_await _motionHelper->ArcGameObjectTowardsTarget(o, firstHop, 3, 1,
                                                           [this](engine::SceneObject* a) { PlayJump(a); });
        co_await _motionHelper->ArcGameObjectTowardsTarget(o, dropLocation, 1, 0.5f,
                                                           [this](engine::SceneObject* a) { PlayJump(a); });
    } else {
        o->SetWorldPosition(dropLocation);
    }
    apple.active = false;
}

} // namespace barnlark
