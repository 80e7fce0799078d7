// libFuzzer target for reading a sound's length from its Ogg pages: any bytes must give a
// length that makes sense or nothing, never a crash or a read out of bounds. Checksums are
// put right before reading, so mutations reach the headers and the granule positions rather
// than stopping at the first page's checksum.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/ogg_length.h"

namespace {

// Rewrites the checksum of every page that fits, walking from the start.
void fixChecksums(std::vector<std::uint8_t>& b) {
  std::size_t at = 0;
  while (b.size() - at >= 27) {
    std::uint8_t* h = b.data() + at;
    const std::size_t segments = h[26];
    if (b.size() - at < 27 + segments) return;
    std::size_t size = 27 + segments;
    for (std::size_t s = 0; s < segments; ++s) size += h[27 + s];
    if (b.size() - at < size) return;
    const std::uint32_t crc = engine::oggPageCrc({h, size});
    for (int i = 0; i < 4; ++i) h[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    at += size;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  fixChecksums(bytes);
  if (const auto length = engine::readOggVorbisLength(bytes)) {
    if (length->rate <= 0 || length->channels <= 0 || length->frames < 0 || !(length->seconds() >= 0)) std::abort();
  }
  return 0;
}
