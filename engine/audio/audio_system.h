#pragma once
// The audio concern: the master volume, the voices playing now, and a record of every clip
// started since the last scene load (for scripts' `expect sound contains`). On a silent device
// a voice lasts its clip's real length in real time, so scripts can wait for a sound to end.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "core/subsystem.h"

namespace engine {

class World;
class AudioSource;
class AudioClip;
class MixerDevice;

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
  };
  bool alive(const Voice& v) const;
  void applyVolume(const Voice& v) const;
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
