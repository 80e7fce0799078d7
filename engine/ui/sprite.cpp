/*
 * Registers a loader that checks an image file and notes its path and size without decoding
 * pixels; an unreadable file throws, so no Sprite is made for it.
 */
#include "ui/sprite.h"

#include <fmt/format.h>
#include <stb_image.h>

#include "core/error.h"
#include "core/world.h"

namespace engine {

void registerSpriteLoader(World& world) {
  world.assets().registerLoader<Sprite>([](const std::filesystem::path& file, const std::string& path) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.string().c_str(), &w, &h, &channels))
      throw Error(fmt::format("{}: not a readable image ({})", path, stbi_failure_reason()));
    auto s = std::make_shared<Sprite>();
    s->file = file;
    s->width = w;
    s->height = h;
    return s;
  });
}

}  // namespace engine
