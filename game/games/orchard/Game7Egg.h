#pragma once
// The egg that the walking chicken lays: it takes the colour of the apples she has eaten, lies on the
// scrolling ground, wobbles and cracks open, and shows the chick of that colour inside. One egg serves
// for every egg of the game.
//
// The object carries a sprite, a disabled animator whose integer "hatching" picks the hatching of a
// colour, and as child 0 the chick inside (a sprite, drawn behind the shell).
//
// Content:
//   { "type": "Game7Egg", "sprites": ["chars/egg_red", …], "chickSprites": ["chars/chick_red_idle_0", …] }
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <vector>

namespace engine {
class Animator;
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class Game7Egg : public engine::Component {
public:
    // Egg pictures and pictures of the hatching chick by colour index.
    std::vector<const engine::Picture*> _sprites;
    std::vector<const engine::Picture*> _chickSprites;

    // Takes the colour's pictures and shows the egg.
    void SetColor(int colorIndex);
    // Stands the egg upright, plays the colour's hatching with the chick showing, then hides the egg.
    engine::Sequence Hatch();

    int colorIndex() const { return _colorIndex; }
    engine::SceneObject* chick() const { return _chick; }

    // The names it sets on its controllers (see engine/Names.h).
    static constexpr engine::NameTable kIntParams{"hatching"};

    static void Describe(engine::FieldSet<Game7Egg>& f);

protected:
    void OnCreate() override;

private:
    engine::Sprite* _sprite = nullptr;
    engine::Sprite* _chickSprite = nullptr;
    engine::Animator* _animator = nullptr;
    engine::SceneObject* _chick = nullptr;
    int _colorIndex = 0;
    float _originalRotation = 0;
};

} // namespace barnlark
