// Makes the HUD's procedural sprites in CONTENT_DIR/sprites/: the screen-edge vignette that
// tints red when the player is hit and pulses at low health (white, so the image's colour
// gives its tint; clear in the middle, opaque at the edges).
//   sprites CONTENT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

constexpr int kSize = 128;

// Alpha by the distance from the centre in the unit box: nothing inside `inner`, rising
// smoothly to full at the corners.
unsigned char vignetteAlpha(float u, float v) {
  const float inner = 0.55f;
  // A rounded box distance, so the edges stay an even band on a wide screen too.
  const float p = 4.0f;
  const float d = std::pow(std::pow(std::abs(u), p) + std::pow(std::abs(v), p), 1.0f / p);
  const float t = std::clamp((d - inner) / (1.0f - inner), 0.0f, 1.0f);
  const float s = t * t * (3.0f - 2.0f * t);
  return static_cast<unsigned char>(std::lround(255.0f * s));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sprites CONTENT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "sprites" / "vignette.png";
  std::vector<unsigned char> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize * 2.0f - 1.0f, v = (y + 0.5f) / kSize * 2.0f - 1.0f;
      unsigned char* p = &px[(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = vignetteAlpha(u, v);
    }
  if (!stbi_write_png(out.string().c_str(), kSize, kSize, 4, px.data(), kSize * 4)) {
    std::fprintf(stderr, "sprites: cannot write %s\n", out.string().c_str());
    return 1;
  }
  std::printf("sprites: wrote %s\n", out.string().c_str());
  return 0;
}
