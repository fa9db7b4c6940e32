/*
 * The audio manager found at start is kept for the animation's "Splash" events; without one the
 * fish falls back in silently.
 */
#include "games/picture/Game6Fish.h"

#include "audio/AudioManager.h"

#include "engine/Scene.h"

namespace barnlark {

void Game6Fish::OnStart() {
    _audioManager = scene().FindFirst<AudioManager>();
}

void Game6Fish::Splash() {
    if (_audioManager) _audioManager->Play(kSounds("splash"));
}

void Game6Fish::OnAnimationEvent(const std::string& name) {
    if (name == "Splash") Splash();
}

} // namespace barnlark
