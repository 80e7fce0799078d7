#pragma once
// Internal to navigation: one tile as Detour reads it.

#include <cstdint>
#include <vector>

namespace engine::nav_detail {

// Recast's result for one tile, owned until Detour takes it; no data: the tile has no polygons.
struct TileData {
  int tx = 0, tz = 0;
  unsigned char* data = nullptr;
  int size = 0;
};

// A tile built under obstacles' cuts: the cells they marked and what Recast made of them.
struct CutTile {
  std::uint32_t tile = 0;  // tz * tilesX + tx
  std::vector<std::int64_t> cells;
  std::vector<unsigned char> bytes;  // empty: the tile has no polygons
};

}  // namespace engine::nav_detail
