/*
 * Runs the whole game as one sequence, started in OnStart: door, chicks in, ten levels, chicks
 * out, ending. In a level it passes the choices of the chick manager to the toy manager, then
 * watches the toy manager's count of accepted toys until the level is complete. The two managers
 * don't call each other; this loop is their link and sets the order of their calls.
 */
#include "games/counting/Game8Manager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "games/counting/Chick8Manager.h"
#include "games/counting/ToyManager.h"

#include "engine/SceneObject.h"

namespace barnlark {

namespace {
// The door takes a moment before it swings open or shut.
constexpr float kDoorWait = 1;
constexpr float kBeforeFirstLevel = 1;
constexpr float kBeforeBurst = 1;
constexpr float kBurstWait = 2;
constexpr float kBetweenLevels = 2;
} // namespace

void Game8Manager::Describe(engine::FieldSet<Game8Manager>& f) {
    DescribeBase(f);
    f.Field("balloonSpawner", &Game8Manager::balloonSpawner);
    f.Uses(kSceneSounds, kSounds);
}

void Game8Manager::OnCreate() {
    GameManagerBase::OnCreate();
    InitDoor();
    // Either manager may be null here; GameLoop tests for both before it plays levels.
    _chickManager = gameObject().GetComponent<Chick8Manager>();
    _toyManager = gameObject().GetComponent<ToyManager>();
    if (balloonSpawner) balloonSpawner->Initialize();
}

void Game8Manager::OnStart() {
    StartSequence(GameLoop());
}

void Game8Manager::InitDoor() {
    _door = gameObject().Child(0);
    if (_door) _door->SetActive(false);
}

engine::Sequence Game8Manager::OpenDoor() {
    co_await engine::WaitSeconds(kDoorWait);
    if (audioManager) audioManager->Play(kSounds("door-open"));
    if (_door) _door->SetActive(true);
}

engine::Sequence Game8Manager::CloseDoor() {
    co_await engine::WaitSeconds(kDoorWait);
    if (audioManager) audioManager->Play(kSounds("door-closed"));
    if (_door) _door->SetActive(false);
}

engine::Sequence Game8Manager::GameLoop() {
    co_await OpenDoor();
    if (_chickManager) co_await _chickManager->Begin();
    co_await CloseDoor();
    co_await engine::WaitSeconds(kBeforeFirstLevel);
    // Without its chicks and toys the scene has no level to play; it goes straight to the ending.
    if (_chickManager && _toyManager) {
        // Init fills the toy list that SpawnToys walks through, so it has to run before the first
        // level.
        _toyManager->Init();
        for (_levelIndex = 0; _levelIndex < kLevelCount; ++_levelIndex) {
            co_await _chickManager->Play();
            // These fields hold the new level's values only because Play has been awaited just
            // before.
            co_await _toyManager->SpawnToys(_chickManager->_chick1NrOfItems, _chickManager->_chick2NrOfItems,
                                            _chickManager->_chick3NrOfItems, _chickManager->_chick1ToyIndex,
                                            _chickManager->_chick2ToyIndex, _chickManager->_chick3ToyIndex);
            // Toys can be given while later ones are still jumping out, so the count may already
            // be above 0 here. Three of the nine toys are spares and remain when it reaches 6.
            while (_toyManager->_droppedToys < kToysPerLevel)
                co_await engine::NextFrame();
            if (audioManager) audioManager->Play(kSounds("applause"));
            // Freezing comes before the pause, so that the spare toys can't be dragged while they
            // wait to burst.
            _toyManager->FreezeToys();
            co_await engine::WaitSeconds(kBeforeBurst);
            // This call only starts the bursts and returns. The waits after it give them time to
            // end before the same toys are dealt again.
            _toyManager->ExplodeToys();
            co_await engine::WaitSeconds(kBurstWait);
            _chickManager->Hide();
            if (_levelIndex < kLevelCount - 1) co_await engine::WaitSeconds(kBetweenLevels);
        }
        // The loop leaves the index at 10; this puts it back to 9, the last real level, for
        // readers of levelIndex().
        _levelIndex = kLevelCount - 1;
    }
    co_await OpenDoor();
    if (_chickManager) co_await _chickManager->End();
    co_await CloseDoor();
    co_await FinishGame({.balloons = balloonSpawner});
}

} // namespace barnlark
