#pragma once
// Internal to navigation: one tile as Detour reads it.

namespace engine::nav_detail {

// Recast's result for one tile, owned until Detour takes it; no data: the tile has no polygons.
struct TileData {
  int tx = 0, tz = 0;
  unsigned char* data = nullptr;
  int size = 0;
};

}  // namespace engine::nav_detail
