/*
 * Runs one flight sequence per colour and one shared sequence that redraws the directions for all
 * of them. ActivateChick shows a chick and, a frame later, starts its flight through
 * StartRandomFlight; the first activation also starts the shared draw. The two sides meet in
 * `_randomDestinations`, which GenerateRandomDestinations writes and FlyRandom reads while it
 * drifts. FlyAway ends both kinds of sequence before it sends the chicks up.
 */
#include "games/orchard/ChickManager.h"

#include "framework/MotionHelper.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace barnlark {

void ChickManager::Describe(engine::FieldSet<ChickManager>& f) {
    f.Field("chicksContainer", &ChickManager::_chicksContainer);
    f.Uses(engine::kBoolParameters, kBoolParams);
    f.Uses(engine::kIntParameters, kIntParams);
}

void ChickManager::OnCreate() {
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    _flightRoutines = {};
    _randomDestinations = {};
    InitChicks();
}

void ChickManager::InitChicks() {
    if (!_chicksContainer) return;
    for (engine::SceneObject* chick : _chicksContainer->children())
        chick->SetActive(false);
}

// Covers the way to the middle as well as the drifting. It is false again after FlyAway, whose
// moves are not kept in `_flightRoutines`.
bool ChickManager::IsFlying(int colorIndex) const {
    return colorIndex >= 0 && colorIndex < kChickCount &&
           IsRunning(_flightRoutines[static_cast<std::size_t>(colorIndex)]);
}

engine::Sequence ChickManager::ActivateChick(int colorIndex, engine::Vec3 position) {
    engine::SceneObject* chick = _chicksContainer && colorIndex >= 0
                                     ? _chicksContainer->Child(static_cast<std::size_t>(colorIndex))
                                     : nullptr;
    if (!chick || colorIndex >= kChickCount) co_return;
    chick->SetWorldPosition(position);
    chick->SetActive(true);
    if (auto* animator = chick->GetComponent<engine::Animator>()) {
        animator->SetInteger(kIntParams("chickIdle"), colorIndex);
        animator->SetBool(kBoolParams("fly"), true);
    }
    co_await engine::NextFrame();
    StartRandomFlight(colorIndex, chick);
    if (!_generateRandomDestinations)
        _generateRandomDestinations = StartSequence(GenerateRandomDestinations());
}

void ChickManager::StartRandomFlight(int colorIndex, engine::SceneObject* chick) {
    if (colorIndex < 0 || colorIndex >= kChickCount) return;
    engine::SequenceHandle& flight = _flightRoutines[static_cast<std::size_t>(colorIndex)];
    // Two flights of one chick would both write its position, so the old one has to end first.
    if (IsRunning(flight)) StopSequence(flight);
    flight = StartSequence(FlyRandom(colorIndex, chick));
}

engine::Sequence ChickManager::FlyRandom(int colorIndex, engine::SceneObject* chick) {
    const engine::Vec3 middle{_minX + (_maxX - _minX) * 0.5f, _minY + (_maxY - _minY) * 0.5f, 0};
    if (_motionHelper)
        co_await _motionHelper->MoveGameObjectTowardsTarget(chick, middle, kToMiddleSeconds);
    else
        chick->SetWorldPosition(middle);
    // A reference, not a copy: each redraw has to reach a flight that is already under way.
    const engine::Vec3& destination = _randomDestinations[static_cast<std::size_t>(colorIndex)];
    for (;;) {
        // At 0.5 units per second a frame of 0.02 seconds moves the chick 0.01 units. The tests
        // below build on each other, which settles corners: (-9.01, 4.02) becomes (-9, 4.02) and
        // then (-9, 4).
        engine::Vec3 p = MotionHelper::MoveTowards(chick->WorldPosition(), destination,
                                                   engine().time().delta * kDriftSpeed);
        // Only the coordinate that leaves the box is held back, so a chick slides along an edge.
        if (p.x < _minX) p = {_minX, p.y, 0};
        if (p.x > _maxX) p = {_maxX, p.y, 0};
        if (p.y < _minY) p = {p.x, _minY, 0};
        if (p.y > _maxY) p = {p.x, _maxY, 0};
        chick->SetWorldPosition(p);
        co_await engine::NextFrame();
    }
}

engine::Sequence ChickManager::GenerateRandomDestinations() {
    for (;;) {
        // Points far outside the box: they act as directions, never reached.
        for (engine::Vec3& d : _randomDestinations)
            d = _motionHelper ? _motionHelper->ChooseRandomDirection() : engine::Vec3{};
        co_await engine::WaitSeconds(kTurnSeconds);
    }
}

void ChickManager::FlyAway() {
    // The handle is kept, so the directions are never drawn again.
    if (_generateRandomDestinations) StopSequence(_generateRandomDestinations);
    if (!_chicksContainer) return;
    for (std::size_t i = 0; i < _chicksContainer->ChildCount(); ++i) {
        // The drift has to stop before the move starts, or it would keep pulling the chick back
        // into the box on its way up to y = 8. The index test covers a container with more
        // children than there are flights.
        if (i < _flightRoutines.size() && IsRunning(_flightRoutines[i])) StopSequence(_flightRoutines[i]);
        engine::SceneObject* chick = _chicksContainer->Child(i);
        const float x = static_cast<float>(engine().random().Range(-10, 9));
        if (_motionHelper)
            StartSequence(
                _motionHelper->MoveGameObjectTowardsTarget(chick, {x, kFlyAwayY, 0}, kFlyAwaySeconds));
    }
}

} // namespace barnlark
