#pragma once
// The apples on the orchard's trees. Each apple gets a colour so that `_applesPerTree` apples in a row
// (one tree's) all differ; a touch on an apple of the called colour drops it to the path in two hops,
// and the scrolling ground carries it to the chicken; a touch on another colour says "uhah". When the
// orchard wraps, every apple goes back onto its tree with a fresh colour.
//
// `_applesContainer` has one child per apple place on a tree (the holders move with the orchard);
// child 0 of each holder is the apple: a sprite, a circle collider and a Droppable in touch mode.
//
// Content:
//   { "type": "AppleManager", "applesContainer": "@apples", "applesPerTree": 3 }
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <array>
#include <vector>

namespace engine {
class SceneObject;
}

namespace barnlark {

class AudioManager;
class Droppable;
class MotionHelper;

class AppleManager : public engine::Component {
public:
    static constexpr int kColorCount = 9;
    // Where a dropped apple comes to rest: this far right of where it hung, on the path.
    static constexpr float kDropOffsetX = 2;
    static constexpr float kGroundY = -2.7f;
    // How far past the view's edge an apple place stays on: more than a dropped apple's offset.
    static constexpr float kViewMargin = 3.5f;

    engine::SceneObject* _applesContainer = nullptr;
    int _applesPerTree = 3;
    // The called colour, written by the game; -1 while none is called (touches are then ignored).
    int _currentColorIndex = -1;

    void InitApples(const std::vector<const engine::Picture*>& appleSprites);
    // Every apple back on its tree: opaque, touchable, collider on, a new colour.
    void Reset();
    void ResetApple(engine::SceneObject* apple);
    // The apple turns fully transparent where it is.
    void HideApple(engine::SceneObject* apple);
    void SetRandomSprite(engine::SceneObject* apple);

    // The colour an apple shows, by its picture; -1 for none of the nine.
    int ColorOf(const engine::SceneObject& apple) const;
    const std::vector<const engine::Picture*>& appleSprites() const { return _appleSprites; }

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"jump", "plop", "uhah"};

    static void Describe(engine::FieldSet<AppleManager>& f);

protected:
    void OnCreate() override;
    void Update() override;

private:
    // Apple places well outside the view are switched off with their apples, so that the many apples
    // of the orchard cost a frame only while they can be seen.
    void ShowPlacesInView();

    void Apple_OnTouch(Droppable& apple);
    engine::Sequence DropApple(Droppable& apple);
    void PlayJump(engine::SceneObject*);

    AudioManager* _audioManager = nullptr;
    MotionHelper* _motionHelper = nullptr;
    std::vector<const engine::Picture*> _appleSprites;
    static constexpr std::array<int, kColorCount> _spriteIndexes{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The colours still free in the current group of picks; made on first use.
    std::vector<int> _currentspriteIndexes;
    bool _haveSpriteIndexes = false;
};

} // namespace barnlark
