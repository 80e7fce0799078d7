// Recast's tile build: rasterise the level's triangles reaching one tile, filter what an agent
// cannot stand on, erode by the agent radius, cut out obstacles, and build the polygons Detour
// reads.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <glm/geometric.hpp>

#include "core/usable_cores.h"
#include "navigation/nav_carve.h"
#include "navigation/nav_scene.h"

namespace engine::nav_detail {

namespace {

// Frees Recast's intermediate results on every path out.
struct Intermediates {
  // Each pointer starts null and is filled as its stage is reached, so an early return frees just
  // what exists; Recast's free functions accept null for the rest.
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~Intermediates() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// The tile's triangles rasterised, filtered for what an agent can stand on, and eroded by
// its radius: `m.chf` on success.
bool rasterise(const NavBuildSettings& s, const NavGeometry& g, const std::vector<int>& tris, const rcConfig& cfg,
               rcContext& ctx, Intermediates& m) {
  m.solid = rcAllocHeightfield();
  if (!m.solid || !rcCreateHeightfield(&ctx, *m.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  // Walkable where the geometry allows it and the slope is within the limit, either face up.
  std::vector<int> local;
  // One entry per kept triangle, matching three indices in `local`; the two must grow together.
  std::vector<unsigned char> areas;
  local.reserve(tris.size() * 3);
  areas.reserve(tris.size());
  // The slope limit as the least upward part of a unit normal: a limit of 60 degrees gives 0.5, so
  // a face whose normal has y 0.4 is too steep.
  const float walkableY = std::cos(s.agentMaxSlope / 180.0f * 3.14159265f);
  for (int t : tris) {
    const int* v = &g.tris[t * 3];
    const glm::vec3 a(g.verts[v[0] * 3], g.verts[v[0] * 3 + 1], g.verts[v[0] * 3 + 2]);
    const glm::vec3 b(g.verts[v[1] * 3], g.verts[v[1] * 3 + 1], g.verts[v[1] * 3 + 2]);
    const glm::vec3 c(g.verts[v[2] * 3], g.verts[v[2] * 3 + 1], g.verts[v[2] * 3 + 2]);
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has no normal and would divide by zero below. Skipping it before
    // either push keeps `local` and `areas` in step.
    if (len <= 0) continue;
    local.insert(local.end(), {v[0], v[1], v[2]});
    // Unwalkable triangles still go in, marked RC_NULL_AREA, because they take up space and limit
    // the headroom of whatever lies beneath them.
    areas.push_back(g.walkable[t] && std::abs(n.y / len) >= walkableY ? RC_WALKABLE_AREA : RC_NULL_AREA);
  }
  // The whole level's vertices are passed, since `local` keeps the indices of the shared array.
  const int nverts = static_cast<int>(g.verts.size() / 3);
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, local.data(), areas.data(), static_cast<int>(areas.size()),
                            *m.solid, cfg.walkableClimb))
    return false;
  // This filter can make a span walkable again, while the next two only take walkability away, so
  // it has to run first.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *m.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *m.solid);

  m.chf = rcAllocCompactHeightfield();
  // The compact heightfield takes in only spans still walkable, so the filters above must be done
  // by now.
  if (!m.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid, *m.chf)) return false;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *m.chf)) return false;
  return true;
}

// A copy of a heightfield before its distance field and regions (Recast has no copy of its own).
rcCompactHeightfield* copyHeightfield(const rcCompactHeightfield& from) {
  rcCompactHeightfield* to = rcAllocCompactHeightfield();
  if (!to) return nullptr;
  to->width = from.width;
  to->height = from.height;
  to->spanCount = from.spanCount;
  to->walkableHeight = from.walkableHeight;
  to->walkableClimb = from.walkableClimb;
  to->borderSize = from.borderSize;
  to->maxDistance = from.maxDistance;
  to->maxRegions = from.maxRegions;
  rcVcopy(to->bmin, from.bmin);
  rcVcopy(to->bmax, from.bmax);
  to->cs = from.cs;
  to->ch = from.ch;
  const size_t cells = static_cast<size_t>(from.width) * from.height;
  const size_t spans = static_cast<size_t>(from.spanCount);
  // At least one element is requested, so a null pointer here means a failed allocation and not an
  // empty heightfield.
  to->cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * std::max<size_t>(cells, 1), RC_ALLOC_PERM));
  to->spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * std::max<size_t>(spans, 1), RC_ALLOC_PERM));
  to->areas = static_cast<unsigned char*>(rcAlloc(std::max<size_t>(spans, 1), RC_ALLOC_PERM));
  if (!to->cells || !to->spans || !to->areas) {
    rcFreeCompactHeightfield(to);
    return nullptr;
  }
  // The distance array is left null in the copy; rcBuildDistanceField allocates its own.
  std::copy_n(from.cells, cells, to->cells);
  std::copy_n(from.spans, spans, to->spans);
  std::copy_n(from.areas, spans, to->areas);
  return to;
}

}  // namespace

// Takes ownership of `chf`. A null one, from a failed copy, gives a base that tests false, so the
// next build of that tile rasterises again.
TileBase makeTileBase(rcCompactHeightfield* chf) { return TileBase(chf, [](rcCompactHeightfield* h) { rcFreeCompactHeightfield(h); }); }

// `base` has three cases: null keeps nothing, an empty one is filled after rasterising, and a
// filled one replaces rasterising. Each early return hands back a tile with its coordinates but no
// data set, whether a stage failed or nothing walkable was left.
TileData buildTile(const NavBuildSettings& s, const NavGeometry& g, const std::vector<int>& tris, int tx, int tz,
                   const std::vector<Carve>& carves, TileBase* base) {
  TileData out;
  out.tx = tx;
  out.tz = tz;
  if (tris.empty()) return out;
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the agent is never taken as smaller or
  // more able than it is. With 0.25 high cells, a height of 1.8 becomes 8 cells and a climb of 0.4
  // becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // The settings give a region's side in cells and Recast wants its area: 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  // Six is the most vertices Detour takes per polygon.
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = tileCells(s);
  cfg.borderSize = tileBorderCells(s);
  // The border surrounds the tile on both sides, so 64 cells with a border of 5 make a grid of 74.
  // It lets erosion and regions at the tile's edge see the neighbouring geometry.
  cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // The same corner the cuts' cells are counted from (nav_carve.h).
  const glm::vec3 origin = tileBuildMin(s, g, tx, tz);
  const float tw = cfg.tileSize * cfg.cs;
  cfg.bmin[0] = origin.x;
  cfg.bmin[1] = origin.y;
  cfg.bmin[2] = origin.z;
  // With 64 cells of 0.3 a tile is 19.2 wide, so tile 2 ends 57.6 past the level's minimum, and a
  // border of 5 cells adds 1.5.
  cfg.bmax[0] = g.bmin.x + (tx + 1) * tw + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = g.bmax.y + s.agentHeight;
  cfg.bmax[2] = g.bmin.z + (tz + 1) * tw + cfg.borderSize * cfg.cs;

  Intermediates m;
  if (base && *base) {
    // The tile's geometry is the same as when its base was kept: only the cuts differ.
    m.chf = copyHeightfield(**base);
    if (!m.chf) return out;
  } else {
    if (!rasterise(s, g, tris, cfg, ctx, m)) return out;
    // The copy is taken before any carving, so the base stays uncut and can serve later builds
    // with other obstacles.
    if (base) *base = makeTileBase(copyHeightfield(*m.chf));
  }
  // Obstacles cut out their shape grown by the agent radius (erosion has already run).
  for (const Carve& c : carves) {
    const GrownCarve cut = grow(c, s.agentRadius);
    if (cut.cylinder)
      rcMarkCylinderArea(&ctx, cut.base, cut.r, cut.h, RC_NULL_AREA, *m.chf);
    else
      rcMarkBoxArea(&ctx, cut.lo, cut.hi, RC_NULL_AREA, *m.chf);
  }
  // Distances are measured from the edges of walkable areas, so every cut has to be marked before
  // this.
  if (!rcBuildDistanceField(&ctx, *m.chf)) return out;
  if (!rcBuildRegions(&ctx, *m.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return out;
  m.cset = rcAllocContourSet();
  if (!m.cset || !rcBuildContours(&ctx, *m.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *m.cset)) return out;
  // Not an error: obstacles may have covered everything walkable in the tile.
  if (m.cset->nconts == 0) return out;
  m.pmesh = rcAllocPolyMesh();
  if (!m.pmesh || !rcBuildPolyMesh(&ctx, *m.cset, cfg.maxVertsPerPoly, *m.pmesh)) return out;
  m.dmesh = rcAllocPolyMeshDetail();
  if (!m.dmesh || !rcBuildPolyMeshDetail(&ctx, *m.pmesh, *m.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *m.dmesh))
    return out;
  // Vertex indices are 16 bits wide and 0xffff is reserved as a marker.
  if (m.pmesh->nverts >= 0xffff || m.pmesh->npolys == 0) return out;
  // Recast leaves the flags at zero, and Detour's default query filter passes over polygons with
  // no flag set, so without this no query would find the mesh.
  for (int i = 0; i < m.pmesh->npolys; ++i) m.pmesh->flags[i] = m.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalk : 0;

  dtNavMeshCreateParams p{};
  p.verts = m.pmesh->verts;
  p.vertCount = m.pmesh->nverts;
  p.polys = m.pmesh->polys;
  p.polyAreas = m.pmesh->areas;
  p.polyFlags = m.pmesh->flags;
  p.polyCount = m.pmesh->npolys;
  p.nvp = m.pmesh->nvp;
  p.detailMeshes = m.dmesh->meshes;
  p.detailVerts = m.dmesh->verts;
  p.detailVertsCount = m.dmesh->nverts;
  p.detailTris = m.dmesh->tris;
  p.detailTriCount = m.dmesh->ntris;
  // These three are in world units, unlike the cell counts in `cfg`.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  p.tileX = tx;
  p.tileY = tz;
  p.tileLayer = 0;
  // The polygon mesh's bounds no longer include the border, whereas those in `cfg` do.
  rcVcopy(p.bmin, m.pmesh->bmin);
  rcVcopy(p.bmax, m.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return out;
  // Detour allocated this buffer, and it passes to the caller with the result.
  out.data = data;
  out.size = size;
  return out;
}

// Entry i of `which`, `carves`, `bases` and the result belong together, while `tileTris` covers
// the whole grid row by row: with 10 tiles across, tile (3, 2) is entry 23.
std::vector<TileData> buildTiles(const NavBuildSettings& s, const NavGeometry& g,
                                 const std::vector<std::vector<int>>& tileTris, int tilesX,
                                 const std::vector<std::pair<int, int>>& which,
                                 const std::vector<std::vector<Carve>>& carves, std::vector<TileBase>* bases) {
  // Sized up front so that each worker writes to its own elements and needs no lock.
  std::vector<TileData> out(which.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one worker, and a worker that finishes early simply
    // takes the next. Each stops at its first index past the end.
    for (size_t i = next++; i < which.size(); i = next++) {
      const auto [tx, tz] = which[i];
      out[i] = buildTile(s, g, tileTris[tz * tilesX + tx], tx, tz, carves[i], bases ? &(*bases)[i] : nullptr);
    }
  };
  const size_t cores = s.threads > 0 ? static_cast<size_t>(s.threads) : usableCores();
  // No more threads than tiles: 8 cores and 3 tiles give 3. An empty list gives 0 and takes the
  // single-threaded way out.
  const size_t threads = std::min(cores, which.size());
  if (threads <= 1) {
    work();
    return out;
  }
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread does a share of the work too.
  for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so all must end before it returns.
  for (auto& t : pool) t.join();
  return out;
}

}  // namespace engine::nav_detail
