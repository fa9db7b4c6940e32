/*
 * Dresses one reusable egg in a colour and plays its hatching. SetColor comes first: it stores the
 * index that Hatch hands to the animator, and it shows the object that Hatch hides at its end.
 * Hatch leaves the chick hidden, the animator disabled and the first rotation restored, so the
 * next SetColor starts from a closed, resting egg.
 */
#include "games/orchard/Game7Egg.h"

#include "games/orchard/Game7Manager.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {
// Null for an index outside the list; SetColor then leaves the old picture in place.
const engine::Picture* PictureAt(const std::vector<const engine::Picture*>& pictures, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return nullptr;
    return pictures[static_cast<std::size_t>(index)];
}
} // namespace

void Game7Egg::Describe(engine::FieldSet<Game7Egg>& f) {
    f.Field("sprites", &Game7Egg::_sprites, engine::Entries{Game7Manager::kColorCount});
    f.Field("chickSprites", &Game7Egg::_chickSprites, engine::Entries{Game7Manager::kColorCount});
    f.Uses(engine::kIntParameters, kIntParams);
}

void Game7Egg::OnCreate() {
    _originalRotation = gameObject().localRotation;
    _sprite = gameObject().GetComponent<engine::Sprite>();
    _animator = gameObject().GetComponent<engine::Animator>();
    _chick = gameObject().Child(0);
    _chickSprite = _chick ? _chick->GetComponent<engine::Sprite>() : nullptr;
}

void Game7Egg::SetColor(int colorIndex) {
    _colorIndex = colorIndex;
    if (const engine::Picture* egg = PictureAt(_sprites, colorIndex); egg && _sprite) _sprite->picture = egg;
    if (const engine::Picture* chick = PictureAt(_chickSprites, colorIndex); chick && _chickSprite)
        _chickSprite->picture = chick;
    gameObject().SetActive(true);
}

engine::Sequence Game7Egg::Hatch() {
    gameObject().localRotation = 0;
    if (_animator) {
        _animator->enabled = true;
        _animator->SetInteger(kIntParams("hatching"), _colorIndex);
    }
    if (_chick) _chick->SetActive(true);
    // Read once, after the colour is set; without an animator the wait is 0 seconds.
    const float length = _animator ? _animator->GetCurrentStateLength() : 0.f;
    co_await engine::WaitSeconds(length);

    if (_chick) _chick->SetActive(false);
    if (_animator) _animator->enabled = false;
    gameObject().localRotation = _originalRotation;
    gameObject().SetActive(false);
}

} // namespace barnlark
