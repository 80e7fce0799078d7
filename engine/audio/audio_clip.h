#pragma once
// A sound under content/sounds/ (WAV or OGG), decoded once at load. Its name is the file name
// without extension ("explosion" for sounds/explosion.ogg): that is what scripts ask for.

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
  Mix_Chunk* chunkFor(float pitch) const;

  // Decodes `file`; throws Error naming it when it is missing or not a sound.
  static std::shared_ptr<AudioClip> load(const std::string& file, const std::string& path,
                                         std::shared_ptr<MixerDevice> device);

 private:
  std::string name_;
  double duration_ = 0;
  std::shared_ptr<MixerDevice> device_;
  Mix_Chunk* chunk_ = nullptr;
  struct Resampled;
  mutable std::map<int, std::unique_ptr<Resampled>> pitched_;
};

// Registers the clip loader, decoding through `device`.
void registerAudioClipLoader(World& world, std::shared_ptr<MixerDevice> device);

}  // namespace engine
