/*
 * Fills the spawner's pool at creation, then repeats its showers endlessly once started; without a
 * spawner it does nothing.
 */
#include "framework/BalloonShow.h"

#include "framework/BalloonSpawner.h"

namespace barnlark {

void BalloonShow::Describe(engine::FieldSet<BalloonShow>& f) {
    f.Field("spawner", &BalloonShow::spawner);
    f.Field("pauseBetweenShowers", &BalloonShow::pauseBetweenShowers);
}

void BalloonShow::OnCreate() {
    if (spawner) spawner->Initialize();
}

void BalloonShow::OnStart() {
    if (spawner) StartSequence(ReleaseShowers());
}

engine::Sequence BalloonShow::ReleaseShowers() {
    for (;;) {
        // A spawner with totalBalloons 0 never finishes this wait, so the pause is not reached.
        co_await spawner->SpawnBalloons();
        co_await engine::WaitSeconds(pauseBetweenShowers);
    }
}

} // namespace barnlark
