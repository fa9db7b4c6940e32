#include "gate/AgeVerifier.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/Button.h"
#include "framework/QuitButtonGuard.h"
#include "gate/GateRest.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace barnlark {

namespace {
void PlayGlobal(const engine::Engine& engine, const char* name) {
    if (GlobalAudio* global = GlobalAudio::Running(engine)) global->Play(name);
}
} // namespace

void AgeVerifier::Describe(engine::FieldSet<AgeVerifier>& f) {
    f.Field("numbers", &AgeVerifier::_numbers);
    f.Field("shuffleKeys", &AgeVerifier::shuffleKeys);
    f.Field("quitButton", &AgeVerifier::_quitButton);
    f.Uses(kGlobalSounds, kGlobal);
}

void AgeVerifier::OnCreate() {
    _buttons.clear();
    _digits.clear();
    if (engine::SceneObject* keypad = gameObject().Child(0)) {
        for (engine::SceneObject* key : keypad->children()) {
            auto* button = key->GetComponent<Button>();
            if (!button) continue; // a key without a Button cannot be pressed
            button->OnPressed.Subscribe([this](Button& b) { Button_OnPressed(b); });
            _buttons.push_back(button);
            // Only keys without a text take part in the shuffle, so "back" and "exit" stay where
            // they were authored. The place is stored here, before any shuffle has moved the key.
            if (button->textValue.empty()) {
                _digitKeys.push_back(button);
                _digitKeyPlaces.push_back(key->localPosition);
            }
        }
    }
    if (engine::SceneObject* display = gameObject().Child(1)) {
        for (engine::SceneObject* slot : display->children()) {
            auto* sprite = slot->GetComponent<engine::Sprite>();
            if (!sprite) continue;
            sprite->enabled = false;
            _digits.push_back(sprite);
        }
    }
    _placeOrder.reserve(_digitKeys.size());
}

void AgeVerifier::Open(std::function<bool(int year)> onClose) {
    _onClose = std::move(onClose);
    gameObject().SetActive(true); // the first opening runs the creation step here
    StopAllSequences();           // a close still waiting belongs to the opening before
    _year = 0;
    _cursorPosition = 0;
    for (engine::Sprite* digit : _digits)
        digit->enabled = false;
    for (Button* button : _buttons)
        button->Deactivate();
    if (shuffleKeys) ShuffleKeys();
    if (!_holdingQuitButton) {
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) {
            guard->Hold();
            _holdingQuitButton = true;
        }
    }
}

void AgeVerifier::Close() {
    Finish(false);
}

bool AgeVerifier::resting() const {
    return GateRest::Of(engine()).resting();
}

void AgeVerifier::Finish(bool given) {
    if (_holdingQuitButton) {
        if (QuitButtonGuard* guard = QuitButtonGuard::Of(_quitButton)) guard->Release(kQuitButtonDelay);
        _holdingQuitButton = false;
    }
    // Four digits shown count as given however the gate closes, or the close key right after the
    // fourth digit would be a way round the rest.
    const bool full = std::all_of(_digits.begin(), _digits.end(), [](const engine::Sprite* d) { return d->enabled; });
    given = given || (full && !_digits.empty());
    std::function<bool(int)> onClose = std::move(_onClose);
    _onClose = nullptr;
    const bool taken = onClose && onClose(_year);
    if (taken)
        GateRest::Of(engine()).Right();
    else if (given)
        GateRest::Of(engine()).Wrong();
    // Hiding the panel also ends a close still waiting, so the caller hears of this opening once.
    gameObject().SetActive(false);
}

bool AgeVerifier::AnyDigitShown() const {
    return std::any_of(_digits.begin(), _digits.end(), [](const engine::Sprite* d) { return d->enabled; });
}

void AgeVerifier::TouchedBesideTheKeys() {
    const std::uint64_t frame = engine().time().frame;
    if (frame == _strayFrame) return;
    _strayFrame = frame;
    if (AnyDigitShown()) Finish(true);
}

void AgeVerifier::Update() {
    // The phone's back key means "never mind": the gate closes and hands over nothing that passes.
    const engine::Input& input = engine().input();
    if (input.GetKeyDown(engine::Key::Escape)) {
        for (engine::Sprite* digit : _digits)
            digit->enabled = false;
        _year = 0;
        Close();
        return;
    }
    // Every finger that comes down in this frame, not only the first: a hand on the glass beside the
    // keys ends the year as well as a finger does.
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        if (touch.phase != engine::TouchPhase::Began) continue;
        if (IsOwnColliderAt(engine().mainCamera().ScreenToWorldPoint(touch.position))) {
            TouchedBesideTheKeys();
            return;
        }
    }
}

void AgeVerifier::OnPressBegan() {
    // The pointer on the gate's own cover, which lies under the keys and over everything else.
    TouchedBesideTheKeys();
}

void AgeVerifier::Button_OnPressed(Button& button) {
    PlayGlobal(engine(), kGlobal("plop"));
    auto slot = [this](int i) -> engine::Sprite* {
        return i >= 0 && i < static_cast<int>(_digits.size()) ? _digits[static_cast<std::size_t>(i)]
                                                              : nullptr;
    };
    if (button.textValue == "back") {
        if (engine::Sprite* s = slot(_cursorPosition)) s->enabled = false;
        _cursorPosition = std::max(_cursorPosition - 1, 0);
        if (engine::Sprite* s = slot(_cursorPosition)) s->enabled = false;
        ParseYear();
        return;
    }
    if (button.textValue == "exit") {
        Close();
        return;
    }
    const int digit = static_cast<int>(std::lround(button.numberValue));
    if (digit < 0 || digit >= static_cast<int>(_numbers.size())) return; // not a key of this keypad
    const int written = _cursorPosition;
    if (engine::Sprite* s = slot(written)) {
        s->picture = _numbers[static_cast<std::size_t>(digit)];
        s->enabled = true;
    }
    if (_cursorPosition <= kSlots - 2) ++_cursorPosition;
    ParseYear();
    if (written == kSlots - 1) StartSequence(CloseAfterTimeout());
}

// Reads each enabled slot back by comparing picture pointers with _numbers; the index of the first
// match is the digit. Slots showing 1, 9, 8, 5 give 1, 19, 198, 1985. No enabled slot gives 0.
void AgeVerifier::ParseYear() {
    // The digits shown, left to right; hidden slots are skipped, so "1 _ 8" reads 18.
    int year = 0;
    for (const engine::Sprite* s : _digits) {
        if (!s->enabled) continue;
        for (std::size_t d = 0; d < _numbers.size(); ++d)
            if (_numbers[d] == s->picture) {
                year = year * 10 + static_cast<int>(d);
                break;
            }
    }
    _year = year;
}

// Moves the digit keys among their authored places. Positions come from _digitKeyPlaces and not
// from where the keys are now, so repeated shuffles use the same set of places. With an order of
// 2, 0, 1 the first key goes to the third place, the second to the first and the third to the
// second.
void AgeVerifier::ShuffleKeys() {
    std::vector<int>& order = _placeOrder;
    order.clear();
    for (std::size_t i = 0; i < _digitKeys.size(); ++i)
        order.push_back(static_cast<int>(i));
    // Fisher–Yates on the one random generator, so a seed gives the same keypad every run.
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) {
        const int j = engine().random().Range(0, i + 1);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    for (std::size_t i = 0; i < _digitKeys.size(); ++i)
        _digitKeys[i]->gameObject().localPosition = _digitKeyPlaces[static_cast<std::size_t>(order[i])];
}

// The pause leaves the last digit visible for a moment before the panel goes. Close reads _year
// after the wait, not when the sequence starts.
engine::Sequence AgeVerifier::CloseAfterTimeout() {
    co_await engine::WaitSeconds(kCloseDelay);
    Close();
}

} // namespace barnlark
