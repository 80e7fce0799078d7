/*
 * Copies the back buffer into memory and writes such a copy to a PNG file. The read needs a
 * current GL context and has to come before the swap, since a swap leaves the back buffer's
 * content undefined. What readFramebuffer() returns can go straight to savePng(), which throws on
 * an empty picture.
 */
#include "window/screenshot.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include "core/error.h"

namespace engine {

glm::u8vec4 Pixels::at(int x, int y) const {
  // A point outside the picture gives transparent black, not an error.
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Pixels readFramebuffer(int width, int height) {
  Pixels p;
  p.width = std::max(width, 0);
  p.height = std::max(height, 0);
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  if (p.rgba.empty()) return p;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Tightly packed rows: the flip below and savePng() both count on width * 4 bytes per row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // GL reads bottom row first.
  const size_t row = static_cast<size_t>(p.width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Rows trade places from both ends inwards; an odd height leaves the middle one alone, so 5 rows
  // take 2 swaps.
  for (int y = 0; y < p.height / 2; ++y) {
    std::uint8_t* a = p.rgba.data() + y * row;
    std::uint8_t* b = p.rgba.data() + (p.height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // The window has no use for alpha; a saved picture should be opaque.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

void savePng(const Pixels& p, const std::filesystem::path& file) {
  if (p.width <= 0 || p.height <= 0) throw Error(fmt::format("screenshot {}: the window has no pixels", file.string()));
  // A folder that cannot be made is not reported here; the write below then fails and throws.
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (!stbi_write_png(file.string().c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4))
    throw Error(fmt::format("screenshot {}: the file cannot be written", file.string()));
}

}  // namespace engine
