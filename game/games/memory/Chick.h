#pragma once
// A chick of the memory game. It falls into its place, sits with closed wings, opens them to show
// its picture when the child touches it, and flies off once its pair has been found. It only shows
// its state and reports touches; the rules of the game live in Game3Manager.
//
// The template carries a Sprite and an Animator (integer "colorIndex": 0 to 9 a game colour, -1 the
// neutral look; booleans "falling", "wingsopen" and "flying") on its own object, a 2D collider that
// takes the touches, and child 0 with the Sprite of the picture.
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace engine {
class Animator;
class Sprite;
} // namespace engine

namespace barnlark {

class Chick : public engine::Component {
public:
    enum class States { Falling = 0, WingsClosed = 1, WingsOpen = 2, Flying = 3, Default = 4 };

    // Raised with the chick itself when the child touches it, whatever its state.
    engine::Event<Chick*> OnOpenWingsRequest;

    // Takes effect at the next SetState.
    void SetColorIndex(int cIndex) { _colorIndex = cIndex; }
    // Both pictures, the chick and the one it shows, get this order.
    void SetSortingOrder(int order);
    int GetIconIndex() const { return _iconIndex; }
    void SetIcon(const engine::Picture* sprite, int index);
    States GetState() const { return _state; }
    void SetState(States s);

    int colorIndex() const { return _colorIndex; }
    // The picture sprite, shown only while the wings are open.
    const engine::Sprite* iconSprite() const { return _iconSprite; }

    // The names it sets on its controllers (see engine/Names.h).
    static constexpr engine::NameTable kBoolParams{"falling", "flying", "wingsopen"};
    static constexpr engine::NameTable kIntParams{"colorIndex"};

    static void Describe(engine::FieldSet<Chick>& f) {
        f.Uses(engine::kBoolParameters, kBoolParams);
        f.Uses(engine::kIntParameters, kIntParams);
    }

protected:
    void OnCreate() override;
    void Update() override;
    void OnPressBegan() override;

private:
    engine::Animator* _animator = nullptr;
    engine::Sprite* _sprite = nullptr;
    engine::Sprite* _iconSprite = nullptr;
    int _colorIndex = 0;
    int _iconIndex = 0;
    States _state = States::Falling;
};

} // namespace barnlark
