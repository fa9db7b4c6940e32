#pragma once
// One chick of the counting game. In a level it shows open wings, a number and that many pictures of
// the toy it wants, and takes toys until it has as many as its number; then it folds its wings.
//
// Children by index: 0 the number (a sprite), 1 the shadow, 2 3 4 the groups of one, two and three
// toy pictures. Content:
//   { "type": "Chick8", "toyPositions": [[-5.59, -0.95, 0], [-3.59, -0.95, 0], [-4.59, -1.3, 0]] }
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"

namespace engine {
struct Picture;
class SceneObject;
class Sprite;
} // namespace engine

namespace barnlark {

class Droppable;

class Chick8 : public engine::Component {
public:
    // Where the first, second and third toy given in a level are put (world positions).
    engine::Vec3 _toyPosition1;
    engine::Vec3 _toyPosition2;
    engine::Vec3 _toyPosition3;

    void ActivateShadow(bool activate);
    // Shows the given picture and hides the number and the wanted toys; the shadow stays as it is.
    void Hide(const engine::Picture* wingsClosed);
    // Starts a level for this chick: it asks for `numberOfItems` toys and has received none.
    void Display(int numberOfItems, const engine::Picture* wingsOpen, const engine::Picture* numberSprite,
                 const engine::Picture* toySprite);
    // Puts the toy on the chick's next free place and counts it; false, and nothing changed, when full.
    bool AddToy(Droppable& toy);
    bool IsFull() const { return _amountOfItems == _numberOfItems; }

    int numberOfItems() const { return _numberOfItems; }
    int amountOfItems() const { return _amountOfItems; }

    static void Describe(engine::FieldSet<Chick8>& f);

protected:
    void OnCreate() override;

private:
    // The chicks wait hidden at the door, so their creation step may come after a first call.
    void FindParts();

    int _numberOfItems = 0;
    int _amountOfItems = 0;
    engine::Sprite* _sprite = nullptr;
    engine::SceneObject* _number = nullptr;
    engine::Sprite* _numberSprite = nullptr;
    engine::SceneObject* _shadow = nullptr;
};

} // namespace barnlark
