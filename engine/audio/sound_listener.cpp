/*
 * Registers the listener with the world's audio system while enabled; without such a system both
 * calls do nothing.
 */
#include "audio/sound_listener.h"

#include "audio/audio_system.h"
#include "core/world.h"

namespace engine {

void SoundListener::onEnable() {
  if (auto* a = world().system<AudioSystem>()) a->addListener(*this);
}

void SoundListener::onDisable() {
  if (auto* a = world().system<AudioSystem>()) a->removeListener(*this);
}

}  // namespace engine
