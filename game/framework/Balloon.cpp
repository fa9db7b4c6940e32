#include "framework/Balloon.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/FingerHold.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void Balloon::Describe(engine::FieldSet<Balloon>& f) {
    f.List("sprites",
           {&Balloon::sprite1, &Balloon::sprite2, &Balloon::sprite3, &Balloon::sprite4, &Balloon::sprite5,
            &Balloon::sprite6, &Balloon::sprite7, &Balloon::sprite8, &Balloon::sprite9});
    f.Uses(kGlobalSounds, kGlobal);
    f.Uses(engine::kIntParameters, kIntParams);
}

void Balloon::OnCreate() {
    _animator = gameObject().GetComponent<engine::Animator>();
    if (_animator) _animator->enabled = false;
    _sprite = gameObject().GetComponent<engine::Sprite>();
    // Position in the array is the colour index, so this order must match the header's. The
    // pictures are copied once; a sprite field changed later has no effect.
    _sprites = {sprite1, sprite2, sprite3, sprite4, sprite5, sprite6, sprite7, sprite8, sprite9};
}

// An index of 9 is refused, as kColorCount is 9, and the earlier colour stays.
void Balloon::SetColor(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= kColorCount) return;
    _colorIndex = colorIndex;
    if (_sprite) _sprite->picture = _sprites[static_cast<std::size_t>(colorIndex)];
}

bool Balloon::IsPopping() const {
    return IsRunning(_pop);
}

// Any finger that comes down on the balloon pops it, whatever other fingers rest on the glass.
void Balloon::Update() {
    if (engine::FingerHold::AnyBeganOn(*this)) StartPop();
}

void Balloon::OnPressBegan() {
    StartPop();
}

void Balloon::StartPop() {
    // A tap arrives both as a touch and as a pointer press; a balloon that is already bursting ignores
    // the second, so one tap is one pop.
    if (IsPopping()) return;
    _pop = StartSequence(Pop());
}

engine::Sequence Balloon::Pop() {
    if (_animator) {
        _animator->enabled = true;
        _animator->SetInteger(kIntParams("color"), _colorIndex);
    }
    co_await engine::NextFrame();
    co_await engine::WaitSeconds(_animator ? _animator->GetCurrentStateLength() : 0.f);
    if (_animator) {
        _animator->SetInteger(kIntParams("color"), -1);
        _animator->enabled = false;
    }
    co_await engine::NextFrame();
    if (GlobalAudio* audio = GlobalAudio::Running(engine())) audio->Play(kGlobal("balloon"));
    OnPop.Raise(_colorIndex, gameObject().WorldPosition());
    gameObject().SetActive(false);
}

} // namespace barnlark
