#pragma once
// The length of an Ogg Vorbis file read from its pages, without decoding a sample: the
// identification header gives the rate, the last page's granule position the frames.

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct OggVorbisLength {
  std::int64_t frames = 0;
  int rate = 0;
  int channels = 0;
  double seconds() const { return static_cast<double>(frames) / rate; }
};

// The length of `file`'s bytes when they are one whole Ogg Vorbis stream (every page's
// checksum right, the three headers in place, the end of stream marked on the last page);
// nothing for anything else, which only decoding can judge.
std::optional<OggVorbisLength> readOggVorbisLength(std::span<const std::uint8_t> file);

// Ogg's page checksum of a whole page (CRC-32, polynomial 0x04c11db7, not reflected, from
// zero), its own checksum field counted as zero.
std::uint32_t oggPageCrc(std::span<const std::uint8_t> page);

}  // namespace engine
