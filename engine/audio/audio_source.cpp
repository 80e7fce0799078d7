/*
 * Connects the AudioSource component to the world's AudioSystem, which keeps the voices; the
 * source itself holds just settings. Each call looks the system up again. Without one, playing and
 * stopping do nothing, the heard readings are 0, isPlaying is false and effectiveVolume leaves out
 * the master. refineType exposes the readings to scripts as fields that refuse writes once the
 * component is awake.
 */
#include "audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_system.h"
#include "core/world.h"
#include "reflect/type_info.h"

namespace engine {

namespace {
AudioSystem* audio(const Component& c) { return c.world().system<AudioSystem>(); }
}  // namespace

void AudioSource::Play() {
  if (AudioSystem* a = audio(*this)) a->play(*this, clip, false, 1.0f);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale) {
  if (AudioSystem* a = audio(*this)) a->play(*this, other, true, volumeScale);
}

void AudioSource::Stop() {
  if (AudioSystem* a = audio(*this)) a->stop(*this);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* a = audio(*this);
  return a && a->isPlaying(*this);
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0;
  // NaN is tested first because clamp would pass it through. A volume of 0.5 under a master of 0.4
  // gives 0.2, or 0.5 if the source ignores the master.
  const float own = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  const AudioSystem* a = audio(*this);
  return ignoreListenerVolume || !a ? own : own * a->masterVolume();
}

float AudioSource::heardVolume() const {
  const AudioSystem* a = audio(*this);
  return a ? a->heard(*this).gain : 0.0f;
}

float AudioSource::heardPan() const {
  const AudioSystem* a = audio(*this);
  return a ? a->heard(*this).pan : 0.0f;
}

// Runs on each enabling, and onDisable stops the source, so switching it off and on restarts the
// clip from the beginning.
void AudioSource::onEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::refineType(TypeInfo& type) {
  FieldInfo f;
  f.name = "isPlaying";
  f.kind = ValueKind::Bool;
  f.get = [](const Component& c) { return Value(static_cast<const AudioSource&>(c).isPlaying()); };
  // Copies of a template pass every field along; a copy does not inherit a playing voice.
  f.set = [](Component& c, const Value&, std::string& err) {
    // Reporting success without storing anything lets the copying go on; after waking, the same
    // write fails with the message below.
    if (!c.internal().woken) return true;
    err = "isPlaying is read-only: call Play() or Stop()";
    return false;
  };
  type.fields.push_back(std::move(f));
  // What the mix makes of the source, for scripts that check a sound is placed or ducked.
  using Reading = float (AudioSource::*)() const;
  for (const auto& reading : {std::pair<const char*, Reading>{"heardVolume", &AudioSource::heardVolume},
                               std::pair<const char*, Reading>{"heardPan", &AudioSource::heardPan}}) {
    // Plain copies: clang 14 (the fuzz build) cannot capture structured bindings.
    const char* name = reading.first;
    // The lambdas are stored in the type and outlive this loop, so they capture by value; name
    // points to a string literal, which lasts.
    Reading read = reading.second;
    FieldInfo r;
    r.name = name;
    r.kind = ValueKind::Float;
    r.get = [read](const Component& c) { return Value((static_cast<const AudioSource&>(c).*read)()); };
    r.set = [name](Component& c, const Value&, std::string& err) {
      if (!c.internal().woken) return true;
      err = std::string(name) + " is read-only: it is what the mix makes of the source";
      return false;
    };
    type.fields.push_back(std::move(r));
  }
}

}  // namespace engine
