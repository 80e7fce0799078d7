/*
 * Plays one shared clip for presses, loading it on the first press and reusing it afterwards.
 */
#include "ui/press_sound.h"

#include <string>

#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "core/error.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"

namespace engine {

void PressSound::play(Object& at, Handle<AudioSource>& voice) {
  if (missing_ || !world_.system<AudioSystem>()) return;
  if (!clip_) {
    try {
      clip_ = world_.assets().load<AudioClip>(std::string(kPressSound));
    } catch (const Error& e) {
      // Nothing clears this flag, so later presses return at the top instead of trying the load
      // again.
      missing_ = true;
      log::error("buttons press silently: {}", e.what());
      return;
    }
  }
  if (!voice) {
    auto& added = at.addComponent<AudioSource>();
    added.playOnAwake = false;
    voice = &added;
  }
  voice->PlayOneShot(clip_, 1.0f);
}

}  // namespace engine
