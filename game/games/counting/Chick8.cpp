/*
 * Shows a chick's level and places the toys given to it. Display sets the wanted number and clears
 * the count, AddToy fills the places in order until IsFull, and Hide takes the number and toy
 * pictures away again. Entry points that touch the chick's own parts look them up first through
 * FindParts, which caches what it finds.
 */
#include "games/counting/Chick8.h"

#include "framework/Droppable.h"

#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

namespace {
constexpr std::size_t kNumberChild = 0;
constexpr std::size_t kShadowChild = 1;
// The groups of one, two and three toys follow each other from here, so their order among the
// children matters.
constexpr std::size_t kFirstGroupChild = 2;
constexpr int kMostItems = 3;
// The third toy lies in front of the other two, which keep the order of a toy at rest.
constexpr int kThirdToyOrder = 9;
} // namespace

void Chick8::Describe(engine::FieldSet<Chick8>& f) {
    f.List("toyPositions", {&Chick8::_toyPosition1, &Chick8::_toyPosition2, &Chick8::_toyPosition3});
}

void Chick8::OnCreate() {
    FindParts();
}

void Chick8::FindParts() {
    // Parts already found are kept, which makes repeated calls cheap; one not found is looked for
    // again next time.
    if (!_sprite) _sprite = gameObject().GetComponent<engine::Sprite>();
    if (!_number) {
        _number = gameObject().Child(kNumberChild);
        _numberSprite = _number ? _number->GetComponent<engine::Sprite>() : nullptr;
    }
    if (!_shadow) _shadow = gameObject().Child(kShadowChild);
}

void Chick8::ActivateShadow(bool activate) {
    FindParts();
    if (_shadow) _shadow->SetActive(activate);
}

void Chick8::Hide(const engine::Picture* wingsClosed) {
    FindParts();
    if (_sprite) _sprite->picture = wingsClosed;
    if (_number) _number->SetActive(false);
    // All three groups go off, whichever was shown. Display switches one on and none off, so Hide
    // has to come between two levels with different numbers.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMostItems); ++i)
        if (engine::SceneObject* group = gameObject().Child(kFirstGroupChild + i)) group->SetActive(false);
}

void Chick8::Display(int numberOfItems, const engine::Picture* wingsOpen, const engine::Picture* numberSprite,
                     const engine::Picture* toySprite) {
    FindParts();
    _numberOfItems = numberOfItems;
    _amountOfItems = 0;
    if (_sprite) _sprite->picture = wingsOpen;
    if (_number) {
        _number->SetActive(true);
        if (_numberSprite) _numberSprite->picture = numberSprite;
    }
    // Child n + 1 holds n toy pictures; a number outside 1 to 3 shows no group.
    if (numberOfItems < 1 || numberOfItems > kMostItems) return;
    // A wish for 2 toys opens child 3, the second group.
    engine::SceneObject* group = gameObject().Child(static_cast<std::size_t>(numberOfItems) + 1);
    if (!group) return;
    group->SetActive(true);
    for (engine::SceneObject* toy : group->children())
        if (auto* sprite = toy->GetComponent<engine::Sprite>()) sprite->picture = toySprite;
}

bool Chick8::AddToy(Droppable& toy) {
    // Full means equal counts, so before the first Display, at 0 of 0, each toy is refused. The
    // second test stops at three places even when a larger number was asked for.
    if (IsFull() || _amountOfItems >= kMostItems) return false;
    engine::SceneObject& o = toy.gameObject();
    // The count before the increment picks the place: 0 is the first position, 1 the second, 2 the
    // third.
    switch (_amountOfItems) {
    case 0: o.SetWorldPosition(_toyPosition1); break;
    case 1: o.SetWorldPosition(_toyPosition2); break;
    default:
        o.SetWorldPosition(_toyPosition3);
        if (auto* sprite = o.GetComponent<engine::Sprite>()) sprite->order = kThirdToyOrder;
        break;
    }
    ++_amountOfItems;
    return true;
}

} // namespace barnlark
