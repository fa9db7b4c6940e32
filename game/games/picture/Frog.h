#pragma once
// The frog on its lily pad: its animation puffs its throat now and then and calls "Quack" as it croaks.
#include "audio/SoundNames.h"

#include "engine/Component.h"
#include "engine/Fields.h"

#include <string>

namespace barnlark {

class AudioManager;

class Frog : public engine::Component {
public:
    void Quack();

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"frog"};

    static void Describe(engine::FieldSet<Frog>& f) { f.Uses(kSceneSounds, kSounds); }

protected:
    void OnStart() override;
    void OnAnimationEvent(const std::string& name) override;

private:
    AudioManager* _audioManager = nullptr;
};

} // namespace barnlark
