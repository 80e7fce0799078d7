/*
 * Loads sounds through SDL_mixer and makes pitch-shifted copies on demand. When the device is
 * heard, load decodes the samples; otherwise it tries to take just the duration from the Ogg
 * pages, and chunkFor decodes at the first request. Resampled copies are cached per hundredth of
 * pitch. The clip owns all these chunks, so a caller must not free them or use them after the clip
 * is gone.
 */
#include "audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <SDL_mixer.h>
#include <fmt/format.h>

#include "audio/mixer_device.h"
#include "audio/ogg_length.h"
#include "core/error.h"
#include "core/world.h"
#include "log/log.h"

namespace engine {

// The chunk points into samples without copying them, so the two live together and samples must
// not be resized once the chunk exists. Mix_FreeChunk leaves such a borrowed buffer alone.
struct AudioClip::Resampled {
  std::vector<std::int16_t> samples;
  Mix_Chunk* chunk = nullptr;
  ~Resampled() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

// Chunks are freed in the body, while device_ is still held; members are released after it.
AudioClip::~AudioClip() {
  pitched_.clear();
  if (chunk_) Mix_FreeChunk(chunk_);
}

namespace {

Mix_Chunk* decodeSound(const std::string& file, const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) throw Error(fmt::format("{}: not a sound SDL_mixer can read ({})", path, Mix_GetError()));
  return chunk;
}

// The file's length when it is an Ogg Vorbis stream whose pages say it whole.
std::optional<double> oggSecondsWithoutDecoding(const std::string& file) {
  // An empty result means "decode it instead", not an error. The four magic bytes are checked
  // first, so other formats are not read whole here.
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, 4) || std::memcmp(magic, "OggS", 4) != 0) return std::nullopt;
  in.seekg(0, std::ios::end);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  const auto length = readOggVorbisLength(bytes);
  if (!length) return std::nullopt;
  return length->seconds();
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(const std::string& file, const std::string& path,
                                           std::shared_ptr<MixerDevice> device) {
  // The device must open even if just the length is wanted, so a mixer failure is reported ahead
  // of a missing file.
  if (!device || !device->open()) throw Error(fmt::format("{}: cannot be decoded: the audio mixer did not start", path));
  if (!std::filesystem::exists(file)) throw Error(fmt::format("{}: no such sound file", path));
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::filesystem::path(path).stem().string();
  clip->file_ = file;
  // Unheard, a sound is only timed: its length is all that is needed. Anything the pages do
  // not vouch for is decoded, so a bad file is reported as before.
  const std::optional<double> seconds = device->audible() ? std::nullopt : oggSecondsWithoutDecoding(file);
  if (seconds) {
    clip->duration_ = *seconds;
  } else {
    clip->chunk_ = decodeSound(file, path);
    // SDL_mixer has converted the samples to the device's format, so the device's rate applies,
    // not the file's. At 176400 bytes per second, 352800 bytes last 2 seconds.
    clip->duration_ = static_cast<double>(clip->chunk_->alen) / device->bytesPerSecond();
  }
  clip->device_ = std::move(device);
  return clip;
}

Mix_Chunk* AudioClip::chunkFor(float pitch) const {
  if (!chunk_) {
    try {
      chunk_ = decodeSound(file_, path());
    } catch (const Error& e) {
      log::error("audio: {}", e.what());
      return nullptr;
    }
  }
  // Rounding to hundredths bounds the cache to keys 10 to 400. A pitch of 1.004 becomes 100 and
  // uses the original samples; 1.5 becomes 150.
  const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100));
  if (cents == 100) return chunk_;
  auto found = pitched_.find(cents);
  if (found != pitched_.end()) return found->second->chunk;
  // Linear resampling of the decoded 16-bit frames: faster playback is a higher pitch.
  const int ch = std::max(1, device_->channels());
  const auto* src = reinterpret_cast<const std::int16_t*>(chunk_->abuf);
  const size_t frames = chunk_->alen / (2 * static_cast<size_t>(ch));
  // With fewer than two frames there is nothing to interpolate between.
  if (frames < 2) return chunk_;
  // At pitch 1.5, 3000 frames shrink to 2000, and output frame 1 reads position 1.5, halfway
  // between source frames 1 and 2.
  const double step = cents / 100.0;
  const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
  auto& slot = pitched_[cents];
  slot = std::make_unique<Resampled>();
  slot->samples.resize(outFrames * ch);
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    // When slowing down, the last positions fall past the final frame; both neighbours are then
    // that frame, which is held.
    const size_t a = std::min(frames - 1, static_cast<size_t>(at));
    const size_t b = std::min(frames - 1, a + 1);
    const double t = at - static_cast<double>(a);
    for (int c = 0; c < ch; ++c)
      slot->samples[i * ch + c] = static_cast<std::int16_t>(src[a * ch + c] * (1 - t) + src[b * ch + c] * t);
  }
  slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->samples.data()),
                                  static_cast<Uint32>(slot->samples.size() * sizeof(std::int16_t)));
  return slot->chunk;
}

void registerAudioClipLoader(World& world, std::shared_ptr<MixerDevice> device) {
  // The captured shared pointer keeps the device alive as long as the loader.
  world.assets().registerLoader<AudioClip>([device](const std::filesystem::path& file, const std::string& path) {
    return AudioClip::load(file.string(), path, device);
  });
}

}  // namespace engine
