#pragma once
// Game 3, the memory game, in twenty levels. In each level 4 to 12 chicks of one colour drop one by
// one into a grid of places. A touched chick opens its wings and shows a picture; a second one with
// the same picture brings applause, and a second later both fly away; a different one brings an
// "uhah", and a second later every wing closes again. When the last pair has flown away the next
// level begins at once. After the last level: the balloons, then the music and the screen fade out
// and the app goes back to "World".
//
// The twelve chicks are copied from the template in the creation step and reused in every level.
#include "framework/GameManagerBase.h"
#include "games/memory/Chick.h"

#include "engine/Assets.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <vector>

namespace barnlark {

class BalloonSpawner;

class Game3Manager : public GameManagerBase {
public:
    struct Level {
        int numberOfChicks = 0; // 4, 6, 8, 10 or 12
        int colorIndex = 0;     // of every chick of the level
        int rows = 1;
        std::vector<int> iconIndexes; // one picture per pair
    };
    struct GameConfig {
        std::vector<Level> levels;
    };

    // The seconds a found pair, or a wrong one, stays open before it flies away or closes.
    static constexpr float kShowPairTime = 1;

    // The levels show pictures 0 to 7.
    static constexpr int kIconCount = 8;

    const engine::Template* chickTemplate = nullptr;
    std::vector<const engine::Picture*> memoryIcons; // by picture index
    BalloonSpawner* balloonSpawner = nullptr;
    // The chicks drop from this height, and fly back up to it, at an x drawn from the range.
    float chickStartY = 8;
    float chickMinStartX = -8;
    float chickMaxStartX = 8;
    float chickDropDelay = 0.5f; // between the starts of two drops
    float chickDropTime = 1;
    float chickFlyTime = 2;

    // The places for that many chicks, row by row from the top, each row from left to right; place k
    // takes chick k. Any count but 4, 6, 8, 10 or 12 has none.
    static std::vector<engine::Vec3> GetDropTargets(int number);

    const GameConfig& gameConfig() const { return config; }
    const std::vector<Chick*>& chicks() const { return _chicks; }
    const std::vector<Chick*>& activeChicks() const { return _activeChicks; }
    const Chick* previouslyOpenedChick() const { return _previouslyOpenedChick; }
    int levelIndex() const { return _levelIndex; }

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"applause", "drop",    "plop",    "springy",
                                               "squeek1",  "squeek2", "squeek3", "uhah"};

    static void Describe(engine::FieldSet<Game3Manager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetGameConfig();
    void InitChicks();
    void OnOpenWingsRequest(Chick* chick);
    void StartSqueeks();
    void StopSqueeks();
    void Play(const char* sound);
    float RandomStartX();
    void ChickLanded(Chick* chick);
    void FlyAwayChick(Chick* c);

    engine::Sequence GameLoop();
    engine::Sequence DropChicks(const Level& level);
    engine::Sequence FlyAwayChicks(Chick* c);
    engine::Sequence CloseAllWings();

    GameConfig config;
    std::vector<Chick*> _chicks;       // the pool, as many as the largest level needs
    std::vector<Chick*> _activeChicks; // this level's chicks that have not flown away yet
    // Found chicks on their way out. A wrong pair's closing closes their wings too, but they are found
    // already: a touch on one in the air must not open it and count its pair a second time.
    std::vector<const Chick*> _leavingChicks;
    Chick* _previouslyOpenedChick = nullptr;
    std::vector<bool> _subscribed; // per pooled chick: its request already reaches the manager
    int _levelIndex = 0;
};

} // namespace barnlark
