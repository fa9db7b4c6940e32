#pragma once
// The fish of the pond: its animation leaps it out of the water now and then and calls "Splash" as it
// falls back in.
#include "audio/SoundNames.h"

#include "engine/Component.h"
#include "engine/Fields.h"

#include <string>

namespace barnlark {

class AudioManager;

class Game6Fish : public engine::Component {
public:
    void Splash();

    // The names it plays on the scene's catalogue (see audio/SoundNames.h, engine/Names.h).
    static constexpr engine::NameTable kSounds{"splash"};

    static void Describe(engine::FieldSet<Game6Fish>& f) { f.Uses(kSceneSounds, kSounds); }

protected:
    void OnStart() override;
    void OnAnimationEvent(const std::string& name) override;

private:
    AudioManager* _audioManager = nullptr;
};

} // namespace barnlark
