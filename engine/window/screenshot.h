#pragma once
// Reading back what the window shows and saving it as PNG.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// RGBA pixels, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  glm::u8vec4 at(int x, int y) const;  // x from the left, y from the top
};

// The current GL context's back buffer (what the next swap shows), `width` × `height`.
Pixels readFramebuffer(int width, int height);
// Writes a PNG; throws Error naming the file when it cannot.
void savePng(const Pixels& pixels, const std::filesystem::path& file);

}  // namespace engine
