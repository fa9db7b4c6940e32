#pragma once
// The skeleton of a game manager: the fields, the creation step and the game loop of every game,
// with one level that does nothing. A scene that carries it waits `fadeOutDelay`, fades its music
// "Main" and the screen over `fadeTime`, and returns to "World". New games start from a copy.
#include "framework/GameManagerBase.h"

#include "engine/Event.h"
#include "engine/Math.h"

#include <vector>

namespace barnlark {

class BalloonSpawner;

class GameManagerTemplate : public GameManagerBase {
public:
    BalloonSpawner* balloonSpawner = nullptr;

    static void Describe(engine::FieldSet<GameManagerTemplate>& f);

    std::size_t levelCount() const { return config.levels.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct Level {};
    struct GameConfig {
        std::vector<Level> levels;
    };

    void SetGameConfig();
    void BalloonPopped(int balloonColor, engine::Vec3 balloonPosition);
    engine::Sequence GameLoop();

    GameConfig config; // built by the creation step
};

} // namespace barnlark
