#pragma once
// Internal to navigation: a shape cut out of tiles, as Recast marks it (grown by the agent
// radius), where a tile's build area lies, and what a set of cuts marks in one tile.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "navigation/nav_build_settings.h"
#include "navigation/nav_geometry.h"

namespace engine::nav_detail {

// A shape cut out of tiles: an axis-aligned box or an upright cylinder.
struct Carve {
  bool cylinder = false;
  glm::vec3 lo{0.0f}, hi{0.0f};  // box bounds; for a cylinder, its bounding box
};

// The shape as it is marked: a box from lo to hi; a cylinder standing at base, radius r,
// height h (lo and hi then bound it).
struct GrownCarve {
  bool cylinder = false;
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  float base[3] = {0, 0, 0};
  float r = 0, h = 0;
};
GrownCarve grow(const Carve& c, float agentRadius);

// Cells of a tile's edge, and of the border built round it so polygons meet their neighbours'.
int tileCells(const NavBuildSettings& s);
int tileBorderCells(const NavBuildSettings& s);
// The low corner of tile (tx, tz)'s build area, the tile and its border, as Recast builds it.
glm::vec3 tileBuildMin(const NavBuildSettings& s, const NavGeometry& g, int tx, int tz);

// What `carves` mark in tile (tx, tz): the same list means the same cells are cut, whatever
// the order of the carves or where inside its cells each box edge lies.
std::vector<std::int64_t> carveCells(const NavBuildSettings& s, const NavGeometry& g, int tx, int tz,
                                     const std::vector<Carve>& carves);

}  // namespace engine::nav_detail
