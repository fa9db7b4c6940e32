#pragma once
// The farm's way of asking a grown-up before the game is left while it fills the screen (LeaveGuard):
// the birth-year gate opens with the corner's buttons hidden, as for the store page, and a grown-up's
// year lets the game quit or leave full screen. A way asked for in a game, which brought the child
// home, is asked here when the farm starts. While the gate rests after a wrong year, or is open for
// something else, a way asked for is let go: the door shows the clock meanwhile.
#include "framework/LeaveGuard.h"

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Names.h"

namespace engine {
class SceneObject;
}

namespace barnlark {

class AgeVerifier;

class LeaveGate : public engine::Component, public LeaveGuard::Check {
public:
    // Played on the global catalogue (see audio/SoundNames.h).
    static constexpr engine::NameTable kGlobal{"bell"};

    static void Describe(engine::FieldSet<LeaveGate>& f);

    void AskGrownUp(LeaveGuard::Way way) override;

protected:
    void OnStart() override;

private:
    bool AgeVerifier_OnClose(LeaveGuard::Way way, int year);

    AgeVerifier* _ageVerifier = nullptr;
    engine::SceneObject* _canvas = nullptr; // hidden while the gate is open
};

} // namespace barnlark
