#pragma once
// The small clock on a button that leads to the gate, shown while the gate rests after a wrong year
// (GateRest): the button's own picture dims, the clock sits on it and its hand goes once round
// in the time of the rest. No words: a grown-up sees that the button waits. On the door (`whenKeptIn`)
// it shows only while the game fills the screen, for in a window the door asks nobody.
//
// Sits on the button's object; `clock` is a child of it, whose child 0 is the hand.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"

namespace engine {
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class RestClock : public engine::Component {
public:
    // The button's picture while it waits: darker, not see-through (a cloud behind would show).
    static constexpr float kDim = 0.7f;

    static void Describe(engine::FieldSet<RestClock>& f);

    bool shown() const { return _shown; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Show(bool shown);

    engine::SceneObject* _clock = nullptr;
    bool whenKeptIn = false;

    engine::Sprite* _picture = nullptr;
    engine::Color _tint{1, 1, 1, 1};
    bool _shown = false;
};

} // namespace barnlark
