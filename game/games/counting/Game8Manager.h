#pragma once
// Game 8, counting toys. A door opens and three chicks jump out to their places. In each of ten levels
// every chick shows a number (1, 2 and 3, shuffled among them) and a toy, and the number is spoken;
// the chest opens and nine toys jump out, one more of each chick's kind than its number. The child
// gives each chick as many of its toys as it asks for. At six accepted toys: applause, the toys burst,
// the chicks fold their wings, and after a pause the next level. After the tenth the chicks jump back
// through the door; applause, balloons, and back to "World".
//
// The manager's object carries a Chick8Manager, a ToyManager and a MotionHelper; its children are the
// door (0, the open door, hidden while closed), the three chicks (1 to 3), the chest (4) and the
// parent of the nine toys (5).
#include "framework/GameManagerBase.h"

#include "engine/Fields.h"
#include "engine/Sequence.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class BalloonSpawner;
class Chick8Manager;
class ToyManager;

class Game8Manager : public GameManagerBase {
public:
    static constexpr int kLevelCount = 10;
    // 1 + 2 + 3: when the chicks have this many toys, every one of them is full.
    static constexpr int kToysPerLevel = 6;

    BalloonSpawner* balloonSpawner = nullptr;

    int levelIndex() const { return _levelIndex; }
    engine::SceneObject* door() const { return _door; }

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"door-closed", "door-open", "applause"};

    static void Describe(engine::FieldSet<Game8Manager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void InitDoor();
    engine::Sequence OpenDoor();
    engine::Sequence CloseDoor();
    engine::Sequence GameLoop();

    engine::SceneObject* _door = nullptr;
    Chick8Manager* _chickManager = nullptr;
    ToyManager* _toyManager = nullptr;
    int _levelIndex = -1;
};

} // namespace barnlark
