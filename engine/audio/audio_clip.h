#pragma once
// A sound under content/sounds/ (WAV or OGG). Its name is the file name without extension
// ("explosion" for sounds/explosion.ogg): that is what scripts ask for. With a device that is
// heard the sound is decoded at load; otherwise an Ogg Vorbis file's length is read from its
// pages and the samples are decoded only if something asks for them.

#include <map>
#include <memory>
#include <string>

#include "reflect/asset.h"

struct Mix_Chunk;

namespace engine {

class MixerDevice;
class World;

class AudioClip : public Asset {
 public:
  ~AudioClip() override;

  const std::string& name() const { return name_; }
  // Seconds at normal pitch.
  double duration() const { return duration_; }
  // The decoded samples played at `pitch` (1 = as recorded); resampled copies are kept.
  // Null, with the error logged, when a sound not decoded at load fails to decode.
  Mix_Chunk* chunkFor(float pitch) const;
  // The samples are in memory.
  bool decoded() const { return chunk_ != nullptr; }

  // Loads `file`; throws Error naming it when it is missing or not a sound.
  static std::shared_ptr<AudioClip> load(const std::string& file, const std::string& path,
                                         std::shared_ptr<MixerDevice> device);

 private:
  std::string name_;
  double duration_ = 0;
  std::string file_;  // kept to decode later
  std::shared_ptr<MixerDevice> device_;
  mutable Mix_Chunk* chunk_ = nullptr;
  struct Resampled;
  mutable std::map<int, std::unique_ptr<Resampled>> pitched_;
};

// Registers the clip loader, decoding through `device`.
void registerAudioClipLoader(World& world, std::shared_ptr<MixerDevice> device);

}  // namespace engine
