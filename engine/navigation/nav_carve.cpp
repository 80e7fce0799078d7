/*
 * Works out what a set of carves cuts from one navigation tile. Each carve is grown by the agent
 * radius, placed relative to the tile's build corner and reduced to a key of seven integers; the
 * sorted keys, joined into one list, can be compared to tell whether the tile's cuts have changed.
 */
#include "navigation/nav_carve.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace engine::nav_detail {

GrownCarve grow(const Carve& c, float agentRadius) {
  GrownCarve g;
  g.cylinder = c.cylinder;
  if (c.cylinder) {
    // The wider side sets the radius: a 2 by 1 footprint with agent radius 0.5 gives 1.5. Height
    // is not grown, here or for boxes.
    g.r = std::max(c.hi.x - c.lo.x, c.hi.z - c.lo.z) * 0.5f + agentRadius;
    g.h = c.hi.y - c.lo.y;
    g.base[0] = (c.lo.x + c.hi.x) * 0.5f;
    g.base[1] = c.lo.y;
    g.base[2] = (c.lo.z + c.hi.z) * 0.5f;
    g.lo[0] = g.base[0] - g.r;
    g.lo[1] = g.base[1];
    g.lo[2] = g.base[2] - g.r;
    g.hi[0] = g.base[0] + g.r;
    g.hi[1] = g.base[1] + g.h;
    g.hi[2] = g.base[2] + g.r;
  } else {
    g.lo[0] = c.lo.x - agentRadius;
    g.lo[1] = c.lo.y;
    g.lo[2] = c.lo.z - agentRadius;
    g.hi[0] = c.hi.x + agentRadius;
    g.hi[1] = c.hi.y;
    g.hi[2] = c.hi.z + agentRadius;
  }
  return g;
}

// Rounds down to whole cells: 38 / 0.3 gives 126, so a tile really spans 37.8 m, and tileBuildMin
// steps by that width, not by tileSize.
int tileCells(const NavBuildSettings& s) { return static_cast<int>(s.tileSize / s.cellSize); }

// With radius 0.5 and cell size 0.3 this is 2 + 3 = 5 cells, a border of 1.5 m.
int tileBorderCells(const NavBuildSettings& s) { return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3; }

glm::vec3 tileBuildMin(const NavBuildSettings& s, const NavGeometry& g, int tx, int tz) {
  const float tw = tileCells(s) * s.cellSize;
  const float border = tileBorderCells(s) * s.cellSize;
  return {g.bmin.x + tx * tw - border, g.bmin.y, g.bmin.z + tz * tw - border};
}

std::vector<std::int64_t> carveCells(const NavBuildSettings& s, const NavGeometry& g, int tx, int tz,
                                     const std::vector<Carve>& carves) {
  const glm::vec3 o = tileBuildMin(s, g, tx, tz);
  using Key = std::array<std::int64_t, 7>;
  std::vector<Key> keys;
  for (const Carve& c : carves) {
    // The first number of a key tells cylinders (1) from boxes (0). A box keeps only cell indices,
    // so with 0.3 m cells a low edge 1.0 or 1.1 m from the corner gives 3 either way; a cylinder
    // keeps the exact bits of its floats.
    const GrownCarve m = grow(c, s.agentRadius);
    if (m.cylinder) {
      // Which cells a cylinder takes depends on its exact centre and radius.
      keys.push_back({1, std::bit_cast<std::int32_t>(m.base[0]), std::bit_cast<std::int32_t>(m.base[1]),
                      std::bit_cast<std::int32_t>(m.base[2]), std::bit_cast<std::int32_t>(m.r),
                      std::bit_cast<std::int32_t>(m.h), 0});
      continue;
    }
    // The cell range Recast marks, computed as it computes it.
    keys.push_back({0, static_cast<int>((m.lo[0] - o.x) / s.cellSize), static_cast<int>((m.lo[1] - o.y) / s.cellHeight),
                    static_cast<int>((m.lo[2] - o.z) / s.cellSize), static_cast<int>((m.hi[0] - o.x) / s.cellSize),
                    static_cast<int>((m.hi[1] - o.y) / s.cellHeight), static_cast<int>((m.hi[2] - o.z) / s.cellSize)});
  }
  // Sorting removes the effect of carve order and puts equal keys side by side, which unique needs
  // to drop duplicates.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<std::int64_t> out;
  out.reserve(keys.size() * 7);
  for (const Key& k : keys) out.insert(out.end(), k.begin(), k.end());
  return out;
}

}  // namespace engine::nav_detail
