#pragma once
// An animal of the pond, the frog on its lily pad or the fish: now and then its animation calls its
// cue (the frog puffs its throat and croaks, the fish leaps and falls back in), and it makes its
// sound then.
//
// Content: { "type": "PondAnimal", "cue": "Quack", "sound": "frog" }
#include "audio/SoundNames.h"

#include "engine/Component.h"
#include "engine/Fields.h"

#include <string>

namespace barnlark {

class AudioManager;

class PondAnimal : public engine::Component {
public:
    // The animation event that makes the sound.
    std::string cue;
    // Played on the scene's catalogue.
    std::string sound;

    static void Describe(engine::FieldSet<PondAnimal>& f);

protected:
    void OnStart() override;
    void OnAnimationEvent(const std::string& name) override;

private:
    AudioManager* _audioManager = nullptr;
};

} // namespace barnlark
