#pragma once
// Internal to navigation: tiles already built, each kept with the cells its cuts marked, so a
// tile whose cuts come back to a set it had before (an obstacle taken away again, one settling
// where it stood) is put back without running Recast. Only valid for one build's geometry and
// settings: the scene clears it when it builds the mesh again.

#include <cstdint>
#include <optional>
#include <vector>

#include "navigation/nav_tile_data.h"

namespace engine::nav_detail {

class TileMemo {
 public:
  // Keeps a copy of `t` (before Detour takes it) as tile `tile` built with `cells` cut.
  void keep(size_t tile, const std::vector<std::int64_t>& cells, const TileData& t);
  // Adds a build made beforehand (baked with the content) that is never forgotten.
  void bake(size_t tile, std::vector<std::int64_t> cells, std::vector<unsigned char> bytes);
  // A copy of what was kept for `tile` and `cells` (its data from dtAlloc, for Detour to own).
  // `baked` tells whether it came from the builds made beforehand.
  std::optional<TileData> find(size_t tile, const std::vector<std::int64_t>& cells, int tx, int tz,
                               bool* baked = nullptr);
  void clear() {
    tiles_.clear();
    baked_.clear();
  }

 private:
  struct Entry {
    std::vector<std::int64_t> cells;
    std::vector<unsigned char> bytes;  // empty: the tile has no polygons
  };
  // Per tile, the last used first; a tile keeps only its last few sets.
  std::vector<std::vector<Entry>> tiles_;
  std::vector<std::vector<Entry>> baked_;  // per tile
};

}  // namespace engine::nav_detail
