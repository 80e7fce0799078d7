/*
 * Tracks every sounding clip as a voice and keeps the mixer in step with it. play creates a voice,
 * with a mixer channel if the device is heard and otherwise with just an end time on the real-time
 * clock, so isPlaying works in both cases. Once a frame animate drops finished voices and
 * refreshes ducking, pitch, placement and volume. The mixer hands channels out again, so a voice
 * checks that its channel still holds its chunk before pausing or halting it.
 */
#include "audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "audio/mixer_device.h"
#include "audio/sound_listener.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

// Lets the static AudioListener functions find a system; the one constructed last takes the place.
AudioSystem* AudioSystem::current_ = nullptr;

AudioSystem::AudioSystem(World& world, std::shared_ptr<MixerDevice> device)
    : world_(world), device_(std::move(device)) {
  current_ = this;
}

AudioSystem::~AudioSystem() {
  for (auto& v : voices_) halt(v);
  // A newer system may have taken over, and its pointer must stay.
  if (current_ == this) current_ = nullptr;
}

bool AudioSystem::audible() const { return device_ && device_->audible(); }

void AudioSystem::setMasterVolume(float v) {
  master_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  for (const auto& voice : voices_) applyVolume(voice);
}

// A channel that has moved on to another chunk is left playing. The voice gives up its channel
// number either way, so halting it again has no effect.
void AudioSystem::halt(Voice& v) {
  if (v.channel >= 0 && audible() && Mix_GetChunk(v.channel) == v.chunk)
    Mix_HaltChannel(v.channel);
  v.channel = -1;
}

// With a channel the mixer decides; without one the clock does. A voice whose source is gone
// counts as finished.
bool AudioSystem::alive(const Voice& v) const {
  if (!v.source) return false;
  if (v.channel >= 0) return Mix_Playing(v.channel) != 0 && Mix_GetChunk(v.channel) == v.chunk;
  return voiceTime() < v.ends;
}

// Stands still during a pause, so voices timed by the clock do not run out.
double AudioSystem::voiceTime() const { return paused_ ? pausedAt_ : world_.time().realTime; }

void AudioSystem::setPaused(bool on) {
  if (on == paused_) return;
  const double now = world_.time().realTime;
  for (auto& v : voices_) {
    if (v.channel >= 0 && audible() && Mix_GetChunk(v.channel) == v.chunk) {
      if (on) Mix_Pause(v.channel);
      else Mix_Resume(v.channel);
    }
    // Moves the end by the length of the pause: paused at 10 with an end at 12 and resumed at 15,
    // the voice now ends at 17, still 2 seconds away. The loop needs the old pausedAt_, so that is
    // updated afterwards.
    if (!on) v.ends += now - pausedAt_;
  }
  paused_ = on;
  pausedAt_ = now;
}

float AudioSystem::heardGain(const Voice& v) const {
  if (!v.source) return 0;
  const float ducked = v.source->role == SoundRole::Music ? duck_ : 1.0f;
  // The cap applies before placement and ducking: volume 0.8 at scale 2 counts as 1, and a
  // placement gain of 0.5 then halves it to 0.5.
  return std::min(1.0f, v.source->effectiveVolume() * v.scale) * v.mix.gain * ducked;
}

void AudioSystem::applyVolume(const Voice& v) const {
  if (v.channel < 0 || !v.source) return;
  Mix_Volume(v.channel, static_cast<int>(std::lround(heardGain(v) * MIX_MAX_VOLUME)));
  const PanBytes pan = panBytes(v.mix.pan);
  // Panning is one of the mixer's position effects on the channel; it goes with the channel's
  // next sound unless set again, so every voice sets its own.
  Mix_SetPanning(v.channel, static_cast<Uint8>(pan.left), static_cast<Uint8>(pan.right));
}

void AudioSystem::place(Voice& v, const std::optional<ListenerPose>& ears) const {
  const AudioSource* s = v.source.get();
  // Writing the test as "not above 0" also sends a NaN blend to the flat default mix.
  if (!s || !ears || !(s->spatialBlend > 0.0f)) {
    v.mix = {};
    return;
  }
  v.mix = spatialMix(*ears, s->transform().position(), s->spatialBlend, s->minDistance, s->maxDistance);
}

// Applies to a looping own clip only; other voices had their end time worked out from the pitch
// they started with.
void AudioSystem::followPitch(Voice& v) {
  const AudioSource* s = v.source.get();
  if (!s || v.oneShot || !s->loop || !v.clip) return;
  const float pitch = std::clamp(std::isnan(s->pitch) ? 1.0f : s->pitch, 0.1f, 4.0f);
  // Compared with the pitch last applied, so slow drift adds up until it reaches the step. Without
  // the threshold, a gliding pitch would restart the sound every frame.
  if (std::abs(pitch - v.pitch) < kPitchStep) return;
  v.pitch = pitch;
  if (v.channel < 0 || !audible() || Mix_GetChunk(v.channel) != v.chunk) return;
  Mix_Chunk* chunk = v.clip->chunkFor(pitch);
  Mix_HaltChannel(v.channel);
  v.chunk = chunk;
  // The loop restarts from its beginning on the same channel.
  v.channel = Mix_PlayChannel(v.channel, chunk, -1);
}

void AudioSystem::addListener(SoundListener& l) {
  // Removing first avoids duplicates and moves a listener added again to the end, where
  // listenerPose looks first.
  removeListener(l);
  listeners_.emplace_back(&l);
}

void AudioSystem::removeListener(SoundListener& l) {
  // Also sweeps out handles whose listener no longer exists.
  std::erase_if(listeners_, [&](const Handle<SoundListener>& h) { return !h || h.get() == &l; });
}

std::optional<ListenerPose> AudioSystem::listenerPose() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    const SoundListener* l = it->get();
    if (!l) continue;
    const Transform& t = l->transform();
    return ListenerPose{t.position(), t.forward(), t.right()};
  }
  return std::nullopt;
}

// Reports the loudest living voice of the source. Using >= lets a voice at gain 0 still supply its
// pan, and gives ties to the later voice.
SpatialMix AudioSystem::heard(const AudioSource& source) const {
  SpatialMix best{0.0f, 0.0f};
  for (const auto& v : voices_) {
    if (v.source.get() != &source || !alive(v)) continue;
    const float g = heardGain(v);
    if (g >= best.gain) best = {g, v.mix.pan};
  }
  return best;
}

// Moves the music level in a straight line, taking kDuckSeconds for the full way and stopping
// exactly at the target. A muted voice-over has no effective volume and so does not lower the
// music.
void AudioSystem::duck(float realDt) {
  const bool speaking = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) {
    return v.source && v.source->role == SoundRole::Voice && v.source->effectiveVolume() > 0.0f;
  });
  const float target = speaking ? kDuckedMusic : 1.0f;
  const float step = (1.0f - kDuckedMusic) * std::max(0.0f, realDt) / kDuckSeconds;
  duck_ = duck_ < target ? std::min(target, duck_ + step) : std::max(target, duck_ - step);
}

void AudioSystem::play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool oneShot, float volumeScale) {
  // Returns before anything is stopped, so playing an empty clip leaves the current one sounding.
  if (!clip) return;
  if (!oneShot) {
    for (auto& v : voices_)
      if (v.source == &source && !v.oneShot) halt(v);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && !v.oneShot; });
  }
  // Recorded before the device is involved, so wasPlayed also holds for sounds that are unheard or
  // find no channel.
  played_.push_back({clip->name(), clip->path(), world_.time().realTime});
  Voice v;
  v.source = &source;
  v.clip = clip;
  v.oneShot = oneShot;
  v.scale = std::max(0.0f, volumeScale);
  const bool loops = source.loop && !oneShot;
  const float pitch = std::clamp(source.pitch, 0.1f, 4.0f);
  v.pitch = pitch;
  // A 3-second clip at pitch 1.5 ends after 2 seconds. Loops get no end time here.
  if (!loops) v.ends = voiceTime() + clip->duration() / pitch;
  if (audible()) {
    Mix_Chunk* chunk = clip->chunkFor(pitch);
    v.chunk = chunk;
    // The first -1 asks for any free channel; as the loop count, -1 repeats forever and 0 plays
    // once.
    v.channel = Mix_PlayChannel(-1, chunk, loops ? -1 : 0);
    if (v.channel < 0) {
      log::warning("audio: no free channel for {}", clip->name());
      return;
    }
    // A sound started during a pause waits and resumes with the others.
    if (paused_) Mix_Pause(v.channel);
  }
  // Placement comes first because applyVolume reads the gain and pan it sets.
  place(v, listenerPose());
  applyVolume(v);
  voices_.push_back(std::move(v));
}

void AudioSystem::stop(AudioSource& source) {
  // Halt before erasing: the voice holds the channel number, and without it the sound could not be
  // stopped.
  for (auto& v : voices_)
    if (v.source == &source) halt(v);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
  for (const auto& v : voices_)
    if (v.source.get() == &source && alive(v)) return true;
  return false;
}

bool AudioSystem::wasPlayed(const std::string& clipOrPath) const {
  return std::any_of(played_.begin(), played_.end(),
                     [&](const PlayRecord& r) { return r.clip == clipOrPath || r.path == clipOrPath; });
}

// The pause state is settled first because alive depends on the voice clock. Finished voices go
// before ducking, so an ended voice-over no longer holds the music down; during a pause the duck
// level stays where it is.
void AudioSystem::animate(float) {
  setPaused(world_.time().applicationPaused);
  std::erase_if(voices_, [this](const Voice& v) { return !alive(v); });
  if (!paused_) duck(world_.time().realDeltaTime);
  // Volume, mute, the master, the listener and the sources move at any time; the device
  // hears them each frame.
  const auto ears = listenerPose();
  for (auto& v : voices_) {
    // Pitch goes first since it may restart the channel, and the restarted sound needs its volume
    // and panning set again.
    followPitch(v);
    place(v, ears);
    applyVolume(v);
  }
}

// Without a system the volume reads as 1 and setting it has no effect.
float AudioListener::volume() { return AudioSystem::current() ? AudioSystem::current()->masterVolume() : 1.0f; }
void AudioListener::setVolume(float v) {
  if (AudioSystem::current()) AudioSystem::current()->setMasterVolume(v);
}

}  // namespace engine
