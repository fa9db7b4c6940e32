#pragma once
// Runs the drag demo scene, where drag and drop and the hint hand can be tried by hand: the hint
// points from the toy to its basket until the child takes the toy; a miss plays "uhah" on a wrong
// basket and brings the hint back; a hit plays "plop", and after a short pause the toy is back at its
// place, ready again.
//
//   { "type": "DragDemo", "toy": "@toy", "helpingHand": "@hand", "resetDelay": 1.5 }
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

namespace barnlark {

class Droppable;
class HelpingHand;

class DragDemo : public engine::Component {
public:
    Droppable* toy = nullptr;
    HelpingHand* helpingHand = nullptr;
    float resetDelay = 1.5f;

    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"plop", "uhah"};

    static void Describe(engine::FieldSet<DragDemo>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void StartHint();
    void Toy_OnDrag();
    void Toy_OnDrop(int status);
    engine::Sequence PutToyBack();
};

} // namespace barnlark
