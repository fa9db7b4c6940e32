/*
 * Game 1's sounds on top of AudioManager. Entries are looked up by name through Find, and one that
 * is not found is skipped. The peeping voices act as a small pool, while PlayNestImpacts is a
 * timed sequence meant to run beside the falling nests.
 */
#include "games/eggs/Game1Audio.h"

#include "audio/SoundNames.h"

#include "engine/Audio.h"

namespace barnlark {

namespace {
constexpr const char* kChickVoices[] = {Game1Audio::kSounds("chick1"), Game1Audio::kSounds("chick2"),
                                        Game1Audio::kSounds("chick3")};
}

void Game1Audio::Describe(engine::FieldSet<Game1Audio>& f) {
    f.Field("sounds", &Game1Audio::sounds);
    DescribeOffers(f);
    f.Uses(kSceneSounds, kSounds);
}

void Game1Audio::PlayChickSounds() {
    for (const char* name : kChickVoices) {
        Sound* voice = Find(name);
        if (voice && voice->source && voice->source->isPlaying()) continue;
        // The first voice that is silent starts; a missing one just stays silent.
        if (voice) Start(*voice);
        return;
    }
}

void Game1Audio::StopChickSounds() {
    for (const char* name : kChickVoices)
        Stop(name);
}

engine::Sequence Game1Audio::PlayNestImpacts(float startDelay, float pause) {
    Sound* springy = Find(kSounds("springy"));
    co_await engine::WaitSeconds(startDelay);
    // With a start delay of 1 and a pause of 0.5 the sounds start at 1, 1.5 and 2 seconds.
    for (int landing = 0; landing < 3; ++landing) {
        if (springy) Start(*springy);
        co_await engine::WaitSeconds(pause);
    }
}

} // namespace barnlark
