#pragma once
#include "framework/autoplay/Autoplayer.h"

namespace engine {
struct Picture;
class Scene;
class SceneObject;
} // namespace engine

namespace barnlark {
class AppleManager;
class Game7Manager;
} // namespace barnlark

namespace barnlark {

// Plays Game 7 as a patient child: it looks at the apple in the bubble, waits until the hen walks
// and no apple of its own is still on the way to her, then touches the nearest apple of that colour
// on a tree that will land in front of her beak. It never touches another colour.
class Game7Autoplayer : public Autoplayer {
public:
    void Plan(engine::Engine& engine, TouchDriver& fingers) override;

private:
    // Found once per scene: looking them up every frame would cost more than the game itself.
    const engine::Scene* _scene = nullptr;
    const Game7Manager* _game = nullptr;
    const AppleManager* _apples = nullptr;
    const engine::Picture* _called = nullptr;
    engine::SceneObject* _sent = nullptr; // the apple last touched, until it is eaten or has passed
    float _restUntil = 0;
};

} // namespace barnlark
