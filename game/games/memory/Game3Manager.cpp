/*
 * Runs the memory game level by level with one pool of chicks that is reused throughout. GameLoop
 * prepares the chicks of a level, lets DropChicks bring them down and then waits until
 * _activeChicks is empty. Meanwhile touches arrive through OnOpenWingsRequest, which opens at most
 * two chicks and starts either FlyAwayChicks or CloseAllWings. _previouslyOpenedChick holds the
 * first chick of the current try, and _leavingChicks those on their way out; a chick leaves
 * _activeChicks only when its flight ends, which is what finally lets the loop go on.
 */
#include "games/memory/Game3Manager.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "framework/BalloonSpawner.h"
#include "framework/ListHelper.h"
#include "framework/MotionHelper.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace barnlark {

void Game3Manager::Describe(engine::FieldSet<Game3Manager>& f) {
    DescribeBase(f);
    f.Field("chickTemplate", &Game3Manager::chickTemplate);
    f.Field("memoryIcons", &Game3Manager::memoryIcons, engine::Entries{kIconCount});
    f.Field("balloonSpawner", &Game3Manager::balloonSpawner);
    f.Field("chickStartY", &Game3Manager::chickStartY);
    f.Field("chickMinStartX", &Game3Manager::chickMinStartX);
    f.Field("chickMaxStartX", &Game3Manager::chickMaxStartX);
    f.Field("chickDropDelay", &Game3Manager::chickDropDelay);
    f.Field("chickDropTime", &Game3Manager::chickDropTime);
    f.Field("chickFlyTime", &Game3Manager::chickFlyTime);
    f.Uses(kSceneSounds, kSounds);
}

// The levels must be set before InitChicks, which takes the size of the pool from them.
void Game3Manager::OnCreate() {
    GameManagerBase::OnCreate();
    SetGameConfig();
    InitChicks();
    if (balloonSpawner) balloonSpawner->Initialize();
}

void Game3Manager::OnStart() {
    StartSequence(GameLoop());
}

// Each numberOfChicks must be twice the length of its picture list and have a case in
// GetDropTargets. The pictures within a level differ, so each index sits on exactly two chicks:
// {4, 0, 2, {0, 1}} deals 0, 1, 0, 1 in shuffled order.
void Game3Manager::SetGameConfig() {
    // numberOfChicks, colorIndex, rows, one picture per pair.
    config.levels = {
        {4, 0, 2, {0, 1}},
        {4, 1, 2, {2, 3}},
        {4, 2, 2, {4, 5}},
        {4, 3, 2, {6, 7}},
        {6, 4, 2, {0, 1, 2}},
        {6, 5, 2, {3, 4, 5}},
        {6, 6, 2, {6, 7, 0}},
        {6, 7, 2, {1, 2, 3}},
        {8, 8, 2, {7, 6, 5, 4}},
        {8, 9, 2, {3, 2, 1, 0}},
        {8, 0, 2, {5, 7, 3, 1}},
        {8, 2, 2, {5, 0, 6, 2}},
        {10, 4, 2, {0, 2, 4, 6, 7}},
        {10, 6, 2, {1, 3, 5, 7, 2}},
        {10, 8, 2, {7, 4, 1, 6, 3}},
        {10, 1, 2, {5, 6, 7, 1, 3}},
        {12, 3, 3, {0, 1, 2, 3, 4, 5}},
        {12, 5, 3, {6, 7, 0, 1, 2, 3}},
        {12, 7, 3, {4, 5, 6, 7, 0, 1}},
        {12, 9, 3, {2, 3, 4, 5, 6, 7}},
    };
}

// Places run row by row from the top, left to right, in step with the rows GameLoop counts for the
// drawing order. A number without a case gives no places: its chicks would stay in Falling, could
// not be opened, and the level would not end.
std::vector<engine::Vec3> Game3Manager::GetDropTargets(int number) {
    switch (number) {
    case 4: return {{-2, 1}, {2, 1}, {-2, -2}, {2, -2}};
    case 6: return {{-4, 1}, {0, 1}, {4, 1}, {-4, -2}, {0, -2}, {4, -2}};
    case 8: return {{-6, 1}, {-2, 1}, {2, 1}, {6, 1}, {-6, -2}, {-2, -2}, {2, -2}, {6, -2}};
    case 10: return {{-6, 1}, {-3, 1}, {0, 1}, {3, 1}, {6, 1}, {-6, -2}, {-3, -2}, {0, -2}, {3, -2}, {6, -2}};
    case 12:
        return {{-6, 1},    {-2, 1},    {2, 1},   {6, 1},   {-6, -1.5f}, {-2, -1.5f},
                {2, -1.5f}, {6, -1.5f}, {-6, -4}, {-2, -4}, {2, -4},     {6, -4}};
    default: return {};
    }
}

// Makes as many chicks as the largest level needs, 12 with the present list; smaller levels use
// the front of the pool. Copies without a Chick are left out, so later loops also check against
// the pool's size.
void Game3Manager::InitChicks() {
    int count = 0;
    for (const Level& level : config.levels)
        count = std::max(count, level.numberOfChicks);
    _chicks.reserve(static_cast<std::size_t>(count));
    _activeChicks.reserve(static_cast<std::size_t>(count));
    _leavingChicks.reserve(static_cast<std::size_t>(count));
    if (!chickTemplate) return;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* copy = scene().Instantiate(*chickTemplate);
        Chick* chick = copy ? copy->GetComponent<Chick>() : nullptr;
        if (!chick) continue;
        copy->SetWorldPosition({0, chickStartY, 0});
        _chicks.push_back(chick);
    }
    // One flag per pool entry, under the same index as in _chicks.
    _subscribed.assign(_chicks.size(), false);
}

float Game3Manager::RandomStartX() {
    return engine().random().Range(chickMinStartX, chickMaxStartX);
}

void Game3Manager::Play(const char* sound) {
    if (audioManager) audioManager->Play(sound);
}

void Game3Manager::StartSqueeks() {
    Play(kSounds("squeek1"));
    Play(kSounds("squeek2"));
    Play(kSounds("squeek3"));
}

void Game3Manager::StopSqueeks() {
    if (!audioManager) return;
    audioManager->Stop(kSounds("squeek1"));
    audioManager->Stop(kSounds("squeek2"));
    audioManager->Stop(kSounds("squeek3"));
}

engine::Sequence Game3Manager::GameLoop() {
    for (std::size_t i = 0; i < config.levels.size(); ++i) {
        _levelIndex = static_cast<int>(i);
        const Level& level = config.levels[i];
        StopSqueeks();
        _activeChicks.clear();
        int sortingOrder = 0;
        // For 12 chicks in 3 rows this is 4, so chicks 0 to 3 get order 0, 4 to 7 order 1 and 8 to
        // 11 order 2.
        const int chicksPerRow = level.rows > 0 ? level.numberOfChicks / level.rows : level.numberOfChicks;

        // Every picture of the level twice, then shuffled over the whole list.
        std::vector<int> pictures = level.iconIndexes;
        pictures.insert(pictures.end(), level.iconIndexes.begin(), level.iconIndexes.end());
        pictures = ListHelper::ShuffleList(pictures, static_cast<int>(pictures.size()), engine().random());

        for (int j = 0; j < level.numberOfChicks; ++j) {
            // Spreads the preparation over several frames, one chick in each.
            co_await engine::NextFrame();
            if (static_cast<std::size_t>(j) >= _chicks.size()) break;
            Chick* chick = _chicks[static_cast<std::size_t>(j)];
            _activeChicks.push_back(chick);
            chick->gameObject().SetWorldPosition({RandomStartX(), chickStartY, 0});
            // Each new row is drawn in front of the row above it.
            if (j > 0 && chicksPerRow > 0 && j % chicksPerRow == 0) ++sortingOrder;
            chick->SetColorIndex(level.colorIndex);
            chick->SetSortingOrder(sortingOrder);
            // A level with fewer pictures than pairs leaves the rest of its chicks without one.
            const int p =
                static_cast<std::size_t>(j) < pictures.size() ? pictures[static_cast<std::size_t>(j)] : -1;
            chick->SetIcon(p >= 0 && static_cast<std::size_t>(p) < memoryIcons.size()
                               ? memoryIcons[static_cast<std::size_t>(p)]
                               : nullptr,
                           p);
            // Comes after SetColorIndex, because SetState is what passes the colour to the
            // animator; it also hides the picture.
            chick->SetState(Chick::States::Falling);
            // Pooled chicks come back level after level; each is listened to once.
            if (!_subscribed[static_cast<std::size_t>(j)]) {
                _subscribed[static_cast<std::size_t>(j)] = true;
                chick->OnOpenWingsRequest.Subscribe([this](Chick* c) { OnOpenWingsRequest(c); });
            }
        }
        // Not awaited, so the drop runs beside the loop below. All chicks of the level are already
        // in _activeChicks as Falling, which keeps touches locked until the last one is down.
        StartSequence(DropChicks(level));
        while (!_activeChicks.empty())
            co_await engine::NextFrame();
    }
    StopSqueeks();
    co_await FinishGame({.applause = Ending::Applause::None, .balloons = balloonSpawner});
}

// Chick k sets off k times chickDropDelay after the first, without waiting for the one before to
// land, so falls overlap when chickDropTime is the longer. The level refers into config.levels,
// which must not be rebuilt meanwhile.
engine::Sequence Game3Manager::DropChicks(const Level& level) {
    const std::vector<engine::Vec3> places = GetDropTargets(level.numberOfChicks);
    for (std::size_t k = 0; k < places.size() && k < _chicks.size(); ++k) {
        Chick* chick = _chicks[k];
        if (motionHelper)
            StartSequence(motionHelper->MoveGameObjectTowardsTarget(
                &chick->gameObject(), places[k], chickDropTime,
                [this, chick](engine::SceneObject*) { ChickLanded(chick); }));
        else {
            chick->gameObject().SetWorldPosition(places[k]);
            ChickLanded(chick);
        }
        Play(kSounds("drop"));
        co_await engine::WaitSeconds(chickDropDelay);
    }
}

void Game3Manager::ChickLanded(Chick* chick) {
    Play(kSounds("springy"));
    chick->SetState(Chick::States::WingsClosed);
    // Every landing starts the peeping afresh.
    StartSqueeks();
}

void Game3Manager::OnOpenWingsRequest(Chick* chick) {
    if (!chick || chick->GetState() != Chick::States::WingsClosed) return;
    // The state alone is not enough here: CloseAllWings also sets a chick that is still flying
    // away to WingsClosed, and a touch on it must not bring it back into play.
    if (std::find(_leavingChicks.begin(), _leavingChicks.end(), chick) != _leavingChicks.end()) return;
    int open = 0;
    for (const Chick* c : _activeChicks) {
        // Nothing opens until the whole level has landed.
        if (c->GetState() == Chick::States::Falling) return;
        if (c->GetState() == Chick::States::WingsOpen) ++open;
    }
    // A pair is being shown.
    if (open >= 2) return;

    chick->SetState(Chick::States::WingsOpen);
    Play(kSounds("plop"));
    if (!_previouslyOpenedChick) {
        _previouslyOpenedChick = chick;
        return;
    }
    // The two are never the same chick, since an open one was already turned away by the state
    // check at the top.
    if (chick->GetIconIndex() == _previouslyOpenedChick->GetIconIndex()) {
        Play(kSounds("applause"));
        StartSequence(FlyAwayChicks(chick));
    } else {
        Play(kSounds("uhah"));
        StartSequence(CloseAllWings());
    }
}

// During the wait both chicks stay open, so the count in OnOpenWingsRequest refuses a third.
// Afterwards both become Flying and the remembered chick is cleared without another pause, so the
// next touch starts a new pair while these are still in the air.
engine::Sequence Game3Manager::FlyAwayChicks(Chick* c) {
    co_await engine::WaitSeconds(kShowPairTime);
    c->SetState(Chick::States::Flying);
    if (_previouslyOpenedChick) {
        _previouslyOpenedChick->SetState(Chick::States::Flying);
        FlyAwayChick(_previouslyOpenedChick);
    }
    _previouslyOpenedChick = nullptr;
    FlyAwayChick(c);
}

void Game3Manager::FlyAwayChick(Chick* c) {
    const engine::Vec3 away{RandomStartX(), chickStartY, 0};
    // Must be listed before the move starts: without a motion helper arrived runs at once, and a
    // chick added after that would stay in the list and refuse touches in later levels.
    _leavingChicks.push_back(c);
    auto arrived = [this, c](engine::SceneObject*) {
        // Removing the last chick of the level empties the list and ends the wait in GameLoop, so
        // the next level begins only after the final flight.
        _activeChicks.erase(std::remove(_activeChicks.begin(), _activeChicks.end(), c), _activeChicks.end());
        _leavingChicks.erase(std::remove(_leavingChicks.begin(), _leavingChicks.end(), c),
                             _leavingChicks.end());
        c->SetState(Chick::States::Default);
    };
    if (motionHelper)
        StartSequence(
            motionHelper->MoveGameObjectTowardsTarget(&c->gameObject(), away, chickFlyTime, arrived));
    else {
        c->gameObject().SetWorldPosition(away);
        arrived(&c->gameObject());
    }
}

engine::Sequence Game3Manager::CloseAllWings() {
    co_await engine::WaitSeconds(kShowPairTime);
    Play(kSounds("plop"));
    // Every chick still in the level, also one of an earlier pair that is still flying away.
    for (Chick* c : _activeChicks)
        c->SetState(Chick::States::WingsClosed);
    // The next chick opened counts as the first of a new try.
    _previouslyOpenedChick = nullptr;
}

} // namespace barnlark
