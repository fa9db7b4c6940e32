#pragma once
// Game 6, completing the picture. In each of eight stages three place holders pop up in the farm, half
// a second apart; then the bell rings and the notifier shows one icon for each. The child drags each
// icon onto its place holder, in any order, and the marker there turns into the thing the icon stands
// for: a tree, a cart, a pond, an animal. After the twenty-fourth: applause, a pause, balloons, and
// back to "World".
//
// `_objects` holds the place holders in the order they appear: each has the thing it stands for as
// child 0 (hidden until its icon is placed) and a marker child carrying the icon's DropTarget.
// `_notifier` holds its two looks as children 0 (the left one, for stages 4 and 5) and 1, then the
// icons: child k + 2 is the icon of place holder k, a Droppable whose target is that marker.
#include "framework/GameManagerBase.h"

#include "engine/Fields.h"
#include "engine/Sequence.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class BalloonSpawner;
class Droppable;
class HelpingHand;

class Game6Manager : public GameManagerBase {
public:
    static constexpr int kStageCount = 8;
    static constexpr int kPerStage = 3;
    static constexpr std::size_t kFirstIcon = 2; // the notifier's first icon child

    engine::SceneObject* _objects = nullptr;
    engine::SceneObject* _notifier = nullptr;
    BalloonSpawner* _balloonSpawner = nullptr;
    HelpingHand* helpingHand = nullptr;

    // The first icon still in the notifier, in child order; none when every icon is placed or hidden.
    engine::SceneObject* GetActiveIconInNotifier() const;
    // The left look serves the place holders from 12 and from 15 on, the fourth and fifth stages.
    bool IsLeftNotifier() const { return _objectIndex == 12 || _objectIndex == 15; }
    int objectIndex() const { return _objectIndex; }
    bool waiting() const { return _wait; }

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"applause", "bell", "jump", "springy", "uhah"};

    static void Describe(engine::FieldSet<Game6Manager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Sequence GameLoop();
    engine::Sequence PopInPlaceHoldersAndIcons();
    void ShowHintFor(engine::SceneObject* icon);
    void Droppable_OnDrag(Droppable& obj);
    void Droppable_OnDrop(Droppable& icon, int status);

    int _objectIndex = 0;
    bool _wait = false;
    Droppable* _held = nullptr; // the one icon drawn lifted, while a finger holds it
};

} // namespace barnlark
