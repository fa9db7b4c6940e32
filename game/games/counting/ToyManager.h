#pragma once
// The nine toys of the counting game. Each level deals them out among the three chicks (a chick that
// wants n toys gets n + 1 of its kind, so each has one spare), opens the chest, lets the toys jump out
// one after the other to their places on the ground and closes the chest again. The child drags toys
// onto chicks; a chick takes its own kind until it is full and refuses anything else. After a pause
// the hint hand shows a toy that can still be given and its chick. At the end of a level the toys are
// frozen, burst and go back into the chest.
//
// Sits on the Game 8 manager's object: child 4 is the chest (child 0 closed, child 1 open), child 5
// holds the nine toys, each with a sprite, a draggable Droppable and an Explosion as its child 0. The
// toys' places in the scene are where they land.
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class AudioManager;
class Droppable;
class DropTarget;
class Explosion;
class HelpingHand;
class MotionHelper;

class ToyManager : public engine::Component {
public:
    static constexpr int kToyCount = 9;
    // Inside the chest, where the toys wait between levels.
    static constexpr engine::Vec3 kToysPosition{7.804f, -1.545f, 0};
    // Sorting orders of a toy: at rest, and while it is dragged (over everything).
    static constexpr int kRestOrder = 8;
    static constexpr int kDragOrder = 100;

    // By toy index, in the order of the chick manager's pictures.
    std::vector<const engine::Picture*> _toySprites;
    HelpingHand* helpingHand = nullptr;

    // Toys accepted by the chicks in this level.
    int _droppedToys = 0;

    // Once, before the first level: takes the toys' places and puts them into the chest.
    void Init();
    // Deals the toys out, opens the chest and brings the toys out; each can be dragged once it has
    // landed, while the next ones are still coming.
    engine::Sequence SpawnToys(int nrToy1, int nrToy2, int nrToy3, int spriteIndex1, int spriteIndex2,
                               int spriteIndex3);
    void configureToys(int nrToy1, int nrToy2, int nrToy3, int spriteIndex1, int spriteIndex2,
                       int spriteIndex3);
    // No toy can be dragged any more.
    void FreezeToys();
    // Every toy bursts, given or not, and goes back into the chest when its puff is over.
    void ExplodeToys();

    // The first draggable toy, in list order, whose chick still wants toys; none when every chick is full.
    Droppable* FindValidActiveToy() const;

    const std::vector<engine::SceneObject*>& toys() const { return _toys; }
    const std::vector<engine::Vec3>& toyEndPositions() const { return _toyEndPositions; }
    engine::SceneObject* toyChest() const { return _toyChest; }

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"air",  "chest",   "chest-open", "jump",
                                               "plop", "springy", "uhah"};

    static void Describe(engine::FieldSet<ToyManager>& f);

protected:
    void OnCreate() override;

private:
    void Droppable_OnDragStart(Droppable& toy);
    void Droppable_OnDrag(Droppable& toy);
    void Droppable_OnDrop(Droppable& toy, int status);
    void Toy_OnExploded(Explosion& explosion);
    void ActivateHelpingHand();
    void OpenChest(bool open);
    DropTarget* ChickTarget(int k) const;

    std::vector<engine::SceneObject*> _toys;
    engine::SceneObject* _toyChest = nullptr;
    std::vector<engine::Vec3> _toyEndPositions;
    MotionHelper* _motionHelper = nullptr;
    AudioManager* _audioManager = nullptr;
    bool _initialised = false;
};

} // namespace barnlark
