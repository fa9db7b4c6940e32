#include "framework/Balloon.h"

#include "audio/GlobalAudio.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/FingerHold.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void Balloon::Describe(engine::FieldSet<Balloon>& f) {
    f.Field("sprite1", &Balloon::sprite1);
    f.Field("sprite2", &Balloon::sprite2);
    f.Field("sprite3", &Balloon::sprite3);
    f.Field("sprite4", &Balloon::sprite4);
    f.Field("sprite5", &Balloon::sprite5);
    f.Field("sprite6", &Balloon::sprite6);
    f.Field("sprite7", &Balloon::sprite7);
    f.Field("sprite8", &Balloon::sprite8);
    f.Field("sprite9", &Balloon::sprite9);
}

void Balloon::OnCreate() {
    _animator = gameObject().GetComponent<engine::Animator>();
    if (_animator) _animator->enabled = false;
    _sprite = gameObject().GetComponent<engine::Sprite>();
    _sprites = {sprite1, sprite2, sprite3, sprite4, sprite5, sprite6, sprite7, sprite8, sprite9};
}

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
        _animator->SetInteger("color", _colorIndex);
    }
    co_await engine::NextFrame();
    co_await engine::WaitSeconds(_animator ? _animator->GetCurrentStateLength() : 0.f);
    if (_animator) {
        _animator->SetInteger("color", -1);
        _animator->enabled = false;
    }
    co_await engine::NextFrame();
    if (GlobalAudio* audio = GlobalAudio::instance()) audio->Play("balloon");
    OnPop.Raise(_colorIndex, gameObject().WorldPosition());
    gameObject().SetActive(false);
}

} // namespace barnlark
