#pragma once
// The parental gate: a panel with a keypad on which a grown-up enters a four-digit year of birth. It
// knows nothing of ages or links: it collects up to four digits, reads the digits shown as a number,
// and hands that number, once, to whoever opened it when it closes (the caller judges the year).
//
// Children: 0 the keypad (each child a Button: digit keys by numberValue 0..9, delete "back", close
// "exit"), 1 the display (four slots, each with a sprite). The digit keys change places among
// themselves on every opening when `shuffleKeys` is set, so a child cannot learn the year by the
// places of the keys. The back key closes the gate like its close key, but hands over 0.
//
// The opener answers whether it took the year. A year given in full and refused makes the gate rest
// (GateRest): four digits, or any touch beside the keys once a digit is shown, which closes the gate at
// once with what it shows, as a tap beside a grown-ups' dialog would. Random taps rarely hit four keys
// in a row, so that takes away most of a child's chances.
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class Button;

class AgeVerifier : public engine::Component {
public:
    static constexpr int kSlots = 4;
    static constexpr float kCloseDelay = 0.3f; // seconds between the fourth digit and the hand-over
    static constexpr float kQuitButtonDelay = 1.f;

    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"plop"};

    static void Describe(engine::FieldSet<AgeVerifier>& f);

    // Shows the panel empty; `onClose` receives the year when it closes and answers whether it took it.
    void Open(std::function<bool(int year)> onClose);
    // Hands the year shown to the caller and hides the panel.
    void Close();
    // Whether the gate rests after a wrong year: its openers do not open it then.
    bool resting() const;

    int year() const { return _year; }
    int cursorPosition() const { return _cursorPosition; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnPressBegan() override;

private:
    // `given`: the year counts as given in full (the fourth digit's wait, a touch beside the keys).
    void Finish(bool given);
    void TouchedBesideTheKeys();
    bool AnyDigitShown() const;
    void Button_OnPressed(Button& button);
    void ParseYear();
    void ShuffleKeys();
    engine::Sequence CloseAfterTimeout();

    // Authored: the picture of each digit (entry d shows d); ten distinct pictures, since a digit shown
    // is read back by its picture.
    std::vector<const engine::Picture*> _numbers;
    bool shuffleKeys = true;
    // Kept untouchable while the gate is open (it carries a QuitButtonGuard); may be absent.
    engine::SceneObject* _quitButton = nullptr;

    std::function<bool(int)> _onClose;
    std::vector<Button*> _buttons;
    std::vector<engine::Sprite*> _digits;
    std::vector<Button*> _digitKeys;           // the keys that change places
    std::vector<engine::Vec3> _digitKeyPlaces; // their places as authored
    std::vector<int> _placeOrder;              // reused by every shuffle
    int _year = 0;
    int _cursorPosition = 0;
    bool _holdingQuitButton = false;
    std::uint64_t _strayFrame = 0; // a tap seen both as a touch and as a press counts once
};

} // namespace barnlark
