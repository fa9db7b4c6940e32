#include "games/garden/Game2Autoplayer.h"

#include "framework/Balloon.h"
#include "games/garden/Game2Manager.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {

// A pause after each tap, as a child takes a moment to look for the next balloon.
constexpr float kPauseAfterTap = 0.4f;
// The middle of a balloon's body lies this far above its picture's centre, over the string.
constexpr float kBodyAim = 0.2f;
// A balloon counts as in view when its body is this far inside the edges of the screen.
constexpr float kInside = 0.6f;

// The colour the sign shows, read from its balloon picture; -1 while it shows none.
int ShownColor(const Game2Manager& manager) {
    const engine::SceneObject* sign = manager.notification;
    if (!sign || !sign->ActiveInHierarchy()) return -1;
    const engine::SceneObject* balloon = sign->Child(0);
    const engine::Sprite* sprite = balloon ? balloon->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite || sprite->tint.a <= 0 || !sprite->picture) return -1;
    const auto& pictures = manager.balloonNotifierSprites;
    for (std::size_t c = 0; c < pictures.size(); ++c)
        if (pictures[c] == sprite->picture) return static_cast<int>(c);
    return -1;
}

bool InView(engine::Vec3 p, const engine::Camera& camera) {
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * camera.Aspect();
    return p.x > camera.position.x - halfWidth + kInside && p.x < camera.position.x + halfWidth - kInside &&
           p.y > camera.position.y - halfHeight + kInside && p.y < camera.position.y + halfHeight - kInside;
}

} // namespace

void Game2Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    const Game2Manager* manager = scene->FindFirst<Game2Manager>();
    if (!manager) return;
    if (const int shown = ShownColor(*manager); shown >= 0) _wanted = shown;
    if (_wanted < 0) return;

    const engine::Camera& camera = engine.mainCamera();
    _balloons.clear();
    scene->FindAll(_balloons);
    for (const Balloon* b : _balloons) {
        if (b->colorIndex() != _wanted || b->IsPopping()) continue;
        const engine::Vec3 p = b->gameObject().WorldPosition() + engine::Vec3{0, kBodyAim, 0};
        if (!InView(p, camera)) continue;
        fingers.Tap({p.x, p.y});
        fingers.Wait(kPauseAfterTap);
        return;
    }
}

} // namespace barnlark
