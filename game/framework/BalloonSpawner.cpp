/*
 * Feeds a shower of balloons from a fixed pool. Initialize fills the pool with hidden copies and
 * listens to their pops; the sequence from SpawnBalloons then takes a free copy at each interval,
 * colours it, places it and starts its rise through the MotionHelper. Colours are drawn at random
 * from the available list, which SetAvailableColors replaces, while AskForColor can force one just
 * before its deadline. Initialize must come before the releases, since an empty pool releases
 * nothing.
 */
#include "framework/BalloonSpawner.h"

#include "framework/Balloon.h"
#include "framework/MotionHelper.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace barnlark {

namespace {
// Equal within single-precision tolerance: a balloon that has risen all the way sits exactly there.
bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the values: around y = 7 it is about 0.000007. The tiny second term
    // keeps two exact zeros equal under the strict comparison.
    return std::fabs(a - b) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}
} // namespace

void BalloonSpawner::Describe(engine::FieldSet<BalloonSpawner>& f) {
    f.Field("balloon", &BalloonSpawner::balloon);
    f.Field("poolSize", &BalloonSpawner::poolSize);
    f.Field("spawnIntervalInSeconds", &BalloonSpawner::spawnIntervalInSeconds);
    f.Field("totalBalloons", &BalloonSpawner::totalBalloons);
    f.Field("balloonFloatDuration", &BalloonSpawner::balloonFloatDuration);
    f.Field("minX", &BalloonSpawner::minX);
    f.Field("maxX", &BalloonSpawner::maxX);
    f.Field("endY", &BalloonSpawner::endY);
    f.Field("balloonWidth", &BalloonSpawner::balloonWidth);
}

void BalloonSpawner::OnCreate() {
    _motionHelper = gameObject().GetComponent<MotionHelper>();
    if (!_motionHelper) {
        // The rises need one; a scene that forgot it still gets its balloons.
        engine::LogWarning("%s: BalloonSpawner without a MotionHelper on its object; adding one",
                           gameObject().Path().c_str());
        _motionHelper = gameObject().AddComponent<MotionHelper>();
    }
}

void BalloonSpawner::Initialize() {
    // The pool lives as long as the scene; a second call must not leave a first pool behind.
    if (_initialized) return;
    // Set before the checks below, so a call without a template or with a pool size of 0 also uses
    // up the one initialization.
    _initialized = true;
    _balloonPool.clear();
    if (!balloon || poolSize <= 0) return;
    _balloonPool.reserve(static_cast<std::size_t>(poolSize));
    for (int i = 0; i < poolSize; ++i) {
        engine::SceneObject* copy = scene().Instantiate(*balloon);
        if (!copy) return;
        // A hidden copy is what GetInactiveBalloon takes as free.
        copy->SetActive(false);
        if (auto* b = copy->GetComponent<Balloon>())
            b->OnPop.Subscribe(
                [this](int colorIndex, engine::Vec3 position) { BalloonPopped(colorIndex, position); });
        _balloonPool.push_back(copy);
    }
}

void BalloonSpawner::SetAvailableColors(const std::vector<int>& colors) {
    if (colors.empty()) return;
    // Indexes outside 0 to 8 are dropped and duplicates stay, so a colour listed twice is drawn
    // twice as often. If none is left, releases keep the colour each balloon already has.
    _availableColors.clear();
    for (int c : colors)
        if (c >= 0 && c < Balloon::kColorCount) _availableColors.push_back(c);
}

void BalloonSpawner::AskForColor(int colorIndex, float seconds) {
    const bool offered = std::find(_availableColors.begin(), _availableColors.end(), colorIndex) !=
                         _availableColors.end();
    // Asking for a colour that is not on offer cancels any earlier request.
    _askedColor = offered ? colorIndex : -1;
    _askedUntil = engine().time().now + seconds;
}

engine::Sequence BalloonSpawner::SpawnBalloons() {
    // This loop has no end of its own; the owner has to stop the sequence.
    if (totalBalloons == 0) {
        for (;;) {
            SpawnBalloon();
            co_await engine::WaitSeconds(spawnIntervalInSeconds);
        }
    }
    for (int i = 0; i < totalBalloons; ++i) {
        SpawnBalloon();
        co_await engine::WaitSeconds(spawnIntervalInSeconds);
    }
}

engine::SceneObject* BalloonSpawner::GetInactiveBalloon() const {
    // Free means hidden, as before first use or after a pop, or still shown but arrived at endY.
    for (engine::SceneObject* b : _balloonPool)
        if (!b->activeSelf() || Approximately(b->WorldPosition().y, endY)) return b;
    return nullptr;
}

void BalloonSpawner::SpawnBalloon() {
    engine::SceneObject* b = GetInactiveBalloon();
    if (!b) return; // every balloon is in the air: this release is skipped
    b->SetActive(true);
    if (!_availableColors.empty()) {
        int k = engine().random().Range(0, static_cast<int>(_availableColors.size()));
        int color = _availableColors[static_cast<std::size_t>(k)];
        if (_askedColor >= 0) {
            // True when the next release would come too late. With an interval of 1 and a deadline
            // of 10, a release at 8.5 stays random because 9.5 is still in time, but one at 9.5
            // takes the asked colour.
            if (color != _askedColor && engine().time().now + spawnIntervalInSeconds > _askedUntil)
                color = _askedColor;
            // The request is met, by chance or by force, so later releases are random again.
            if (color == _askedColor) _askedColor = -1;
        }
        if (auto* comp = b->GetComponent<Balloon>()) comp->SetColor(color);
    }
    float x = engine().random().Range(minX, maxX);
    // Keep two releases in a row apart; near the right edge the balloon moves left instead. The moved
    // x is not tested again.
    const float half = balloonWidth / 2;
    // With width 1.5 and the last release at 2, a draw of 2.5 moves to 4. With maxX 8 and the last
    // at 7.5, a draw of 7 would reach 8.5, so it goes to 5.5.
    if (_previousSpawnX > x - half && _previousSpawnX < x + half)
        x = x + balloonWidth <= maxX ? x + balloonWidth : x - balloonWidth;
    b->SetWorldPosition({x, gameObject().WorldPosition().y, 0});
    _previousSpawnX = x;
    StartSequence(_motionHelper->MoveGameObjectTowardsTarget(b, {x, endY, 0}, balloonFloatDuration));
}

void BalloonSpawner::BalloonPopped(int colorIndex, engine::Vec3 position) {
    OnBalloonPopped.Raise(colorIndex, position);
}

} // namespace barnlark
