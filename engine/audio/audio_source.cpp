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
  const float own = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  const AudioSystem* a = audio(*this);
  return ignoreListenerVolume || !a ? own : own * a->masterVolume();
}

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
    if (!c.internal().woken) return true;
    err = "isPlaying is read-only: call Play() or Stop()";
    return false;
  };
  type.fields.push_back(std::move(f));
}

}  // namespace engine
