#include "games/eggs/Game1Autoplayer.h"

#include "games/eggs/Egg.h"
#include "games/eggs/Nest.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <array>

namespace barnlark {

namespace {

// A moment to look at the new egg, then a slow drag down to the nest.
constexpr float kLookTime = 0.35f;
constexpr float kDragTime = 0.9f;
// Into the nest's bowl, a little above its base.
constexpr float kNestAim = 0.3f;

// The colour a nest shows, read from its back picture; -1 while it shows none of its ten.
int ShownColor(const Nest& nest) {
    const engine::SceneObject* back = nest.gameObject().Child(0);
    const engine::Sprite* sprite = back ? back->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite) return -1;
    const std::array<const engine::Picture*, Nest::kColorCount> backs = {
        nest.backSprite1, nest.backSprite2, nest.backSprite3, nest.backSprite4, nest.backSprite5,
        nest.backSprite6, nest.backSprite7, nest.backSprite8, nest.backSprite9, nest.backSprite10};
    for (int c = 0; c < Nest::kColorCount; ++c)
        if (backs[static_cast<std::size_t>(c)] && backs[static_cast<std::size_t>(c)] == sprite->picture)
            return c;
    return -1;
}

bool Visible(const engine::SceneObject& o, const engine::Camera& camera) {
    const engine::Vec3 p = o.WorldPosition();
    const engine::Vec3 c = camera.position;
    return p.x > c.x - 9.6f && p.x < c.x + 9.6f && p.y > c.y - 5.4f && p.y < c.y + 5.4f;
}

} // namespace

void Game1Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    const engine::Camera& camera = engine.mainCamera();

    _eggs.clear();
    scene->FindAll(_eggs);
    Egg* next = nullptr;
    for (Egg* e : _eggs)
        if (!e->dropped && e->gameObject().ActiveInHierarchy() && Visible(e->gameObject(), camera)) {
            next = e;
            break;
        }
    if (!next) return;

    _nests.clear();
    scene->FindAll(_nests);
    for (Nest* n : _nests) {
        // Only a nest that has landed in the view can take an egg.
        if (ShownColor(*n) != next->colorIndex() || !Visible(n->gameObject(), camera)) continue;
        const engine::Vec3 from = next->gameObject().WorldPosition();
        const engine::Vec3 to = n->gameObject().WorldPosition();
        fingers.Wait(kLookTime);
        fingers.Drag({from.x, from.y}, {to.x, to.y + kNestAim}, kDragTime);
        return;
    }
}

} // namespace barnlark
