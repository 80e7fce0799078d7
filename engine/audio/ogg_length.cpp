#include "audio/ogg_length.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t kPageHeader = 27;

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, starting from zero.
const std::array<std::uint32_t, 256>& crcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int64_t le64(const std::uint8_t* p) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

// The first bytes of a Vorbis header packet: its type, then "vorbis".
bool isVorbisHeader(const std::uint8_t* p, std::size_t size, std::uint8_t type) {
  return size >= 7 && p[0] == type && std::memcmp(p + 1, "vorbis", 6) == 0;
}

}  // namespace

std::uint32_t oggPageCrc(std::span<const std::uint8_t> page) {
  const auto& t = crcTable();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as zero
    crc = (crc << 8) ^ t[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

std::optional<OggVorbisLength> readOggVorbisLength(std::span<const std::uint8_t> file) {
  OggVorbisLength length;
  std::uint32_t serial = 0;
  std::uint32_t nextSequence = 0;
  std::int64_t granule = -1;
  bool ended = false;
  bool open = false;  // the last page ended inside a packet
  // The first three packets are the headers; only their starts are kept.
  int packet = 0;
  std::array<std::uint8_t, 30> head{};
  std::size_t headSize = 0;
  std::size_t packetSize = 0;
  std::size_t at = 0;
  while (at < file.size()) {
    if (ended || file.size() - at < kPageHeader) return std::nullopt;
    const std::uint8_t* h = file.data() + at;
    if (std::memcmp(h, "OggS", 4) != 0 || h[4] != 0) return std::nullopt;
    const std::uint8_t flags = h[5];
    const bool first = at == 0;
    if (((flags & 0x02) != 0) != first) return std::nullopt;  // one logical stream, begun once
    if (first) serial = le32(h + 14);
    if (le32(h + 14) != serial || le32(h + 18) != nextSequence++) return std::nullopt;
    const std::size_t segments = h[26];
    if (file.size() - at < kPageHeader + segments) return std::nullopt;
    std::size_t body = 0;
    for (std::size_t s = 0; s < segments; ++s) body += h[kPageHeader + s];
    const std::size_t pageSize = kPageHeader + segments + body;
    if (file.size() - at < pageSize) return std::nullopt;
    if (oggPageCrc(file.subspan(at, pageSize)) != le32(h + 22)) return std::nullopt;
    // A page continues a packet exactly when the page before left one open.
    if (((flags & 0x01) != 0) != open) return std::nullopt;
    if (segments > 0) open = h[kPageHeader + segments - 1] == 255;

    const std::uint8_t* data = h + kPageHeader + segments;
    for (std::size_t s = 0; s < segments && packet < 3; ++s) {
      const std::size_t lace = h[kPageHeader + s];
      const std::size_t take = std::min(lace, head.size() - headSize);
      std::memcpy(head.data() + headSize, data, take);
      headSize += take;
      packetSize += lace;
      data += lace;
      if (lace == 255) continue;
      // A packet ends here.
      static constexpr std::uint8_t kTypes[3] = {1, 3, 5};
      if (!isVorbisHeader(head.data(), headSize, kTypes[packet])) return std::nullopt;
      if (packet == 0) {
        // Identification: version 0, channels, rate, three bit rates, block sizes, framing bit.
        if (packetSize != 30 || le32(head.data() + 7) != 0 || head[11] == 0 || (head[29] & 1) == 0) return std::nullopt;
        length.channels = head[11];
        const std::uint32_t rate = le32(head.data() + 12);
        if (rate == 0 || rate > 1'000'000) return std::nullopt;
        length.rate = static_cast<int>(rate);
        if (segments != 1 || s != 0) return std::nullopt;  // it fills the first page alone
      }
      ++packet;
      headSize = packetSize = 0;
    }
    const std::int64_t pageGranule = le64(h + 6);
    if (pageGranule != -1) {
      if (pageGranule < granule) return std::nullopt;
      granule = pageGranule;
    }
    ended = (flags & 0x04) != 0;
    at += pageSize;
  }
  if (!ended || open || packet < 3 || granule < 0) return std::nullopt;
  length.frames = granule;
  return length;
}

}  // namespace engine
