#pragma once
// A picture for image widgets: a PNG/JPEG/... file under content/ (usually content/sprites/).
// The loader reads its size; the renderer reads the pixels from `file` when it first draws it.

#include <filesystem>

#include "reflect/asset.h"

namespace engine {

class World;

class Sprite : public Asset {
 public:
  std::filesystem::path file;
  int width = 0;
  int height = 0;
};

// Registers the sprite loader (reads the header only; throws Error naming a bad file).
void registerSpriteLoader(World& world);

}  // namespace engine
