#include "audio/AudioManager.h"
#include "audio/ColorAudioManager.h"
#include "audio/GlobalAudio.h"
#include "audio/MusicButton.h"

#include "engine/Registry.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterAudioComponents(engine::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager");
    registry.Register<GlobalAudio>("GlobalAudio");
    registry.Register<ColorAudioManager>("ColorAudioManager");
    registry.Register<MusicButton>("MusicButton");
}

} // namespace barnlark
