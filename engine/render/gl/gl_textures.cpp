/*
 * Turns image files and lines of text into GL textures and keeps them for reuse. Both caches go
 * through upload, which gives file images mipmaps and repeat, and text and the white pixel
 * neither. File textures live as long as their cache, while each text line carries the frame that
 * last asked for it, which endFrame uses to drop stale ones. The GL calls, those in the
 * destructors included, need the context current.
 */
#include "render/gl/gl_textures.h"

#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include "log/log.h"

namespace engine {
namespace {

GlTexture upload(const unsigned char* rgba, int w, int h, bool mipmaps) {
  GlTexture t;
  t.width = w;
  t.height = h;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Alignment is global GL state; setting it here makes rows read as packed whatever an earlier
  // upload left behind.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest level, filtered within it: a software renderer samples one level instead of
    // two, and tiled ground textures show no seam between levels at the game's camera height.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  } else {
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete, so this cannot be left out.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return t;
}

}  // namespace

TextureCache::TextureCache() {
  const unsigned char px[4] = {255, 255, 255, 255};
  white_ = upload(px, 1, 1, false);
}

TextureCache::~TextureCache() {
  glDeleteTextures(1, &white_.id);
  // Unreadable files hold a copy of the white texture's id, already deleted above.
  for (auto& [f, t] : byFile_)
    if (t.id != white_.id) glDeleteTextures(1, &t.id);
}

const GlTexture& TextureCache::get(const std::filesystem::path& file) {
  const std::string key = file.string();
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  int w = 0, h = 0, n = 0;
  // GL's texture rows run bottom to top.
  stbi_set_flip_vertically_on_load_thread(1);
  unsigned char* data = stbi_load(key.c_str(), &w, &h, &n, 4);
  if (!data) {
    log::error("texture {} cannot be read ({}); drawing it plain", key, stbi_failure_reason());
    // Storing the failure under the file's key keeps later calls from rereading the file or
    // logging again.
    return byFile_.emplace(key, white_).first->second;
  }
  GlTexture t = upload(data, w, h, true);
  stbi_image_free(data);
  return byFile_.emplace(key, t).first->second;
}

struct TextCache::Font {
  TTF_Font* font = nullptr;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

TextCache::TextCache() {
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady_) log::error("text cannot be drawn: SDL_ttf did not start ({})", TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [k, l] : lines_) glDeleteTextures(1, &l.texture.id);
  fonts_.clear();
}

const GlTexture* TextCache::line(const std::filesystem::path& font, int pixelSize, const std::string& text) {
  if (!ttfReady_ || text.empty() || font.empty() || pixelSize <= 0) return nullptr;
  auto key = std::make_tuple(font.string(), pixelSize, text);
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.texture;
  }
  auto& f = fonts_[{font.string(), pixelSize}];
  // A font that fails to open stays in the map with a null handle, so it is tried and logged once
  // per size.
  if (!f) {
    f = std::make_unique<Font>();
    f->font = TTF_OpenFont(font.string().c_str(), pixelSize);
    if (!f->font) log::error("font {} cannot be opened ({})", font.string(), TTF_GetError());
  }
  if (!f->font) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f->font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  // RGBA32 puts the bytes in R, G, B, A order on either endianness, matching the format upload
  // gives GL.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  // Rows of the surface may be padded; pack them for the upload.
  std::string packed(static_cast<size_t>(rgba->w) * rgba->h * 4, '\0');
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(packed.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  Line l;
  // Rows go up top first, so v = 0 is the top of the text, the opposite of file textures.
  l.texture = upload(reinterpret_cast<const unsigned char*>(packed.data()), rgba->w, rgba->h, false);
  l.lastUsed = frame_;
  SDL_FreeSurface(rgba);
  // Map entries do not move, so the pointer holds until endFrame drops the line or the cache is
  // destroyed.
  return &lines_.emplace(std::move(key), l).first->second.texture;
}

void TextCache::endFrame() {
  ++frame_;
  constexpr std::int64_t kKeepFrames = 180;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // A line last used in frame 0 survives 180 calls and is deleted by the 181st.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture.id);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
