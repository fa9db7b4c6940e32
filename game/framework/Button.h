#pragma once
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

#include <string>

namespace barnlark {

// The app's touch button for menus and overlays. It reports a press through OnPressed and, when it has
// a background child and both pictures, shows the pressed picture while the finger is down.
// Child 0, if present, carries the background sprite.
class Button : public engine::Component {
public:
    static void Describe(engine::FieldSet<Button>& f);

    std::string textValue; // what the button stands for ("back", "exit", a language code)
    float numberValue = 0; // a number it stands for (a digit of the keypad)

    engine::Event<Button&> OnPressed;

    // Puts the button back to its picture at rest.
    void Deactivate();

protected:
    void OnCreate() override;
    void Update() override;
    void OnPressBegan() override;
    void OnPressEnded() override;

    const engine::Picture* _defaultImage = nullptr;
    const engine::Picture* _activeImage = nullptr;
    engine::SceneObject* _background = nullptr;
    bool _interactible = true;

private:
    void Activate();
    engine::Sequence ActivateAfterTimeout();
    void ChangeBackgroundImage(bool active);

    // Set while a press is being delivered, so that a tap seen both as a touch and as a pointer press
    // reaches OnPressed once.
    bool _busy = false;
    engine::SequenceHandle _delivery;
};

} // namespace barnlark
