#pragma once
// The kinds of sound name that components share with content (see engine/Names.h). A component that
// plays sounds declares their names in a table and uses it with one of these kinds in its Describe:
//
//   static constexpr engine::NameTable kSounds{"plop", "uhah"};
//   ... f.Uses(kSceneSounds, kSounds);
//   ... _audioManager->Play(kSounds("plop"));
//
// and the content check finds each among the catalogues the kind reaches.
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Names.h"

#include <string_view>

namespace barnlark {

// Played on the scene's catalogue (an AudioManager of the scene the component is in).
inline constexpr engine::NameKind kSceneSounds{"sound", "sounds", "sound catalogue (AudioManager)",
                                               "sound catalogues", engine::NameReach::Scene};
// Played on the app-wide catalogue: the GlobalAudio of the scene the app starts in.
inline constexpr engine::NameKind kGlobalSounds{"global sound", "global sounds",
                                                "global catalogue (GlobalAudio)", "global catalogues",
                                                engine::NameReach::AppStart};
// The scene's music, faded by its name: an entry of the scene's catalogue that loops and starts with it.
inline constexpr engine::NameKind kSceneMusic{
    "music", "music", "music (a catalogue entry that loops and starts with the scene)",
    "music entries (catalogue entries that loop and start with it)", engine::NameReach::Scene};
// The colours spoken by index: the scene must have a ColorAudioManager.
inline constexpr engine::NameKind kColourVoices{"colour voices", "colour voices",
                                                "colour catalogue (ColorAudioManager)", "colour catalogues",
                                                engine::NameReach::Scene};

// The spoken words (colour names, numbers) are the clips under this folder of the sounds, in any
// catalogue: the music goes down under each of them (see AppWide), and in a browser they may come
// later than the scene that names them.
inline constexpr std::string_view kVoiceFolder = "voices/";

// How a catalogue's clip takes part in the mix: a voice, or an effect (music is marked by the scene
// catalogue itself).
inline engine::SoundRole RoleOf(const engine::AudioClip* clip) {
    return clip && clip->id.starts_with(kVoiceFolder) ? engine::SoundRole::Voice : engine::SoundRole::Effect;
}

} // namespace barnlark
