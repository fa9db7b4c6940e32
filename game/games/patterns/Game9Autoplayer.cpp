/*
 * Plans one drag at a time from the state of the Game9Manager: it reads which picture the next
 * place needs, looks for a hanging fruit that shows it, and gives the fingers a short wait and a
 * drag with one bend. While there is no scene, no complete pattern or no free place, Plan returns
 * without giving the fingers anything to do.
 */
#include "games/patterns/Game9Autoplayer.h"

#include "framework/Droppable.h"
#include "games/patterns/Game9Manager.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace barnlark {

namespace {

// A moment to look at the row, then a calm carry to the place.
constexpr float kLookTime = 0.35f;
constexpr float kDragTime = 0.9f;
// How far below the lowest fruit the finger turns towards the row.
constexpr float kBelowTree = 1.0f;
// Room kept between the finger and any other fruit's collider.
constexpr float kMargin = 0.04f;

const engine::Picture* PictureOf(const engine::SceneObject& o) {
    const engine::Sprite* sprite = o.GetComponent<engine::Sprite>();
    return sprite ? sprite->picture : nullptr;
}

// The collider's radius is scaled by x alone, and its absolute value keeps a mirrored object's
// radius positive. Without a collider 0.6 is assumed.
float Radius(const engine::SceneObject& o) {
    const engine::CircleCollider* c = o.GetComponent<engine::CircleCollider>();
    return c ? c->radius * std::fabs(o.WorldScale().x) : 0.6f;
}

// Projects p onto the segment and clamps the foot to its ends. For a = (0, 0), b = (4, 0) and p =
// (7, 4), t is 28 / 16 = 1.75, cut to 1, and the distance to b is 5. A segment without length
// gives the distance to a.
float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float l2 = dx * dx + dy * dy;
    float t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.f, 1.f);
    return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
}

} // namespace

void Game9Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    const Game9Manager* manager = scene->FindFirst<Game9Manager>();
    if (!manager || manager->config().levels.empty()) return;
    const auto& places = manager->groundFruits();
    const int next = manager->currentDropTargetIndex();
    const auto& level = manager->config().levels[static_cast<std::size_t>(manager->currentLevelIndex())];
    const int length = static_cast<int>(level.fruitSequence.size());
    if (next < length || next >= static_cast<int>(places.size())) return;
    // Wait until the whole pattern is on the row.
    for (int i = 0; i < length; ++i)
        if (!places[static_cast<std::size_t>(i)]->activeSelf()) return;
    // One period back shows the answer: with the pattern 3, 1, 1 and next at 4, place 1 is the
    // model and shows kind 1.
    const engine::SceneObject* model = places[static_cast<std::size_t>(next - length)];
    if (!model->activeSelf()) return;
    const engine::Picture* wanted = PictureOf(*model);

    const auto& fruits = manager->treeFruits();
    float lowest = 1e9f;
    for (const Droppable* f : fruits) {
        const engine::SceneObject& o = f->gameObject();
        if (o.activeSelf()) lowest = std::min(lowest, o.WorldPosition().y);
    }
    const engine::Vec3 target = places[static_cast<std::size_t>(next)]->WorldPosition();
    const engine::Vec2 to{target.x, target.y};

    const Droppable* choice = nullptr;
    engine::Vec2 from{}, via{};
    for (const Droppable* f : fruits) {
        const engine::SceneObject& o = f->gameObject();
        // Only a fruit that hangs still on the tree and can be taken.
        if (!o.activeSelf() || !f->active || PictureOf(o) != wanted) continue;
        const engine::Vec3 p = o.WorldPosition();
        // A fruit more than a thousandth of a unit from its place is being carried or moved.
        if (std::hypot(p.x - f->initialPosition.x, p.y - f->initialPosition.y) > 1e-3f) continue;
        const engine::Vec2 start{p.x, p.y};
        // Straight below the fruit and under the whole tree, so the second leg passes beneath the
        // hanging fruits.
        const engine::Vec2 bend{p.x, lowest - kBelowTree};
        bool clear = true;
        for (const Droppable* other : fruits) {
            const engine::SceneObject& q = other->gameObject();
            if (other == f || !q.activeSelf()) continue;
            const engine::Vec3 c = q.WorldPosition();
            const engine::Vec2 centre{c.x, c.y};
            const float room = Radius(q) + kMargin;
            if (DistanceToSegment(centre, start, bend) < room || DistanceToSegment(centre, bend, to) < room) {
                clear = false;
                break;
            }
        }
        // The first candidate is kept as a fallback even if its way is blocked; the first one with
        // a clear way replaces it and ends the search.
        if (!choice || clear) {
            choice = f;
            from = start;
            via = bend;
        }
        if (clear) break;
    }
    if (!choice) return;
    fingers.Wait(kLookTime);
    fingers.Drag(from, via, to, kDragTime);
}

} // namespace barnlark
