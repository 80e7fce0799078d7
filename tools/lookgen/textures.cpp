#include "textures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <stb_image_write.h>

namespace lookgen {
namespace {

using Rgb = std::array<float, 3>;

// A fixed hash of a lattice point: the same pictures on every machine and every run.
float hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Value noise on a lattice of `period` cells across the tile, so it wraps without a seam.
float noise(float u, float v, int period, int seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Octaves of noise, 0..1 around 0.5.
float fbm(float u, float v, int period, int seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise(u, v, period << i, seed + i);
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

Rgb mix(const Rgb& a, const Rgb& b, float t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}
Rgb scale(const Rgb& a, float k) { return {a[0] * k, a[1] * k, a[2] * k}; }

template <typename F>
Picture paint(int size, F colourAt) {
  Picture p;
  p.size = size;
  p.rgb.resize(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const Rgb c = colourAt(u, v, x, y);
      for (int k = 0; k < 3; ++k)
        p.rgb[(static_cast<size_t>(y) * size + x) * 3 + k] =
            static_cast<std::uint8_t>(std::clamp(std::lround(c[static_cast<size_t>(k)] * 255.0f), 0L, 255L));
    }
  return p;
}

// Distance to the nearest line of a grid of `n` lines across the tile, in tile units.
float gridDistance(float t, int n) {
  const float f = t * static_cast<float>(n);
  return std::abs(f - std::round(f)) / static_cast<float>(n);
}

Rgb asphaltAt(float u, float v, int x, int y) {
  const float grain = fbm(u, v, 8, 11);
  const float speck = hash(x, y, 12);
  Rgb c = scale({0.27f, 0.27f, 0.29f}, 0.8f + 0.4f * grain);
  if (speck > 0.93f) c = scale(c, 1.35f);
  if (speck < 0.05f) c = scale(c, 0.7f);
  return c;
}

Picture asphalt() { return paint(128, asphaltAt); }

// Asphalt with the lane markings of a two-lane road running along v: white edges, a dashed
// yellow middle line.
Picture road() {
  return paint(128, [](float u, float v, int x, int y) {
    Rgb c = asphaltAt(u, v, x, y);
    const float wear = 0.75f + 0.25f * fbm(u, v, 16, 21);
    auto line = [&](float centre, float half) { return std::abs(u - centre) < half; };
    if (line(0.07f, 0.015f) || line(0.93f, 0.015f)) c = mix(c, {0.92f, 0.92f, 0.88f}, wear);
    if (line(0.5f, 0.014f) && std::fmod(v, 0.5f) < 0.28f) c = mix(c, {0.95f, 0.76f, 0.18f}, wear);
    return c;
  });
}

// Square paving slabs with grout lines.
Picture pavement() {
  return paint(128, [](float u, float v, int x, int y) {
    const int ix = static_cast<int>(u * 4), iy = static_cast<int>(v * 4);
    const float slab = 0.88f + 0.12f * hash(ix, iy, 31);
    Rgb c = scale({0.50f, 0.48f, 0.45f}, slab * (0.85f + 0.3f * fbm(u, v, 8, 32)));
    if (hash(x, y, 33) > 0.96f) c = scale(c, 0.85f);
    if (std::min(gridDistance(u, 4), gridDistance(v, 4)) < 0.007f) c = scale(c, 0.72f);
    return c;
  });
}

Picture grass() {
  return paint(128, [](float u, float v, int x, int y) {
    const float patch = fbm(u, v, 4, 41);
    const float blade = hash(x, y, 42);
    Rgb c = mix({0.20f, 0.36f, 0.12f}, {0.36f, 0.50f, 0.18f}, patch);
    c = scale(c, 0.8f + 0.4f * blade);
    if (fbm(u, v, 8, 43) > 0.72f) c = mix(c, {0.45f, 0.40f, 0.22f}, 0.35f);  // dry spots
    return c;
  });
}

// Running-bond bricks, eight courses a tile, each brick its own shade.
Picture brick() {
  return paint(128, [](float u, float v, int x, int y) {
    constexpr int kCourses = 8, kBricks = 4;
    const int row = static_cast<int>(v * kCourses);
    const float shifted = u + (row % 2 ? 0.5f / kBricks : 0.0f);
    const int col = static_cast<int>(shifted * kBricks) % kBricks;
    const float tone = hash(col, row, 51);
    Rgb c = mix({0.52f, 0.22f, 0.15f}, {0.68f, 0.34f, 0.22f}, tone);
    c = scale(c, 0.85f + 0.3f * fbm(u, v, 16, 52, 2) + 0.05f * hash(x, y, 53));
    const float mortarV = gridDistance(v, kCourses), mortarU = gridDistance(std::fmod(shifted, 1.0f), kBricks);
    if (mortarV < 0.008f || mortarU < 0.006f) c = {0.62f, 0.60f, 0.55f};
    return c;
  });
}

// Cast concrete panels: two by two a tile, with seams and stains running down.
Picture concrete() {
  return paint(128, [](float u, float v, int x, int y) {
    const float stain = fbm(u * 0.5f + 0.25f * v, v, 4, 61);
    Rgb c = scale({0.74f, 0.71f, 0.64f}, 0.82f + 0.3f * stain + 0.04f * hash(x, y, 62));
    if (std::min(gridDistance(u, 2), gridDistance(v, 2)) < 0.006f) c = scale(c, 0.6f);
    return c;
  });
}

// Gravel and tar of flat roofs.
Picture roof() {
  return paint(64, [](float u, float v, int x, int y) {
    const float g = hash(x, y, 71);
    return scale({0.33f, 0.32f, 0.30f}, 0.7f + 0.5f * g * (0.6f + 0.4f * fbm(u, v, 4, 72)));
  });
}

// Painted metal plates for machines and robots: panels with a faint brushed grain.
Picture metal() {
  return paint(64, [](float u, float v, int x, int) {
    float k = 0.9f + 0.12f * fbm(u * 0.1f, v, 16, 81, 2) + 0.03f * hash(x, 0, 82);
    if (std::min(gridDistance(u, 2), gridDistance(v, 2)) < 0.01f) k *= 0.75f;
    return Rgb{k, k, k};
  });
}

}  // namespace

const std::vector<TextureRecipe>& textureRecipes() {
  static const std::vector<TextureRecipe> kRecipes = {
      {"asphalt.png", asphalt}, {"road.png", road},         {"pavement.png", pavement}, {"grass.png", grass},
      {"brick.png", brick},     {"concrete.png", concrete}, {"roof.png", roof},         {"metal.png", metal},
  };
  return kRecipes;
}

bool writePng(const Picture& p, const std::filesystem::path& file) {
  return stbi_write_png(file.string().c_str(), p.size, p.size, 3, p.rgb.data(), p.size * 3) != 0;
}

}  // namespace lookgen
