#pragma once
// Game 1's sound catalogue: the scene's AudioManager with the chicks' peeping and the nests' landing
// sounds on top. Besides the music "MainTheme" it holds "applause", "chicken-clucking",
// "chicken-laying", "burst", "plop", "uhah", "shake", "jump", "springy" and the peeping voices
// "chick1", "chick2", "chick3" (looping: they peep until the chicks fly off).
#include "audio/AudioManager.h"

#include "engine/Fields.h"
#include "engine/Sequence.h"

namespace barnlark {

class Game1Audio : public AudioManager {
public:
    // One more peeping voice, up to three at once however many chicks have hatched.
    void PlayChickSounds();
    void StopChickSounds();
    // Three "springy" sounds at the moments the three nests land: after `startDelay`, then every `pause`.
    engine::Sequence PlayNestImpacts(float startDelay, float pause);

    static void Describe(engine::FieldSet<Game1Audio>& f);

    // Its own entries that it plays (see audio/SoundNames.h).
    static constexpr engine::NameTable kSounds{"chick1", "chick2", "chick3", "springy"};
};

} // namespace barnlark
