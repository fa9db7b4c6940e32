/*
 * Moves the three chicks in and out and gives them a number and a toy for each level, as sequences
 * that the game loop awaits one after another. InitChicks looks up the chicks and helpers once; a
 * missing chick, motion helper or audio manager is skipped where it would be used. Play must
 * finish its choices first, because the numbers and toy indices it leaves in the public fields are
 * what the game loop hands on to the toy manager. The list of unused toys is the state that
 * carries over from level to level.
 */
#include "games/counting/Chick8Manager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/ListHelper.h"
#include "framework/MotionHelper.h"
#include "games/counting/Chick8.h"
#include "languages/GlobalSettings.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"

#include <numeric>

namespace barnlark {

namespace {
constexpr float kBeginWait = 1;
constexpr float kEndWait = 1;
// Each number stays alone for a moment before the next chick shows its own.
constexpr float kDisplayWait = 1;
// Sets how many numbers are shuffled and how many toys leave the list per level. The three
// assignments in ChooseNumbers and ChooseToys are written out one by one, so they have to change
// along with it.
constexpr int kChicksPerLevel = 3;

// Gives null outside 1 to 3; DisplayChick then rings the bell and leaves out the word.
const char* NumberWord(int numberOfItems) {
    switch (numberOfItems) {
    case 1: return Chick8Manager::kSounds("one");
    case 2: return Chick8Manager::kSounds("two");
    case 3: return Chick8Manager::kSounds("three");
    default: return nullptr;
    }
}
} // namespace

void Chick8Manager::Describe(engine::FieldSet<Chick8Manager>& f) {
    f.Field("chickJump", &Chick8Manager::_chickJump);
    f.Field("chickWingsClosed", &Chick8Manager::_chickWingsClosed);
    f.Field("chickWingsOpen", &Chick8Manager::_chickWingsOpen);
    f.Field("numbers", &Chick8Manager::_numbers, engine::Entries{kNumberCount, kNumberCount});
    f.Field("toys", &Chick8Manager::_toys, engine::Entries{kToyCount, kToyCount});
    f.Uses(kSceneSounds, kSounds);
}

void Chick8Manager::OnCreate() {
    InitChicks();
}

void Chick8Manager::InitChicks() {
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    _audioManager = scene().FindFirst<AudioManager>();
    // Child 0 is the door, so a chick's child index equals its number. A missing child or
    // component gives null, which later code tests for.
    auto chickAt = [this](std::size_t i) -> Chick8* {
        engine::SceneObject* o = gameObject().Child(i);
        return o ? o->GetComponent<Chick8>() : nullptr;
    };
    _chick1 = chickAt(1);
    _chick2 = chickAt(2);
    _chick3 = chickAt(3);
    for (Chick8* chick : {_chick1, _chick2, _chick3})
        if (chick) chick->gameObject().SetWorldPosition(kChickStartposition);
    // This reserves room but leaves the list empty, so the first ChooseToys finds fewer than three
    // entries and deals a full round.
    _availableToys.reserve(kToyCount);
}

engine::Sequence Chick8Manager::Begin() {
    co_await engine::WaitSeconds(kBeginWait);
    // Height and time shrink with the distance from the door: chick 3 crosses 11.63 units in 1.2
    // seconds, chick 1 only 2.41 units in 0.5. Each jump ends before the next one starts.
    co_await JumpTo(_chick3, kChick3Place, 4, 1.2f);
    co_await JumpTo(_chick2, kChick2Place, 3, 1);
    co_await JumpTo(_chick1, kChick1Place, 1, 0.5f);
}

engine::Sequence Chick8Manager::End() {
    co_await engine::WaitSeconds(kEndWait);
    co_await JumpFrom(_chick1, 1, 0.5f);
    co_await JumpFrom(_chick2, 3, 1);
    co_await JumpFrom(_chick3, 4, 1.2f);
}

// The chick is switched on before the arc so that its flight can be seen. Without a motion helper
// it appears on its place at once.
engine::Sequence Chick8Manager::JumpTo(Chick8* chick, engine::Vec3 target, float amplitude, float duration) {
    if (!chick) co_return;
    engine::SceneObject* o = &chick->gameObject();
    o->SetActive(true);
    if (_audioManager) _audioManager->PlayDelayed(kSounds("springy"), 0);
    if (_motionHelper) co_await _motionHelper->ArcGameObjectTowardsTarget(o, target, amplitude, duration);
    // The arc ends a little below its target, by a different bit for each jump; the chicks sit level
    // on their places, so that their bubbles line up.
    o->SetWorldPosition(target);
    if (_audioManager) _audioManager->PlayDelayed(kSounds("jump"), 0);
    chick->ActivateShadow(true);
    chick->Hide(_chickWingsClosed);
    co_await engine::NextFrame();
}

engine::Sequence Chick8Manager::JumpFrom(Chick8* chick, float amplitude, float duration) {
    if (!chick) co_return;
    engine::SceneObject* o = &chick->gameObject();
    chick->ActivateShadow(false);
    chick->Hide(_chickJump);
    if (_audioManager) _audioManager->PlayDelayed(kSounds("jump"), 0);
    // Unlike in JumpTo, the end of the arc is not corrected here, since the chick is switched off
    // right after it.
    if (_motionHelper)
        co_await _motionHelper->ArcGameObjectTowardsTarget(o, kChickStartposition, amplitude, duration);
    else
        o->SetWorldPosition(kChickStartposition);
    o->SetActive(false);
}

// The choices stay in the fields until the next call, so the caller can read them once this
// sequence is done.
engine::Sequence Chick8Manager::Play() {
    ChooseNumbers();
    ChooseToys();
    co_await DisplayChick(_chick1, _chick1NrOfItems, _chick1ToyIndex);
    co_await DisplayChick(_chick2, _chick2NrOfItems, _chick2ToyIndex);
    co_await DisplayChick(_chick3, _chick3NrOfItems, _chick3ToyIndex);
}

void Chick8Manager::Hide() {
    for (Chick8* chick : {_chick1, _chick2, _chick3})
        if (chick) chick->Hide(_chickWingsClosed);
}

// Number 3 reads entry 2. For 0 the subtraction wraps round to a huge index, but the test for at
// least 1 comes first and the result is null.
const engine::Picture* Chick8Manager::NumberPicture(int numberOfItems) const {
    const std::size_t i = static_cast<std::size_t>(numberOfItems - 1);
    return numberOfItems >= 1 && i < _numbers.size() ? _numbers[i] : nullptr;
}

const engine::Picture* Chick8Manager::ToyPicture(int toyIndex) const {
    const std::size_t i = static_cast<std::size_t>(toyIndex);
    return toyIndex >= 0 && i < _toys.size() ? _toys[i] : nullptr;
}

// Bell and word start in the same frame, as nothing is awaited between them. The wait also runs
// without a chick or audio, so the pace stays the same.
engine::Sequence Chick8Manager::DisplayChick(Chick8* chick, int numberOfItems, int toyIndex) {
    if (chick)
        chick->Display(numberOfItems, _chickWingsOpen, NumberPicture(numberOfItems), ToyPicture(toyIndex));
    if (_audioManager) {
        _audioManager->PlayDelayed(kSounds("bell"), 0);
        if (const char* word = NumberWord(numberOfItems))
            _audioManager->Play(word, GlobalSettings::Of(engine()).currentLanguage());
    }
    co_await engine::WaitSeconds(kDisplayWait);
}

// A shuffle of 2, 3, 1 gives chick 1 two items, chick 2 three and chick 3 one. The sum is 6 in any
// order, and the game loop relies on that to know when a level is complete.
void Chick8Manager::ChooseNumbers() {
    const std::vector<int> numbers =
        ListHelper::ShuffleList(std::vector<int>{1, 2, 3}, kChicksPerLevel, engine().random());
    _chick1NrOfItems = numbers[0];
    _chick2NrOfItems = numbers[1];
    _chick3NrOfItems = numbers[2];
}

// The list shrinks from 15 to 12, 9, 6, 3 and 0, and the sixth call refills it. Indices within a
// round differ, so the three chicks never share a toy in one level, though a toy from level 5 may
// return in level 6.
void Chick8Manager::ChooseToys() {
    // Five levels use up the fifteen toys; then a fresh round in a new order. The refill also covers a
    // list left with fewer than three, so a level never reads past its end.
    if (static_cast<int>(_availableToys.size()) < kChicksPerLevel) {
        std::vector<int> all(kToyCount);
        std::iota(all.begin(), all.end(), 0);
        _availableToys = ListHelper::ShuffleList(all, kToyCount, engine().random());
    }
    _chick1ToyIndex = _availableToys[0];
    _chick2ToyIndex = _availableToys[1];
    _chick3ToyIndex = _availableToys[2];
    // Dropping the three dealt indices from the front is what keeps them from coming up again in
    // this round.
    _availableToys.erase(_availableToys.begin(), _availableToys.begin() + kChicksPerLevel);
}

} // namespace barnlark
