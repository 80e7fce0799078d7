#pragma once
// The audio concern: the master volume, the voices playing now, and a record of every clip
// started since the last scene load (for scripts' `expect sound contains`). On a silent device
// a voice lasts its clip's real length in real time, so scripts can wait for a sound to end.

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/handle.h"
#include "core/subsystem.h"
#include "audio/spatial_mix.h"

namespace engine {

class World;
class AudioSource;
class AudioClip;
class MixerDevice;
class SoundListener;

struct PlayRecord {
  std::string clip;  // the clip's name (file name without extension)
  std::string path;  // under content/
  double realTime = 0;
};

class AudioSystem : public Subsystem {
 public:
  AudioSystem(World& world, std::shared_ptr<MixerDevice> device);
  ~AudioSystem() override;

  float masterVolume() const { return master_; }
  void setMasterVolume(float v);
  bool audible() const;

  // Voices of sources (AudioSource calls these).
  void play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool oneShot, float volumeScale);
  void stop(AudioSource& source);
  bool isPlaying(const AudioSource& source) const;

  // The ears placed sounds are heard from (SoundListener calls these); the last added wins.
  void addListener(SoundListener& l);
  void removeListener(SoundListener& l);
  // The pose of the listener in use, or none (every sound is then flat).
  std::optional<ListenerPose> listenerPose() const;

  // How a source is heard now: its loudest voice's gain (0 when silent) and that voice's pan.
  SpatialMix heard(const AudioSource& source) const;
  // Music's share of its loudness now: 1, or down towards `kDuckedMusic` while a voice speaks.
  float musicLevel() const { return duck_; }
  static constexpr float kDuckedMusic = 0.35f;
  // Seconds music takes to step down or back up.
  static constexpr float kDuckSeconds = 0.25f;

  // Every clip started since the last mark.
  const std::vector<PlayRecord>& played() const { return played_; }
  bool wasPlayed(const std::string& clipOrPath) const;
  void markRecord() { played_.clear(); }

  // Drops finished voices and applies volume changes. Follows the application's pause:
  // every voice holds where it is while another screen covers the game.
  void animate(float dt) override;
  bool paused() const { return paused_; }

  // The audio system of the running game, for AudioListener.
  static AudioSystem* current() { return current_; }

 private:
  struct Voice {
    Handle<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    float scale = 1;
    double ends = std::numeric_limits<double>::infinity();  // real time, for the silent device
    int channel = -1;
    const void* chunk = nullptr;  // what the channel was given, to tell it is still ours
    SpatialMix mix;               // placement, refreshed each frame
    float pitch = 1;              // what the voice was started at
  };
  bool alive(const Voice& v) const;
  void applyVolume(const Voice& v) const;
  // The voice's gain as heard: volume, its one-shot scale, placement and ducking.
  float heardGain(const Voice& v) const;
  void place(Voice& v, const std::optional<ListenerPose>& ears) const;
  void duck(float realDt);
  // A looping voice follows its source's pitch (a car's engine with its speed): the loop
  // restarts at the new rate once the pitch has moved by a step worth hearing.
  void followPitch(Voice& v);
  static constexpr float kPitchStep = 0.03f;
  void halt(Voice& v);
  void setPaused(bool on);
  // Real time as the voices count it: it stands still while paused.
  double voiceTime() const;

  World& world_;
  std::shared_ptr<MixerDevice> device_;
  float master_ = 1.0f;
  bool paused_ = false;
  double pausedAt_ = 0;
  std::vector<Voice> voices_;
  std::vector<PlayRecord> played_;
  std::vector<Handle<SoundListener>> listeners_;
  float duck_ = 1.0f;
  static AudioSystem* current_;
};

// The master volume in the style of a listener: AudioListener::setVolume(0) silences every
// source that does not ignore it.
class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);
};

}  // namespace engine
