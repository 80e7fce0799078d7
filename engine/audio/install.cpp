/*
 * Acquires the mixer device first, because the clip loader and the audio system are both handed
 * it, and registers the AudioSource and SoundListener types with the world in between.
 */
#include "audio/install.h"

#include <memory>

#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "audio/mixer_device.h"
#include "audio/sound_listener.h"
#include "core/world.h"

namespace engine {

void installAudio(World& world, bool openDevice) {
  auto device = MixerDevice::acquire(openDevice);
  AudioSource::refineType(world.types().add<AudioSource>("AudioSource"));
  world.types().add<SoundListener>("SoundListener");
  registerAudioClipLoader(world, device);
  world.addSystem(std::make_unique<AudioSystem>(world, device));
}

}  // namespace engine
