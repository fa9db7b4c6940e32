#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"

namespace barnlark {

class BalloonSpawner;

// Runs a balloon spawner on its own, one shower after another, where no game manager does: the
// balloon scene that lets a person try the celebration by hand.
class BalloonShow : public engine::Component {
public:
    static void Describe(engine::FieldSet<BalloonShow>& f);

    BalloonSpawner* spawner = nullptr;
    float pauseBetweenShowers = 1; // seconds; only matters when the spawner's showers end

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Sequence ReleaseShowers();
};

} // namespace barnlark
