#include "games/memory/Chick.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/FingerHold.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void Chick::OnCreate() {
    _animator = gameObject().GetComponent<engine::Animator>();
    _sprite = gameObject().GetComponent<engine::Sprite>();
    if (engine::SceneObject* picture = gameObject().Child(0))
        _iconSprite = picture->GetComponent<engine::Sprite>();
}

void Chick::SetSortingOrder(int order) {
    if (_sprite) _sprite->order = order;
    if (_iconSprite) _iconSprite->order = order;
}

void Chick::SetIcon(const engine::Picture* sprite, int index) {
    _iconIndex = index;
    if (_iconSprite) _iconSprite->picture = sprite;
}

void Chick::SetState(States s) {
    _state = s;
    if (_iconSprite) _iconSprite->enabled = false;
    bool falling = false, open = false, flying = false, inPlay = true;
    switch (s) {
    case States::Falling: falling = true; break;
    case States::WingsClosed: break;
    case States::WingsOpen: open = true; break;
    case States::Flying: flying = true; break;
    // Default, and any value outside the list: wings closed and the neutral look.
    default: inPlay = false; break;
    }
    if (_animator) {
        _animator->SetInteger(kIntParams("colorIndex"), _colorIndex);
        _animator->SetBool(kBoolParams("falling"), falling);
        _animator->SetBool(kBoolParams("wingsopen"), open);
        _animator->SetBool(kBoolParams("flying"), flying);
        // Out of play the chick looks neutral, while its colour field keeps the level's colour.
        if (!inPlay) _animator->SetInteger(kIntParams("colorIndex"), -1);
    }
    if (open && _iconSprite) _iconSprite->enabled = true;
}

// Any finger, in the frame it touches down on this chick; fingers that come down on it together ask once.
void Chick::Update() {
    if (engine::FingerHold::AnyBeganOn(*this)) OnOpenWingsRequest.Raise(this);
}

// A mouse, or a finger that the platform also reports as a pointer: the same tap may come by both
// paths, and the game ignores the second request because the chick is no longer closed.
void Chick::OnPressBegan() {
    OnOpenWingsRequest.Raise(this);
}

} // namespace barnlark
