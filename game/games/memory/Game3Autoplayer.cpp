#include "games/memory/Game3Autoplayer.h"

#include "games/memory/Chick.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {

// A short look at the chicks before each touch.
constexpr float kLookTime = 0.45f;

using States = Chick::States;

bool Visible(engine::Vec3 p, const engine::Camera& camera) {
    const engine::Vec3 c = camera.position;
    return p.x > c.x - 9.6f && p.x < c.x + 9.6f && p.y > c.y - 5.4f && p.y < c.y + 5.4f;
}

// The picture an open chick shows, as the eye sees it.
const engine::Picture* ShownPicture(const Chick& chick) {
    const engine::Sprite* sprite = chick.iconSprite();
    return sprite && sprite->enabled ? sprite->picture : nullptr;
}

} // namespace

void Game3Autoplayer::Plan(engine::Engine& engine, TouchDriver& fingers) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    const engine::Camera& camera = engine.mainCamera();

    _chicks.clear();
    scene->FindAll(_chicks);
    if (_memory.size() != _chicks.size()) _memory.assign(_chicks.size(), Memory{});

    // Look at every chick: learn what the open ones show, forget the ones that have left play.
    bool falling = false;
    int open = 0;
    const Memory* first = nullptr;
    for (std::size_t i = 0; i < _chicks.size(); ++i) {
        const Chick& chick = *_chicks[i];
        Memory& m = _memory[i];
        if (m.chick != &chick) m = Memory{&chick};
        const engine::Vec3 p = chick.gameObject().WorldPosition();
        const bool still = p.x == m.lastPosition.x && p.y == m.lastPosition.y;
        m.resting = still && Visible(p, camera);
        m.lastPosition = p;
        switch (chick.GetState()) {
        case States::Falling:
            // A chick of the pool that no level has used yet waits, unmoving, above the view.
            if (!still) falling = true;
            m.picture = nullptr;
            break;
        case States::WingsOpen:
            ++open;
            if (const engine::Picture* shown = ShownPicture(chick)) m.picture = shown;
            first = &m;
            break;
        case States::WingsClosed: break;
        default: m.picture = nullptr; break;
        }
    }
    // Nothing opens while chicks are still coming down, nor while a pair is shown.
    if (falling || open >= 2) return;

    auto touchable = [](const Memory& m) { return m.chick->GetState() == States::WingsClosed && m.resting; };
    const Memory* target = nullptr;
    if (first) {
        // The partner of the open chick, if it has been seen.
        for (const Memory& m : _memory)
            if (touchable(m) && m.picture && m.picture == first->picture) {
                target = &m;
                break;
            }
    } else {
        // Both chicks of a pair known: open the first of them.
        for (std::size_t a = 0; a < _memory.size() && !target; ++a)
            for (std::size_t b = a + 1; b < _memory.size(); ++b)
                if (touchable(_memory[a]) && touchable(_memory[b]) && _memory[a].picture &&
                    _memory[a].picture == _memory[b].picture) {
                    target = &_memory[a];
                    break;
                }
    }
    // Otherwise a chick not seen yet, and failing that any closed one.
    for (const Memory& m : _memory)
        if (!target && touchable(m) && !m.picture) target = &m;
    for (const Memory& m : _memory)
        if (!target && touchable(m)) target = &m;
    if (!target) return;

    fingers.Wait(kLookTime);
    fingers.Tap({target->lastPosition.x, target->lastPosition.y});
}

} // namespace barnlark
