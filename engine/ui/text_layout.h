#pragma once
// Text measurement and line layout with SDL2_ttf. Needs no window: headless runs measure with
// the same fonts the game draws with.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/rect.h"
#include "ui/text.h"

namespace engine {

struct TextLine {
  std::string text;
  Rect rect;  // screen pixels, after alignment
};

struct TextLayout {
  std::filesystem::path fontFile;  // empty when the font could not be opened
  int pixelSize = 0;
  std::vector<TextLine> lines;
};

class FontCache {
 public:
  // Fonts named by file are looked up in `contentDir`/fonts, then in the system's DejaVu and Fork Awesome folders.
  explicit FontCache(std::filesystem::path contentDir);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Width in pixels of one line of UTF-8 text.
  float measure(const std::string& font, int pixelSize, const std::string& text);
  float lineHeight(const std::string& font, int pixelSize);
  // `text` laid out in `screenRect` at `scale` screen pixels per canvas unit.
  TextLayout layout(const Text& text, const Rect& screenRect, float scale);

 private:
  TextLayout layoutAt(const Text& text, const Rect& screenRect, float scale);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
