/*
 * Measures text with SDL_ttf and breaks it into aligned lines. layout looks for a cached result
 * first; on a miss layoutAt wraps the text in a rectangle at the origin, and layout stores that
 * and shifts its own copy into place. Fonts are opened on first use and stay open until the cache
 * is destroyed. Where a font cannot be had, estimates replace its widths and line height, so lines
 * still come back.
 */
#include "ui/text_layout.h"

#include <cmath>
#include <map>
#include <unordered_map>
#include <set>

#include <SDL_ttf.h>

#include <fmt/format.h>

#include "log/log.h"
#include "reflect/field_rules.h"

namespace engine {

namespace {
// DejaVu for words, Fork Awesome for icons.
const std::filesystem::path kSystemFonts[] = {"/usr/share/fonts/truetype/dejavu",
                                              "/usr/share/fonts/truetype/fork-awesome"};

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters:
// "é" is two bytes and adds 1.
size_t codepoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

struct FontCache::Impl {
  std::filesystem::path contentDir;
  bool ttfReady = false;
  // Keyed by name and pixel size. A null entry records a failure, so that pair is not tried again.
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::set<std::string> reported;
  // Laid-out lines relative to the rectangle's corner, by everything that shapes them: a HUD
  // re-lists the same labels every frame.
  std::unordered_map<std::string, TextLayout> layouts;

  std::filesystem::path fileOf(const std::string& font) const {
    if (!contentDir.empty()) {
      auto own = contentDir / "fonts" / font;
      if (std::filesystem::exists(own)) return own;
    }
    for (const auto& folder : kSystemFonts)
      if (auto file = folder / font; std::filesystem::exists(file)) return file;
    // Found nowhere: a path is still returned, so that the error about opening it can name one.
    return kSystemFonts[0] / font;
  }

  // The open font, or null (reported once per font) when it cannot be had.
  TTF_Font* get(const std::string& font, int size) {
    auto key = std::make_pair(font, size);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!ttfReady) {
      if (TTF_Init() != 0) {
        if (reported.insert("").second) log::error("text: SDL_ttf failed to start: {}", TTF_GetError());
        return fonts[key] = nullptr;
      }
      ttfReady = true;
    }
    // Font names go through the asset path check: a Text set from C++ never passed the field's.
    if (auto problem = assetPathProblem(font); !problem.empty()) {
      if (reported.insert(font).second) log::error("text: font {}; texts in it are measured roughly", problem);
      return fonts[key] = nullptr;
    }
    auto file = fileOf(font);
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), size);
    if (!f && reported.insert(font).second)
      log::error("text: font {} cannot be opened ({}); texts in it are measured roughly", file.string(), TTF_GetError());
    return fonts[key] = f;
  }

  ~Impl() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (ttfReady) TTF_Quit();
  }
};

FontCache::FontCache(std::filesystem::path contentDir) : impl_(std::make_unique<Impl>()) {
  impl_->contentDir = std::move(contentDir);
}
FontCache::~FontCache() = default;

float FontCache::measure(const std::string& font, int pixelSize, const std::string& text) {
  if (text.empty()) return 0;
  if (TTF_Font* f = impl_->get(font, pixelSize)) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
  }
  // Ten characters at 20 pixels are taken as 110 wide.
  return 0.55f * static_cast<float>(pixelSize) * static_cast<float>(codepoints(text));
}

float FontCache::lineHeight(const std::string& font, int pixelSize) {
  if (TTF_Font* f = impl_->get(font, pixelSize)) return static_cast<float>(TTF_FontLineSkip(f));
  return 1.2f * static_cast<float>(pixelSize);
}

TextLayout FontCache::layout(const Text& t, const Rect& r, float scale) {
  // The rectangle's x and y are left out, so a widget that only moves still finds its layout. The
  // separator byte keeps neighbouring fields from running together.
  const std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", t.text, t.font, t.fontSize, scale,
                                      static_cast<int>(t.alignment), t.wrap, r.width, r.height);
  if (auto it = impl_->layouts.find(key); it != impl_->layouts.end()) {
    TextLayout out = it->second;
    for (auto& l : out.lines) l.rect = {l.rect.x + r.x, l.rect.y + r.y, l.rect.width, l.rect.height};
    return out;
  }
  TextLayout out = layoutAt(t, {0, 0, r.width, r.height}, scale);
  // Dropping everything bounds the memory; a layout still in use is worked out again when next
  // asked for.
  if (impl_->layouts.size() > 4096) impl_->layouts.clear();  // texts that change every frame
  impl_->layouts.emplace(key, out);
  for (auto& l : out.lines) l.rect = {l.rect.x + r.x, l.rect.y + r.y, l.rect.width, l.rect.height};
  return out;
}

TextLayout FontCache::layoutAt(const Text& t, const Rect& r, float scale) {
  TextLayout out;
  // A fontSize of 20 at scale 1.5 opens the font at 30 pixels; tiny scales stop at 1.
  out.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale)));
  if (impl_->get(t.font, out.pixelSize)) out.fontFile = impl_->fileOf(t.font);
  const float lh = lineHeight(t.font, out.pixelSize);

  // Greedy word wrap inside the rectangle's width; a word longer than a line keeps a line.
  std::vector<std::string> lines;
  size_t start = 0;
  // The <= lets empty text give one empty line, and text ending in a newline a last empty one.
  while (start <= t.text.size()) {
    size_t nl = t.text.find('\n', start);
    std::string para = t.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!t.wrap) {
      lines.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      bool any = false;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // In a width of 100, if "play again" measures 90 and "play again now" 130, "play again" is
        // finished and "now" starts the next line.
        if (!line.empty() && measure(t.font, out.pixelSize, candidate) > r.width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        any = true;
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      if (any) lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  const int a = static_cast<int>(t.alignment);
  // The enum runs through the columns row by row: LowerCenter is 7, so row 2 and column 1.
  const int row = std::clamp(a / 3, 0, 2), col = std::clamp(a % 3, 0, 2);
  const float total = lh * static_cast<float>(lines.size());
  // Lines taller than the rectangle together are not cut: 120 of text in a height of 100 starts 10
  // above the top when centred, 20 above when at the bottom.
  float y = r.y + (row == 0 ? 0 : row == 1 ? (r.height - total) * 0.5f : r.height - total);
  for (auto& l : lines) {
    const float w = measure(t.font, out.pixelSize, l);
    const float x = r.x + (col == 0 ? 0 : col == 1 ? (r.width - w) * 0.5f : r.width - w);
    out.lines.push_back({l, {x, y, w, lh}});
    y += lh;
  }
  return out;
}

}  // namespace engine
