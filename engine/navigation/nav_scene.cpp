/*
 * Builds the tiled Detour mesh, recuts its tiles as obstacles come and go, and moves agents over
 * it with a Detour crowd. A build gathers geometry, sorts triangles into tiles, and loads or
 * builds each tile before it starts the query and crowd. Each update then cuts or frees obstacles,
 * rebuilds some queued tiles, brings agents in line with their components, steps the crowd and
 * writes positions back. Null mesh, query and crowd pointers mean there is no mesh, and a
 * crowdIndex of -1 means not in the crowd.
 */
#include "navigation/nav_scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/gtc/quaternion.hpp>

#include "core/world.h"
#include "log/log.h"
#include "navigation/nav_mesh_agent.h"
#include "navigation/nav_mesh_obstacle.h"
#include "navigation/nav_tile_cache.h"
#include "scene/object.h"
#include "store/preference_store.h"

namespace engine::nav_detail {

namespace {

constexpr int kMaxAgents = 512;
constexpr float kMaxAgentRadius = 3.0f;
constexpr int kQueryNodes = 4096;
// Tiles rebuilt in one update (in parallel): obstacles that all change at once, as when a level
// starts, spread their cost over a few frames instead of stalling one.
constexpr size_t kTilesPerUpdate = 4;
// Rebuilt tiles whose heightfields are kept (a few hundred kB each): the ones a level's
// obstacles keep coming back to.
constexpr size_t kBasesKept = 16;

// Smallest power of two not below v: 9 gives 16, and both 0 and 1 give 1.
unsigned nextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Position of the highest set bit, exact for the powers of two it is used on: 16 gives 4.
unsigned ilog2(unsigned v) {
  unsigned r = 0;
  while (v >>= 1) ++r;
  return r;
}

// Relies on glm storing x, y and z side by side. The pointer is good only as long as the vector it
// came from.
const float* f3(const glm::vec3& v) { return &v.x; }
glm::vec3 v3(const float* f) { return {f[0], f[1], f[2]}; }

dtCrowdAgentParams paramsFor(const NavMeshAgent& a, AgentSlot* slot, bool avoiding) {
  dtCrowdAgentParams p{};
  // The crowd is started with kMaxAgentRadius as its largest radius, so a wider agent is steered
  // as if it had that one. The ranges below scale with the capped value: radius 0.5 looks 6 m
  // around for others and 15 m along its path.
  p.radius = std::min(a.radius, kMaxAgentRadius);
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  // One that is not going anywhere plans no velocity round the others: it stands, and the
  // crowd still pushes it aside when another walks into it.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                  (avoiding ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = slot;
  return p;
}

}  // namespace

NavScene::NavScene(World& world) : world_(world) {}

NavScene::~NavScene() {
  // Components can outlive the scene, and their slots die with agents_, so the pointers back are
  // cleared first.
  for (auto& a : agents_) a->agent->setSlot(nullptr);
  freeMesh();
}

void NavScene::freeMesh() {
  // The crowd and the query both work on the mesh, so they go before it.
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  crowd_ = nullptr;
  query_ = nullptr;
  mesh_ = nullptr;
  for (auto& a : agents_) a->crowdIndex = -1;
  for (NavMeshObstacle* o : obstacles_) o->crowdIndex = -1;
  dirtyTiles_.clear();
  tileDirty_.clear();
  tileCells_.clear();
  memo_.clear();
  bases_.clear();
  tilesRebuilt_ = 0;
}

bool NavScene::build(const NavBuildSettings& settings) {
  const auto start = std::chrono::steady_clock::now();
  if (std::string err = checkSettings(settings); !err.empty()) {
    log::error("navigation mesh: {}", err);
    return false;
  }
  // Agents keep their destinations across the rebuild and rejoin the new crowd.
  freeMesh();
  settings_ = settings;
  geometry_ = gatherGeometry(world_);
  if (geometry_.empty()) {
    log::error("navigation mesh: the scene has no static colliders to walk on");
    return false;
  }
  const float cs = settings.cellSize;
  // Rounded down to whole cells, so the real tile is a little smaller than asked: 38 m with 0.3 m
  // cells gives 126 cells, or 37.8 m. All grid arithmetic must use tileWorld_, not
  // settings.tileSize.
  const int tileCells = static_cast<int>(settings.tileSize / cs);
  tileWorld_ = tileCells * cs;
  // Rounded up so the last tile covers the remainder: 100 m at 37.8 m a tile makes 3 tiles. At
  // least one is kept for geometry with no extent on an axis.
  tilesX_ = std::max(1, static_cast<int>(std::ceil((geometry_.bmax.x - geometry_.bmin.x) / tileWorld_)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil((geometry_.bmax.z - geometry_.bmin.z) / tileWorld_)));
  // Each triangle goes to every tile its bounds reach, border included.
  const float border = (std::ceil(settings.agentRadius / cs) + 3) * cs;
  tileTris_.assign(static_cast<size_t>(tilesX_) * tilesZ_, {});
  for (size_t t = 0; t < geometry_.triangleCount(); ++t) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 3; ++k) {
      const float* v = &geometry_.verts[geometry_.tris[t * 3 + k] * 3];
      lo = glm::min(lo, v3(v));
      hi = glm::max(hi, v3(v));
    }
    // With 37.8 m tiles and a 1.5 m border, a triangle from 37 to 37.5 m past the origin goes to
    // tiles 0 and 1, since 39 / 37.8 is above 1. The clamps drop the part of the border that hangs
    // outside the grid.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - border - geometry_.bmin.x) / tileWorld_)));
    const int x1 = std::min(tilesX_ - 1, static_cast<int>(std::floor((hi.x + border - geometry_.bmin.x) / tileWorld_)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - border - geometry_.bmin.z) / tileWorld_)));
    const int z1 = std::min(tilesZ_ - 1, static_cast<int>(std::floor((hi.z + border - geometry_.bmin.z) / tileWorld_)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) tileTris_[z * tilesX_ + x].push_back(static_cast<int>(t));
  }
  const unsigned maxTiles = nextPow2(static_cast<unsigned>(tilesX_ * tilesZ_));
  // Tile and polygon numbers share 22 bits of a 32-bit Detour reference, the rest being its salt.
  // At the limit of 14 tile bits, 8 are left for polygons, or 256 a tile; more tiles would leave
  // even fewer.
  if (ilog2(maxTiles) > 14) {
    log::error("navigation mesh: {} tiles are too many; raise tileSize", tilesX_ * tilesZ_);
    return false;
  }
  dtNavMeshParams params{};
  params.orig[0] = geometry_.bmin.x;
  params.orig[1] = geometry_.bmin.y;
  params.orig[2] = geometry_.bmin.z;
  params.tileWidth = tileWorld_;
  params.tileHeight = tileWorld_;
  params.maxTiles = static_cast<int>(maxTiles);
  params.maxPolys = 1 << (22 - ilog2(maxTiles));
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
    log::error("navigation mesh: Detour could not start a mesh");
    freeMesh();
    return false;
  }
  std::vector<std::pair<int, int>> all;
  for (int z = 0; z < tilesZ_; ++z)
    for (int x = 0; x < tilesX_; ++x) all.emplace_back(x, z);
  buildAllTiles(all);
  // Sized before any obstacle can queue a tile through update, as markTilesIn indexes it without a
  // check. The fresh tiles already contain the current cuts, so none starts out dirty.
  tileDirty_.assign(static_cast<size_t>(tilesX_) * tilesZ_, 0);
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes)) || !crowd_ ||
      !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_)) {
    log::error("navigation mesh: Detour could not start its query or crowd");
    freeMesh();
    return false;
  }
  lastBuildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (mesh_->getMaxTiles() > 0) {
    int polys = 0;
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
      // The cast selects the const getTile, which is Detour's public one. Unused places have no
      // header and are skipped.
      const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
      if (t && t->header) polys += t->header->polyCount;
    }
    // A mesh without a single polygon counts as a failed build and is freed, so the rest of the
    // scene treats it as no mesh.
    if (polys == 0) {
      log::error("navigation mesh: nothing in the scene is walkable for an agent of radius {} and height {}",
                 settings.agentRadius, settings.agentHeight);
      freeMesh();
      return false;
    }
  }
  return true;
}

// Obstacles reaching a tile's build area, as shapes to cut.
std::vector<Carve> NavScene::carvesFor(int tx, int tz) const {
  std::vector<Carve> out;
  const glm::vec3 lo = tileBuildMin(settings_, geometry_, tx, tz);
  // Covers the tile and its border on both sides, because a cut there affects how polygons meet
  // the neighbouring tile.
  const float span = (tileCells(settings_) + 2 * tileBorderCells(settings_)) * settings_.cellSize;
  for (NavMeshObstacle* o : obstacles_) {
    if (!o->carved) continue;
    const Carve c = carveOf(*o);
    const GrownCarve g = grow(c, settings_.agentRadius);
    // The shape is grown by the agent radius just for this overlap test, in x and z alone; the
    // list receives it ungrown.
    if (g.hi[0] < lo.x || g.lo[0] > lo.x + span || g.hi[2] < lo.z || g.lo[2] > lo.z + span) continue;
    out.push_back(c);
  }
  return out;
}

Carve NavScene::carveOf(const NavMeshObstacle& o) const {
  // Uses the bounds stored when it was cut, not the present ones, so a rebuild some frames later
  // still agrees with the tiles that were marked.
  return {o.shape == NavMeshObstacle::Shape::Cylinder, o.carvedLo, o.carvedHi};
}

void NavScene::buildAllTiles(const std::vector<std::pair<int, int>>& tiles) {
  if (tiles.empty()) return;
  std::vector<std::vector<Carve>> carves;
  for (auto [x, z] : tiles) carves.push_back(carvesFor(x, z));
  tileCells_.assign(static_cast<size_t>(tilesX_) * tilesZ_, {});
  for (size_t i = 0; i < tiles.size(); ++i) {
    const auto [x, z] = tiles[i];
    // Records which cells each tile is cut by. rebuildDirtyTiles compares against this to skip
    // tiles whose cuts have not really changed.
    tileCells_[static_cast<size_t>(z) * tilesX_ + x] = carveCells(settings_, geometry_, x, z, carves[i]);
  }
  // Each tile as it starts is kept, so it comes back for free once its cuts are gone again.
  auto start = [&](std::vector<TileData>& ready) {
    for (const TileData& t : ready) {
      const size_t i = static_cast<size_t>(t.tz) * tilesX_ + t.tx;
      memo_.keep(i, tileCells_[i], t);
    }
    addTiles(ready);
  };
  const std::uint64_t key = buildKey(settings_, geometry_, tilesX_, tilesZ_, carves);
  // Must be set before loadBakedCuts, which uses it to find and check its file. The starting cuts
  // go into the key along with settings, geometry and grid.
  buildKey_ = key;
  rebuilt_.clear();
  loadBakedCuts();
  // Baked with the content first, then what an earlier run kept beside the saved data (only a
  // store that writes to disk has a folder for that).
  if (!world_.contentDir().empty()) {
    if (auto baked = loadTiles(tileCacheFile(world_.contentDir() / "navigation", key), key)) {
      start(*baked);
      return;
    }
  }
  const PreferenceStore* store = world_.prefsIfOpen();
  const bool keep = store && store->saves();
  const std::filesystem::path dir = keep ? store->filePath().parent_path() / "cache" : std::filesystem::path();
  const std::filesystem::path file = tileCacheFile(dir, key);
  if (keep) {
    if (auto saved = loadTiles(file, key)) {
      start(*saved);
      return;
    }
  }
  std::vector<TileData> built = buildTiles(settings_, geometry_, tileTris_, tilesX_, tiles, carves);
  // Saving comes before start, because start gives the tile buffers to Detour or frees them.
  if (keep && saveTiles(file, key, built)) pruneTileCache(dir, file);
  start(built);
}

void NavScene::loadBakedCuts() {
  if (world_.contentDir().empty()) return;
  CutTilesRead read = loadCutTiles(cutTilesFile(world_.contentDir() / "navigation", buildKey_), buildKey_);
  // A damaged file costs only time: those tiles are built by Recast when their cuts come.
  if (!read.error.empty()) log::error("navigation mesh: {}", read.error);
  const size_t tiles = static_cast<size_t>(tilesX_) * tilesZ_;
  // An index beyond the current grid is dropped.
  for (CutTile& t : read.tiles)
    if (t.tile < tiles) memo_.bake(t.tile, std::move(t.cells), std::move(t.bytes));
}

void NavScene::addTiles(std::vector<TileData>& built) {
  for (TileData& t : built) {
    // Detour refuses a second tile at the same place, so the old one goes first. With null outputs
    // Detour frees the old data itself.
    if (dtTileRef old = mesh_->getTileRefAt(t.tx, t.tz, 0)) mesh_->removeTile(old, nullptr, nullptr);
    // No data means nothing in the tile is walkable, and the place stays empty.
    if (!t.data) continue;
    // On success Detour owns the buffer and will free it; on failure it is still ours to free.
    // Every entry passed in must therefore have a buffer of its own.
    if (dtStatusFailed(mesh_->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(t.data);
  }
}

// Queues the tiles a cut touches. Without a mesh there is nothing to queue, since the next build
// reads the obstacles' carved state directly.
void NavScene::markTilesIn(const Carve& c) {
  if (!mesh_) return;
  // A cut that reaches only a tile's border leaves its polygons as they are: the border is
  // built only so they meet their neighbours'. One cell of margin for rounding.
  const GrownCarve g = grow(c, settings_.agentRadius);
  const float margin = settings_.cellSize;
  // The margin widens the range on both sides: with 37.8 m tiles and 0.3 m cells, a grown edge at
  // 37.7 m also marks tile 1, because 38 / 37.8 is above 1.
  auto first = [&](float v, float origin) { return static_cast<int>(std::floor((v - margin - origin) / tileWorld_)); };
  auto last = [&](float v, float origin) { return static_cast<int>(std::floor((v + margin - origin) / tileWorld_)); };
  const int x0 = std::max(0, first(g.lo[0], geometry_.bmin.x));
  const int x1 = std::min(tilesX_ - 1, last(g.hi[0], geometry_.bmin.x));
  const int z0 = std::max(0, first(g.lo[2], geometry_.bmin.z));
  const int z1 = std::min(tilesZ_ - 1, last(g.hi[2], geometry_.bmin.z));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // The flag keeps a tile from being queued twice when several obstacles change it before its
      // turn.
      char& queued = tileDirty_[static_cast<size_t>(z) * tilesX_ + x];
      if (queued) continue;
      queued = 1;
      dirtyTiles_.emplace_back(x, z);
    }
}

void NavScene::rebuildDirtyTiles(size_t budget) {
  if (dirtyTiles_.empty()) return;
  std::vector<TileData> ready;
  std::vector<std::pair<int, int>> toBuild;
  std::vector<std::vector<Carve>> carves;
  std::vector<std::vector<std::int64_t>> cells;
  size_t taken = 0;
  // A baked build takes a place in the budget as the Recast run it stands for would, so the
  // tiles come back on the same frames as without it and the game plays the same.
  size_t bakedTaken = 0;
  // Tiles with unchanged cuts and tiles the memo kept from this run cost no budget. With a budget
  // of 4, one baked tile leaves room for three Recast builds; whatever is not taken waits for the
  // next update.
  for (; taken < dirtyTiles_.size() && toBuild.size() + bakedTaken < budget; ++taken) {
    const auto [x, z] = dirtyTiles_[taken];
    const size_t i = static_cast<size_t>(z) * tilesX_ + x;
    // Cleared as the tile leaves the queue, so a later change can queue it again.
    tileDirty_[i] = 0;
    std::vector<Carve> c = carvesFor(x, z);
    std::vector<std::int64_t> now = carveCells(settings_, geometry_, x, z, c);
    // Compared by cells, so an obstacle that left and came back, or shifted without changing any
    // cell, needs no new tile.
    if (now == tileCells_[i]) continue;
    bool baked = false;
    if (auto kept = memo_.find(i, now, x, z, &baked)) {
      bakedTaken += baked ? 1 : 0;
      ready.push_back(*kept);
      tileCells_[i] = std::move(now);
      continue;
    }
    toBuild.emplace_back(x, z);
    carves.push_back(std::move(c));
    cells.push_back(std::move(now));
  }
  dirtyTiles_.erase(dirtyTiles_.begin(), dirtyTiles_.begin() + static_cast<long>(taken));
  std::vector<TileBase> bases(toBuild.size());
  for (size_t k = 0; k < toBuild.size(); ++k) {
    const size_t i = static_cast<size_t>(toBuild[k].second) * tilesX_ + toBuild[k].first;
    auto kept = std::find_if(bases_.begin(), bases_.end(), [&](const auto& b) { return b.first == i; });
    if (kept == bases_.end()) continue;
    // Moved out while buildTiles works on it, then put back at the end of the list below. The
    // front is thus the base unused for longest, and that one is dropped when more than kBasesKept
    // are held.
    bases[k] = std::move(kept->second);
    bases_.erase(kept);
  }
  std::vector<TileData> built = buildTiles(settings_, geometry_, tileTris_, tilesX_, toBuild, carves, &bases);
  tilesRebuilt_ += built.size();
  for (size_t k = 0; k < toBuild.size(); ++k) {
    if (!bases[k]) continue;
    bases_.emplace_back(static_cast<size_t>(toBuild[k].second) * tilesX_ + toBuild[k].first, std::move(bases[k]));
    if (bases_.size() > kBasesKept) bases_.erase(bases_.begin());
  }
  // Pairs built[k] with cells[k], so buildTiles must return one tile per request, in the order
  // asked. The copies are taken before addTiles, which gives away or frees the data.
  for (size_t k = 0; k < built.size(); ++k) {
    const size_t i = static_cast<size_t>(built[k].tz) * tilesX_ + built[k].tx;
    memo_.keep(i, cells[k], built[k]);
    if (keepRebuilt_) {
      CutTile kept{static_cast<std::uint32_t>(i), cells[k], {}};
      if (built[k].data) kept.bytes.assign(built[k].data, built[k].data + built[k].size);
      rebuilt_.push_back(std::move(kept));
    }
    tileCells_[i] = std::move(cells[k]);
    ready.push_back(built[k]);
  }
  addTiles(ready);
}

// --- Obstacles ---

void NavScene::carve(NavMeshObstacle& o) {
  // Overwrites the stored bounds, so an obstacle that is already cut must go through uncarve first
  // or its old tiles would never be queued.
  o.bounds(o.carvedLo, o.carvedHi);
  o.carvedAt = o.transform().position();
  o.carved = true;
  markTilesIn(carveOf(o));
}

void NavScene::uncarve(NavMeshObstacle& o) {
  if (!o.carved) return;
  // The stored bounds stay valid after this, so the tiles marked are the ones it was cut from.
  // They are rebuilt later, when carvesFor no longer counts it.
  o.carved = false;
  markTilesIn(carveOf(o));
}

void NavScene::addObstacle(NavMeshObstacle& o) {
  if (o.registered) return;
  o.registered = true;
  o.restAt = o.transform().position();
  o.restSeconds = 0;
  obstacles_.push_back(&o);
  // One that cuts only when still waits like a moved one: a crate or car switched on with its
  // level settles onto the ground first, and its tiles are rebuilt once instead of twice.
  if (!o.carveOnlyStationary) carve(o);
}

void NavScene::removeObstacle(NavMeshObstacle& o) {
  if (!o.registered) return;
  o.registered = false;
  // Taken off the list before its tiles are rebuilt, so no later rebuild or refresh reads a
  // pointer to a component that is gone.
  std::erase(obstacles_, &o);
  dropStandIn(o);
  uncarve(o);
}

void NavScene::standIn(NavMeshObstacle& o, float dt) {
  if (!crowd_) return;
  glm::vec3 lo, hi;
  o.bounds(lo, hi);
  const glm::vec3 at((lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f);
  if (o.crowdIndex < 0) {
    // It neither steers nor accelerates: the crowd only sees where it is and how it moves.
    dtCrowdAgentParams p{};
    // Half the longer side of the footprint: a box 2 m by 1 m gets radius 1, up to the crowd's
    // limit.
    p.radius = std::min(0.5f * std::max(hi.x - lo.x, hi.z - lo.z), kMaxAgentRadius);
    p.height = std::max(hi.y - lo.y, 0.1f);
    p.collisionQueryRange = p.radius * 2;
    p.updateFlags = 0;
    o.crowdIndex = crowd_->addAgent(f3(at), &p);
    o.crowdAt = at;
    if (o.crowdIndex < 0) return;
  }
  dtCrowdAgent* ag = crowd_->getEditableAgent(o.crowdIndex);
  const glm::vec3 vel = dt > 0 ? (at - o.crowdAt) / dt * glm::vec3(1, 0, 1) : glm::vec3(0);
  // Written straight into the crowd's agent each update, so it follows the object whatever the
  // crowd did with it in the last step.
  dtVcopy(ag->npos, f3(at));
  dtVcopy(ag->vel, f3(vel));
  dtVcopy(ag->dvel, f3(vel));
  o.crowdAt = at;
}

void NavScene::dropStandIn(NavMeshObstacle& o) {
  if (crowd_ && o.crowdIndex >= 0) crowd_->removeAgent(o.crowdIndex);
  o.crowdIndex = -1;
}

void NavScene::refreshObstacles(float dt) {
  for (NavMeshObstacle* o : obstacles_) {
    const glm::vec3 at = o->transform().position();
    if (!o->carveOnlyStationary) {
      // Measured from where it was last cut, so small steps add up until they reach the threshold.
      if (glm::length(at - o->carvedAt) < o->moveThreshold) continue;
      uncarve(*o);
      carve(*o);
      continue;
    }
    // It moves: its old place is free at once, and it cuts again only once it stands still.
    if (glm::length(at - o->restAt) >= o->moveThreshold) {
      o->restAt = at;
      o->restSeconds = 0;
      // It may have been cut slightly away from restAt, so the cut has its own test. Resting at 0
      // and cut at 0.08, an obstacle at 0.12 restarts the wait but keeps its cut.
      if (o->carved && glm::length(at - o->carvedAt) >= o->moveThreshold) uncarve(*o);
      continue;
    }
    o->restSeconds += dt;
    if (!o->carved && o->restSeconds >= o->timeToStationary) carve(*o);
  }
  // A second pass, after the cuts are settled: an obstacle is either cut out of the mesh or
  // present in the crowd, not both.
  for (NavMeshObstacle* o : obstacles_) {
    if (o->carved)
      dropStandIn(*o);
    else
      standIn(*o, dt);
  }
}

// --- Agents ---

void NavScene::addAgent(NavMeshAgent& a) {
  if (a.slot()) return;
  auto slot = std::make_unique<AgentSlot>();
  slot->agent = &a;
  slot->index = agents_.size();
  a.setSlot(slot.get());
  agents_.push_back(std::move(slot));
  // It joins the crowd at once when there is a mesh, so it is on the mesh straight away.
  if (mesh_) syncAgent(*agents_.back());
}

void NavScene::removeAgent(NavMeshAgent& a) {
  AgentSlot* s = a.slot();
  if (!s) return;
  dropFromCrowd(*s);
  a.setSlot(nullptr);
  // The last slot fills the gap and takes over its index, which keeps removal cheap but changes
  // the order. The pop destroys s, so the component's pointer is cleared and the index copied
  // beforehand.
  const size_t i = s->index;
  std::swap(agents_[i], agents_.back());
  agents_[i]->index = i;
  agents_.pop_back();
}

void NavScene::dropFromCrowd(AgentSlot& s) {
  if (crowd_ && s.crowdIndex >= 0) crowd_->removeAgent(s.crowdIndex);
  s.crowdIndex = -1;
  s.targetActive = false;
}

bool NavScene::nearest(const glm::vec3& p, const glm::vec3& extents, glm::vec3& out, dtPolyRef* ref) const {
  if (!query_) return false;
  dtQueryFilter filter;
  dtPolyRef r = 0;
  float pt[3];
  // Detour reports success even when the box holds no polygon, leaving the reference 0, so both
  // are tested. The extents are half sizes, and out is untouched on failure.
  if (dtStatusFailed(query_->findNearestPoly(f3(p), f3(extents), &filter, &r, pt)) || !r) return false;
  out = v3(pt);
  if (ref) *ref = r;
  return true;
}

bool NavScene::placeAgent(AgentSlot& s, const glm::vec3& position) {
  // Leaves the crowd before anything can fail, so a false result means the agent is off the mesh.
  // syncAgent tries again each update while it is.
  dropFromCrowd(s);
  if (!crowd_) return false;
  const NavMeshAgent& a = *s.agent;
  // Only a mesh point close below or around the agent counts as being on the mesh.
  const glm::vec3 extents(std::max(a.radius, 0.5f) * 2, std::max(a.height, 1.0f), std::max(a.radius, 0.5f) * 2);
  glm::vec3 onMesh;
  if (!nearest(position, extents, onMesh)) return false;
  dtCrowdAgentParams p = paramsFor(a, &s, false);
  const int idx = crowd_->addAgent(f3(onMesh), &p);
  if (idx < 0) return false;
  s.crowdIndex = idx;
  s.avoiding = false;
  s.speed = a.speed;
  s.acceleration = a.acceleration;
  s.radius = a.radius;
  s.height = a.height;
  s.put = onMesh + glm::vec3(0, a.baseOffset, 0);
  s.agent->transform().setPosition(s.put);
  // Read back because the value can differ slightly after passing through parent transforms.
  // syncAgent compares with this one to notice moves by other code, while put holds the exact
  // value writeBack compares with.
  s.written = s.agent->transform().position();
  s.stoppedApplied = a.isStopped;
  // A new crowd agent has no target, so the destination kept in the component is requested again;
  // this is how it survives a rebuild or a warp.
  if (a.hasDestination() && !a.isStopped) requestTarget(s, a.destination());
  return true;
}

bool NavScene::requestTarget(AgentSlot& s, const glm::vec3& target, glm::vec3* reached) {
  if (!crowd_ || s.crowdIndex < 0) return false;
  const glm::vec3 extents(2, 4, 2);
  glm::vec3 onMesh;
  dtPolyRef ref = 0;
  if (!nearest(target, extents, onMesh, &ref)) return false;
  if (!crowd_->requestMoveTarget(s.crowdIndex, ref, f3(onMesh))) return false;
  s.targetActive = true;
  if (reached) *reached = onMesh;
  return true;
}

void NavScene::clearTarget(AgentSlot& s) {
  if (!crowd_ || s.crowdIndex < 0) return;
  crowd_->resetMoveTarget(s.crowdIndex);
  s.targetActive = false;
}

void NavScene::syncAgent(AgentSlot& s) {
  NavMeshAgent& a = *s.agent;
  const glm::vec3 at = a.transform().position();
  if (s.crowdIndex < 0) {
    placeAgent(s, at - glm::vec3(0, a.baseOffset, 0));
    return;
  }
  // Code moved the object: the agent starts again from there.
  if (glm::length(at - s.written) > 1e-3f) {
    placeAgent(s, at - glm::vec3(0, a.baseOffset, 0));
    return;
  }
  // The slot remembers the values last given to the crowd, so parameters are sent only when one
  // changes.
  if (a.speed != s.speed || a.acceleration != s.acceleration || a.radius != s.radius || a.height != s.height) {
    dtCrowdAgentParams p = paramsFor(a, &s, s.avoiding);
    crowd_->updateAgentParameters(s.crowdIndex, &p);
    s.speed = a.speed;
    s.acceleration = a.acceleration;
    s.radius = a.radius;
    s.height = a.height;
  }
  if (a.isStopped != s.stoppedApplied) {
    s.stoppedApplied = a.isStopped;
    if (a.isStopped) {
      // Stopping clears just the crowd's target; the component keeps its destination, and the
      // branch below requests it once isStopped is off.
      clearTarget(s);
      const float zero[3] = {0, 0, 0};
      crowd_->requestMoveVelocity(s.crowdIndex, zero);
    } else if (a.hasDestination()) {
      requestTarget(s, a.destination());
    }
  }
}

void NavScene::setAvoiding(AgentSlot& s) {
  // Follows syncAgent in update because that call can start or drop the target this depends on.
  const bool want = s.targetActive && !s.agent->isStopped;
  if (s.crowdIndex < 0 || want == s.avoiding) return;
  s.avoiding = want;
  dtCrowdAgentParams p = paramsFor(*s.agent, &s, want);
  crowd_->updateAgentParameters(s.crowdIndex, &p);
}

float NavScene::remainingDistance(const AgentSlot& s) const {
  if (!crowd_ || s.crowdIndex < 0 || !s.agent->hasDestination()) return 0;
  const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
  const glm::vec3 pos = v3(ag->npos);
  // With no active path, as while stopped, this is the straight distance over the ground, ignoring
  // height.
  if (!s.targetActive) return glm::length(glm::vec2(s.agent->destination().x - pos.x, s.agent->destination().z - pos.z));
  float d = 0;
  glm::vec3 prev = pos;
  // Adds up the legs between corners: 3 m to the first, 4 m to the second and 5 m on to the target
  // make 12 m.
  for (int i = 0; i < ag->ncorners; ++i) {
    const glm::vec3 c = v3(&ag->cornerVerts[i * 3]);
    d += glm::length(c - prev);
    prev = c;
  }
  // Past the corners the crowd looks ahead to, the rest is taken as a straight line.
  const bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!reachesEnd) d += glm::length(v3(ag->targetPos) - prev);
  return d;
}

glm::vec3 NavScene::agentVelocity(const AgentSlot& s) const {
  if (!crowd_ || s.crowdIndex < 0) return glm::vec3(0);
  return v3(crowd_->getAgent(s.crowdIndex)->vel);
}

bool NavScene::agentOnMesh(const AgentSlot& s) const {
  if (!crowd_ || s.crowdIndex < 0) return false;
  const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
  return ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavScene::writeBack(AgentSlot& s, float dt) {
  NavMeshAgent& a = *s.agent;
  const dtCrowdAgent* ag = crowd_->getAgent(s.crowdIndex);
  if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
    // The crowd lost its place on the mesh, for example after a tile was rebuilt under it. Out of
    // the crowd, it is placed again from its object's position by the next syncAgent.
    dropFromCrowd(s);
    return;
  }
  Transform& t = a.transform();
  // One that stands still is not moved again: that would tell everything under it it moved.
  const glm::vec3 at = v3(ag->npos) + glm::vec3(0, a.baseOffset, 0);
  if (at != s.put) {
    s.put = at;
    t.setPosition(at);
    s.written = t.position();
  }
  const glm::vec3 v = v3(ag->vel);
  if (a.updateRotation && glm::length(glm::vec2(v.x, v.z)) > 0.1f) {
    // Turn towards the walking direction at no more than the turn speed (+Z is forward).
    const glm::quat want = glm::angleAxis(std::atan2(v.x, v.z), glm::vec3(0, 1, 0));
    const glm::quat have = t.rotation();
    // A quaternion and its negative are the same rotation, hence abs; min keeps rounding above 1
    // from making acos return NaN.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(want, have)));
    const float angle = glm::degrees(2 * std::acos(cosHalf));
    const float maxTurn = a.angularSpeed * dt;
    // At 120 degrees a second and a 0.02 s step, maxTurn is 2.4 degrees, so a 90 degree turn moves
    // 2.4 / 90 of the way. The tiny-angle case avoids dividing by nearly zero.
    t.setRotation(angle <= maxTurn || angle < 1e-3f ? want : glm::slerp(have, want, maxTurn / angle));
  }
  // Arriving clears only the crowd's target; hasDestination stays true.
  if (s.targetActive && a.stoppingDistance > 0 && remainingDistance(s) <= a.stoppingDistance) clearTarget(s);
}

void NavScene::update(float dt) {
  if (!mesh_) return;
  // Obstacles queue tiles, the tiles are replaced, and only then are agents placed and sent off,
  // so they plan on the newest mesh.
  refreshObstacles(dt);
  rebuildDirtyTiles(kTilesPerUpdate);
  for (size_t i = 0; i < agents_.size(); ++i) {
    syncAgent(*agents_[i]);
    setAvoiding(*agents_[i]);
  }
  // With no time passing, cuts and component changes still take effect but nobody walks.
  if (dt <= 0) return;
  crowd_->update(dt, nullptr);
  for (size_t i = 0; i < agents_.size(); ++i)
    if (agents_[i]->crowdIndex >= 0) writeBack(*agents_[i], dt);
}

}  // namespace engine::nav_detail
