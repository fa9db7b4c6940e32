/*
 * Looks up the scene's audio manager once at start; the animation's "Quack" event then plays
 * "frog", or nothing without a manager.
 */
#include "games/picture/Frog.h"

#include "audio/AudioManager.h"

#include "engine/Scene.h"

namespace barnlark {

void Frog::OnStart() {
    _audioManager = scene().FindFirst<AudioManager>();
}

void Frog::Quack() {
    if (_audioManager) _audioManager->Play(kSounds("frog"));
}

void Frog::OnAnimationEvent(const std::string& name) {
    if (name == "Quack") Quack();
}

} // namespace barnlark
