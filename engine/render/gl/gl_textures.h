#pragma once
// GPU textures by file, loaded once with stb_image, and the rendered lines of UI text, cached
// by font, size and words. A file that cannot be read is reported once and drawn plain white.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace engine {

struct GlTexture {
  unsigned id = 0;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of an image file, bottom row first as GL counts them (v = 0 is the picture's
  // bottom edge); the white texture when it cannot be read.
  const GlTexture& get(const std::filesystem::path& file);
  const GlTexture& white() const { return white_; }

 private:
  GlTexture white_;
  std::unordered_map<std::string, GlTexture> byFile_;
};

// Lines of text rendered white by SDL2_ttf (tinted when drawn). Entries not drawn for a while
// are dropped, so a changing score does not pile up textures.
class TextCache {
 public:
  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of one line; null when the font cannot be opened or the line is empty.
  const GlTexture* line(const std::filesystem::path& font, int pixelSize, const std::string& text);
  // Ends a frame: forgets lines unused for a few seconds' worth of frames.
  void endFrame();
  std::size_t size() const { return lines_.size(); }

 private:
  struct Font;
  struct Line {
    GlTexture texture;
    std::int64_t lastUsed = 0;
  };
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
  std::map<std::tuple<std::string, int, std::string>, Line> lines_;
  std::int64_t frame_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine
