// libFuzzer target for reading a sound's length from its Ogg pages: any bytes must give a
// length that makes sense or nothing, never a crash or a read out of bounds. Checksums are
// put right before reading, so mutations reach the headers and the granule positions rather
// than stopping at the first page's checksum.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/ogg_length.h"

namespace {

std::uint32_t fuzzOggCrc(const std::uint8_t* page, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ page[i]) & 0xff];
  return crc;
}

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
    h[22] = h[23] = h[24] = h[25] = 0;
    const std::uint32_t crc = fuzzOggCrc(h, size);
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
