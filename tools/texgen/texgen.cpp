// Writes the game's small textures: the harbour water and the sticky goo that scroll under
// `pani`, and the three billboard posters the intro's `SpriteChanger` shuffles. Every picture
// tiles (its pattern repeats exactly across each edge), so a scrolled offset shows no seam.
// The output is committed under content/textures/; run this again after changing a picture:
//
//   cmake --build build/<dir> --target texgen && build/<dir>/bin/texgen content/textures

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <stb_image_write.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSize = 64;  // small: the renderer repeats them over the surface
constexpr double kTau = 6.283185307179586;

struct Rgb {
  double r, g, b;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// u and v run 0..1 across the picture, v up.
using Shader = std::function<Rgb(double u, double v)>;

// Waves whose whole number of periods across the tile keeps it seamless.
double wave(double u, double v, int ku, int kv, double phase) { return std::sin(kTau * (ku * u + kv * v) + phase); }

Rgb water(double u, double v) {
  const double w = wave(u, v, 2, 1, 0.0) + 0.7 * wave(u, v, -1, 3, 1.3) + 0.5 * wave(u, v, 3, -2, 2.1);
  const double crest = std::pow(std::clamp((w + 2.2) / 4.4, 0.0, 1.0), 3.0);
  return mix({0.05, 0.22, 0.38}, {0.55, 0.80, 0.92}, crest);
}

Rgb goo(double u, double v) {
  const double w = wave(u, v, 1, 2, 0.4) * wave(u, v, 3, 1, 2.0) + 0.6 * wave(u, v, 2, -3, 0.9);
  const double bubble = std::clamp((w - 0.55) * 4.0, 0.0, 1.0);
  return mix(mix({0.18, 0.42, 0.05}, {0.45, 0.78, 0.10}, 0.5 + 0.5 * w), {0.85, 1.0, 0.55}, bubble);
}

// Distance to the nearest copy of (cu, cv) in the repeating tile.
double tileDistance(double u, double v, double cu, double cv) {
  auto d = [](double a, double b) {
    const double x = std::abs(a - b);
    return std::min(x, 1.0 - x);
  };
  return std::hypot(d(u, cu), d(v, cv));
}

// Three posters that read apart at a glance: a target, warning stripes, a chevron.
Rgb posterTarget(double u, double v) {
  const int ring = static_cast<int>(tileDistance(u, v, 0.5, 0.5) / 0.09);
  return ring % 2 == 0 ? Rgb{0.85, 0.12, 0.10} : Rgb{0.96, 0.93, 0.85};
}

Rgb posterStripes(double u, double v) {
  const int band = static_cast<int>(std::floor((u + v) * 4.0));
  return band % 2 == 0 ? Rgb{0.98, 0.78, 0.10} : Rgb{0.10, 0.10, 0.12};
}

Rgb posterChevron(double u, double v) {
  const double c = v + 0.8 * std::abs(u - 0.5);
  const int band = static_cast<int>(std::floor(c * 4.0));
  return band % 2 == 0 ? Rgb{0.10, 0.45, 0.85} : Rgb{0.92, 0.96, 1.0};
}

struct Picture {
  const char* file;
  Shader shade;
};

bool write(const fs::path& file, const Shader& shade) {
  std::vector<unsigned char> rgb(static_cast<size_t>(kSize) * kSize * 3);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres; the file's first row is the picture's top.
      const double u = (x + 0.5) / kSize, v = 1.0 - (y + 0.5) / kSize;
      const Rgb c = shade(u, v);
      unsigned char* px = &rgb[(static_cast<size_t>(y) * kSize + x) * 3];
      px[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0, 1.0) * 255));
      px[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0, 1.0) * 255));
      px[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0, 1.0) * 255));
    }
  return stbi_write_png(file.string().c_str(), kSize, kSize, 3, rgb.data(), kSize * 3) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: texgen OUTPUT_FOLDER\n");
    return 2;
  }
  const fs::path out = argv[1];
  std::error_code ec;
  fs::create_directories(out, ec);
  const std::array<Picture, 5> pictures = {{{"water.png", water},
                                            {"goo.png", goo},
                                            {"poster_0.png", posterTarget},
                                            {"poster_1.png", posterStripes},
                                            {"poster_2.png", posterChevron}}};
  for (const Picture& p : pictures) {
    if (!write(out / p.file, p.shade)) {
      std::fprintf(stderr, "texgen: cannot write %s\n", (out / p.file).string().c_str());
      return 1;
    }
  }
  return 0;
}
