/*
 * Keeps one app-wide set of playable sounds and starts them by name. The first catalogue created
 * registers itself with AppWide, makes its object a root kept across scenes, and gives each entry
 * a source; a later one destroys its object. Both Play forms find an entry and hand it to Start,
 * which plays and traces it; an unknown name plays nothing.
 */
#include "audio/GlobalAudio.h"

#include "AppWide.h"
#include "audio/SoundChoice.h"
#include "audio/SoundNames.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <memory>

namespace barnlark {

void GlobalSound::Describe(engine::FieldSet<GlobalSound>& f) {
    f.Field("name", &GlobalSound::name);
    f.Field("clip", &GlobalSound::clip);
    f.Field("volume", &GlobalSound::volume);
    f.Field("pitch", &GlobalSound::pitch);
    f.Field("language", &GlobalSound::language);
}

void GlobalAudio::Describe(engine::FieldSet<GlobalAudio>& f) {
    f.Field("sounds", &GlobalAudio::sounds);
    f.Offers(kGlobalSounds, [](const GlobalAudio& g, engine::NameOffer& offer) {
        offer.source = g.gameObject().Path();
        for (const GlobalSound& s : g.sounds)
            offer.names.push_back(s.name);
        return true;
    });
}

// A catalogue whose object is destroyed counts as none, so callers get nullptr and the next one
// created can take its place.
GlobalAudio* GlobalAudio::Running(const engine::Engine& engine) {
    GlobalAudio* running = AppWide::Of(engine).globalAudio();
    if (running && running->gameObject().IsDestroyed()) return nullptr;
    return running;
}

void GlobalAudio::OnCreate() {
    if (Running(engine())) {
        // The running catalogue stays as it is; this copy goes with its whole object.
        gameObject().Destroy();
        return;
    }
    AppWide::Of(engine()).SetGlobalAudio(this);
    // Only a root survives a scene change; a catalogue placed under another object leaves it.
    if (gameObject().parent()) gameObject().SetParent(nullptr);
    engine().KeepAcrossScenes(gameObject());
    for (GlobalSound& s : sounds) {
        auto source = std::make_unique<engine::SoundSource>();
        source->clip = s.clip;
        source->SetVolume(s.volume);
        source->pitch = s.pitch;
        // The role comes from the clip's id: one under "voices/" is a voice, anything else, even a
        // null clip, an effect.
        source->role = RoleOf(s.clip);
        // The object owns the source; the entry keeps a plain pointer, taken before the move
        // empties the unique_ptr.
        s.source = source.get();
        gameObject().Attach(std::move(source));
    }
}

void GlobalAudio::Start(GlobalSound& sound) {
    // Entries get their source in OnCreate, so one without it stays silent.
    if (!sound.source) return;
    sound.source->Play();
    engine().trace().Event("play global %s %s", sound.name.c_str(), TraceCodeOf(sound.language));
}

void GlobalAudio::Play(const std::string& name) {
    for (GlobalSound& s : sounds)
        if (s.name == name) return Start(s);
}

void GlobalAudio::Play(const std::string& name, Language language) {
    if (GlobalSound* s = ChooseByLanguage(sounds, name, language)) Start(*s);
}

} // namespace barnlark
