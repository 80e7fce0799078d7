#pragma once
// The world's procedural textures: seamless tiles painted from periodic noise, written as PNGs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lookgen {

struct Picture {
  int size = 0;  // square
  std::vector<std::uint8_t> rgb;
};

struct TextureRecipe {
  std::string file;  // under content/textures/world/
  Picture (*paint)();
};

// Every texture the world's materials name, in a fixed order.
const std::vector<TextureRecipe>& textureRecipes();

// Writes `p` as a PNG; false when the file cannot be written.
bool writePng(const Picture& p, const std::filesystem::path& file);

}  // namespace lookgen
