#pragma once
// The three chicks of the counting game. They jump out of the door to their places at the start and
// back through it at the end; in every level each chick gets a number (1, 2 and 3, shuffled among
// them) and a toy (three different ones), shown one chick after the other with a bell and the number
// spoken in the current language.
//
// Sits on the Game 8 manager's object, whose children 1, 2 and 3 are the chicks (child 1 nearest to
// the door). The chicks wait hidden at the door until they jump out.
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

#include <vector>

namespace barnlark {

class AudioManager;
class Chick8;
class MotionHelper;

class Chick8Manager : public engine::Component {
public:
    static constexpr int kToyCount = 15;
    static constexpr int kNumberCount = 3;
    // The door, where the chicks start and end their jumps.
    static constexpr engine::Vec3 kChickStartposition{-7, -0.33f, 0};
    // The chicks' places, from the farthest to the nearest to the door.
    static constexpr engine::Vec3 kChick3Place{4.63f, 0.2f, 0};
    static constexpr engine::Vec3 kChick2Place{0, 0.2f, 0};
    static constexpr engine::Vec3 kChick1Place{-4.59f, 0.2f, 0};

    const engine::Picture* _chickJump = nullptr;
    const engine::Picture* _chickWingsClosed = nullptr;
    const engine::Picture* _chickWingsOpen = nullptr;
    // Entry n - 1 shows the number n.
    std::vector<const engine::Picture*> _numbers;
    // By toy index, in the order of the toy manager's pictures.
    std::vector<const engine::Picture*> _toys;

    // The current level, chosen by Play.
    int _chick1NrOfItems = 0;
    int _chick2NrOfItems = 0;
    int _chick3NrOfItems = 0;
    int _chick1ToyIndex = 0;
    int _chick2ToyIndex = 0;
    int _chick3ToyIndex = 0;

    // The three chicks jump out of the door, the farthest first.
    engine::Sequence Begin();
    // The three chicks jump back through the door, the nearest first.
    engine::Sequence End();
    // Chooses the level's numbers and toys and shows them chick by chick.
    engine::Sequence Play();
    // Folds every chick's wings and hides its number and wanted toys.
    void Hide();

    void ChooseNumbers();
    void ChooseToys();

    Chick8* chick1() const { return _chick1; }
    Chick8* chick2() const { return _chick2; }
    Chick8* chick3() const { return _chick3; }
    const std::vector<int>& availableToys() const { return _availableToys; }

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"bell", "jump", "springy", "one", "two", "three"};

    static void Describe(engine::FieldSet<Chick8Manager>& f);

protected:
    void OnCreate() override;

private:
    void InitChicks();
    engine::Sequence JumpTo(Chick8* chick, engine::Vec3 target, float amplitude, float duration);
    engine::Sequence JumpFrom(Chick8* chick, float amplitude, float duration);
    engine::Sequence DisplayChick(Chick8* chick, int numberOfItems, int toyIndex);
    const engine::Picture* NumberPicture(int numberOfItems) const;
    const engine::Picture* ToyPicture(int toyIndex) const;

    Chick8* _chick1 = nullptr;
    Chick8* _chick2 = nullptr;
    Chick8* _chick3 = nullptr;
    MotionHelper* _motionHelper = nullptr;
    AudioManager* _audioManager = nullptr;
    // Toy indices not used yet in this round of five levels, in a random order.
    std::vector<int> _availableToys;
};

} // namespace barnlark
