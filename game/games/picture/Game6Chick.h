#pragma once
// The chick of the farm picture: it peeps once when it appears and sits peeping in white.
#include "audio/SoundNames.h"

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace barnlark {

class Game6Chick : public engine::Component {
public:
    // The names it plays and sets (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"chick"};
    static constexpr engine::NameTable kIntParams{"chickIdle"};

    static void Describe(engine::FieldSet<Game6Chick>& f) {
        f.Uses(kSceneSounds, kSounds);
        f.Uses(engine::kIntParameters, kIntParams);
    }

protected:
    void OnStart() override;
};

} // namespace barnlark
