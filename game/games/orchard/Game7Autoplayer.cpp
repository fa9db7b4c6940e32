#include "games/orchard/Game7Autoplayer.h"

#include "framework/Droppable.h"
#include "games/orchard/AppleManager.h"
#include "games/orchard/Game7Manager.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace barnlark {

namespace {

// After the hen has eaten, a moment to see whether she stops to lay.
constexpr float kAfterBite = 1.3f;
// An apple lands two units right of where it hung; it must land clear in front of her beak.
constexpr float kLandMargin = 0.4f;
// Apples this close to the view's edge are left for later.
constexpr float kEdgeMargin = 0.8f;
// A child looks again only every so often, not in every frame.
constexpr float kLookAgain = 0.1f;

const engine::Sprite* SpriteOf(const engine::SceneObject* o) {
    return o ? o->GetComponent<engine::Sprite>() : nullptr;
}

bool Shown(const engine::SceneObject* o) {
    const engine::Sprite* s = SpriteOf(o);
    return o && o->ActiveInHierarchy() && s && s->tint.a > 0;
}

} // namespace

void Game7Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    if (scene != _scene) {
        _scene = scene;
        _game = scene->FindFirst<Game7Manager>();
        _apples = scene->FindFirst<AppleManager>();
    }
    const Game7Manager* game = _game;
    const AppleManager* apples = _apples;
    if (!game || !apples || !game->_chicken || !apples->_applesContainer) return;
    const float now = static_cast<float>(engine.time().now);

    // The colour as the bubble shows it.
    if (engine::SceneObject* bubble = game->_notification; bubble && Shown(bubble))
        if (const engine::Sprite* shown = SpriteOf(bubble->Child(0)); shown && shown->tint.a > 0)
            _called = shown->picture;

    // Where her beak takes apples: the trigger at her front.
    const engine::Collider* beak = game->_chicken->GetComponent<engine::Collider>();
    if (!beak) return;
    engine::Vec2 beakMin, beakMax;
    beak->WorldBox(beakMin, beakMax);

    if (_sent) {
        const bool eaten = !Shown(_sent);
        const bool passed = _sent->WorldPosition().x < beakMin.x - 1;
        if (!eaten && !passed) {
            fingers.Wait(kLookAgain);
            return;
        }
        _sent = nullptr;
        if (eaten) _restUntil = now + kAfterBite;
    }
    if (now < _restUntil || !_called) return;
    const engine::Animator* hen = game->_chicken->GetComponent<engine::Animator>();
    if (!hen || hen->CurrentStateName() != "walk") return;

    const engine::Camera& camera = engine.mainCamera();
    const engine::Vec3 low = camera.ScreenToWorldPoint({0, 0});
    const engine::Vec3 high = camera.ScreenToWorldPoint(camera.screenSize);
    engine::SceneObject* best = nullptr;
    for (engine::SceneObject* holder : apples->_applesContainer->children()) {
        engine::SceneObject* apple = holder->Child(0);
        if (!Shown(apple) || SpriteOf(apple)->picture != _called) continue;
        const auto* touch = apple->GetComponent<Droppable>();
        const auto* collider = apple->GetComponent<engine::CircleCollider>();
        if (!touch || !touch->active || !collider || !collider->enabled) continue;
        const engine::Vec3 p = apple->WorldPosition();
        const float landing = p.x + AppleManager::kDropOffsetX - collider->WorldRadius();
        if (landing < beakMax.x + kLandMargin) continue;
        if (p.x > std::max(low.x, high.x) - kEdgeMargin || p.y > std::max(low.y, high.y) - kEdgeMargin)
            continue;
        if (!best || p.x < best->WorldPosition().x) best = apple;
    }
    if (!best) {
        fingers.Wait(kLookAgain);
        return;
    }
    const engine::Vec3 p = best->WorldPosition();
    fingers.Tap({p.x, p.y});
    _sent = best;
}

} // namespace barnlark
