#pragma once
// A sound emitter on an object: its clip, played from the start, or other clips played once
// over it. Its loudness is volume × the master volume (unless it ignores the master), or
// nothing while muted; a muted source still plays (and counts as playing). A placed source
// (`spatialBlend` above 0) is also heard by its distance and direction from the listener, and
// music is lowered while a voice-over speaks.

#include <memory>

#include "audio/audio_clip.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

struct TypeInfo;

// What a source is, for the mix: music steps back while a voice speaks.
enum class SoundRole { Effect = 0, Music = 1, Voice = 2 };

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;  // plays each time the source becomes enabled
  bool ignoreListenerVolume = false;
  float spatialBlend = 0.0f;  // 0 flat (interface, music), 1 placed in the world
  float minDistance = 4.0f;   // full loudness up to here from the listener
  float maxDistance = 80.0f;  // silent from here on
  SoundRole role = SoundRole::Effect;

  // Plays `clip` from the start, replacing what this source's own clip was playing.
  void Play();
  // Plays `other` once over whatever plays, at volume × `volumeScale`.
  void PlayOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale = 1.0f);
  // The source's own clip once over what plays (for buttons and animation events).
  void PlayOneShotOwnClip() { PlayOneShot(clip, 1.0f); }
  // Stops the clip and the one-shots.
  void Stop();
  // The clip or a one-shot is still sounding (a looping clip until stopped).
  bool isPlaying() const;
  // The loudness it plays at now, 0–1, before placement and ducking.
  float effectiveVolume() const;
  // Its loudness as heard now (volume, placement, ducking) and its pan, -1 left to 1 right.
  float heardVolume() const;
  float heardPan() const;

  void onEnable() override;
  void onDisable() override { Stop(); }
  void onDestroy() override { Stop(); }

  static void reflect(Reflector<AudioSource>& r) {
    r.field("clip", &AudioSource::clip);
    r.field("volume", &AudioSource::volume);
    r.field("pitch", &AudioSource::pitch);
    r.field("mute", &AudioSource::mute);
    r.field("loop", &AudioSource::loop);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
    r.field("spatialBlend", &AudioSource::spatialBlend);
    r.field("minDistance", &AudioSource::minDistance);
    r.field("maxDistance", &AudioSource::maxDistance);
    r.field("role", &AudioSource::role);
    r.op("Play", &AudioSource::Play);
    r.op("Stop", &AudioSource::Stop);
    r.op("PlayOneShot", &AudioSource::PlayOneShotOwnClip);
  }
  // Adds the read-only `isPlaying`, `heardVolume` and `heardPan` that scripts read.
  static void refineType(TypeInfo& type);
};

}  // namespace engine
