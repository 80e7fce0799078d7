/*
 * Checks the length read straight from an Ogg Vorbis file's pages: first against fixed figures for
 * one short sound, then with damaged copies of that sound, which must yield no length, and last
 * against what the mixer decodes. The first two tests hand raw bytes to the reader and need no
 * audio device. The last goes through the world's asset loader with an inaudible device, where a
 * clip can give its duration before it is decoded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "audio/audio_clip.h"
#include "audio/install.h"
#include "audio/mixer_device.h"
#include "audio/ogg_length.h"
#include "core/world.h"

namespace engine::test {
namespace {

std::vector<std::uint8_t> oggBytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kOggContent{IRONSHIFT_CONTENT_DIR};

TEST(OggVorbisLength, ReadsFramesRateAndChannelsFromThePages) {
  const auto length = readOggVorbisLength(oggBytesOf(kOggContent / "sounds/coin.ogg"));
  ASSERT_TRUE(length);
  EXPECT_EQ(length->frames, 7717);
  EXPECT_EQ(length->rate, 22050);
  EXPECT_EQ(length->channels, 1);
  // 7717 / 22050 is 0.349977, so the tolerance has to absorb about 0.00002 s.
  EXPECT_NEAR(length->seconds(), 0.35, 1e-4);
}

// Whatever the pages do not vouch for is left to the decoder.
TEST(OggVorbisLength, AnythingButOneWholeVorbisStreamIsNotRead) {
  const auto coin = oggBytesOf(kOggContent / "sounds/coin.ogg");
  // Keeps the fixed offsets used by the cases below, such as size() - 20 and 28 + 1, inside the
  // buffer.
  ASSERT_GT(coin.size(), 200u);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"a byte of sound changed", [](auto& b) { b[b.size() - 20] ^= 0x40; }},
      {"the identification header changed", [](auto& b) { b[28 + 1] = 'V'; }},
      {"cut short mid-page", [](auto& b) { b.resize(b.size() - 10); }},
      {"cut short at a page: no end of stream", [](auto& b) {
         // Starts four bytes from the end so that b[last + 3] stays in range, then walks back to
         // the start of the last page.
         std::size_t last = b.size() - 4;
         while (last > 0 && !(b[last] == 'O' && b[last + 1] == 'g' && b[last + 2] == 'g' && b[last + 3] == 'S')) --last;
         b.resize(last);
       }},
      {"bytes after the end of stream", [](auto& b) { b.insert(b.end(), {'O', 'g', 'g', 'S'}); }},
      {"the stream twice", [](auto& b) {
         // Inserting a vector's own range into itself is undefined, hence the separate copy.
         const auto copy = b;
         b.insert(b.end(), copy.begin(), copy.end());
       }},
  };
  for (const Case& c : cases) {
    // A fresh copy per case, so one case's damage doesn't carry into the next.
    auto bytes = coin;
    c.spoil(bytes);
    EXPECT_FALSE(readOggVorbisLength(bytes)) << c.what;
  }
}

// Unheard (the headless device), a clip is timed from its pages and decoded only when asked,
// and the two lengths agree to the frame for every sound the game has.
TEST(OggVorbisLength, EverySoundsReadLengthIsItsDecodedLength) {
  World world{WorldOptions{IRONSHIFT_CONTENT_DIR}};
  installAudio(world);
  const auto device = MixerDevice::acquire(false);
  ASSERT_FALSE(device->audible());
  int sounds = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kOggContent / "sounds")) {
    if (entry.path().extension() != ".ogg") continue;
    const std::string path = std::filesystem::relative(entry.path(), kOggContent).generic_string();
    auto clip = world.assets().load<AudioClip>(path);
    EXPECT_FALSE(clip->decoded()) << path;
    // Must be taken before chunkFor, which decodes the clip; afterwards this would no longer show
    // the length read from the pages.
    const double read = clip->duration();
    Mix_Chunk* chunk = clip->chunkFor(1);
    ASSERT_NE(chunk, nullptr) << path;
    EXPECT_TRUE(clip->decoded()) << path;
    // Decoded bytes over bytes per second gives seconds, and the tolerance is one frame at the
    // device's rate.
    EXPECT_NEAR(read, static_cast<double>(chunk->alen) / device->bytesPerSecond(), 1.0 / device->frequency()) << path;
    ++sounds;
  }
  // Without this, a folder holding no .ogg files would pass with nothing compared.
  EXPECT_GT(sounds, 0);
}

}  // namespace
}  // namespace engine::test
