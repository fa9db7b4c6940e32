/*
 * Hands the engine's registry ten component types, each under a string that matches its class
 * name. GatedChoiceButton is not among them: its Current and Choose are pure virtual, so no object
 * of that class itself can be made.
 */
#include "engine/Registry.h"

#include "gate/AgeVerifier.h"
#include "gate/GooglePlayButton.h"
#include "gate/LanguageOverlayButton.h"
#include "gate/LanguagePager.h"
#include "gate/LeaveGate.h"
#include "gate/PrivacyButton.h"
#include "gate/RateOverlayButton.h"
#include "gate/RestClock.h"
#include "gate/TapToMoveButton.h"
#include "gate/WindDownButton.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterGateComponents(engine::ComponentRegistry& registry) {
    // The string is separate from the class: after a class is renamed, content that uses the old
    // string still needs it here.
    registry.Register<AgeVerifier>("AgeVerifier");
    registry.Register<GooglePlayButton>("GooglePlayButton");
    registry.Register<PrivacyButton>("PrivacyButton");
    registry.Register<RateOverlayButton>("RateOverlayButton");
    registry.Register<LanguagePager>("LanguagePager");
    registry.Register<LanguageOverlayButton>("LanguageOverlayButton");
    registry.Register<LeaveGate>("LeaveGate");
    registry.Register<RestClock>("RestClock");
    registry.Register<WindDownButton>("WindDownButton");
    registry.Register<TapToMoveButton>("TapToMoveButton");
}

} // namespace barnlark
