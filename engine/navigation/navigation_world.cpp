/*
 * Answers path, nearest-point and random-point queries on the navigation mesh, and passes builds
 * and frame updates on to the NavScene it owns. Activating a scene either builds from the first
 * usable surface or frees the mesh left from the previous scene. Path and random-point queries
 * first snap their positions to a polygon through the scene's `nearest`, then ask Detour, and come
 * back empty when either step fails. Counting and drawing walk the mesh's tile slots directly.
 * Tiles rebuilt for obstacles can be kept and later merged into a file chosen by the mesh's build
 * key.
 */
#include "navigation/navigation_world.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include "core/world.h"
#include "log/log.h"
#include "navigation/nav_markers.h"
#include "navigation/nav_scene.h"
#include "navigation/nav_tile_cache.h"
#include "scene/object.h"

namespace engine {

using nav_detail::NavScene;

NavigationWorld::NavigationWorld(World& world) : scene_(std::make_unique<NavScene>(world)) {}

// Defined here because the unique_ptr needs the complete NavScene to destroy it, and the header
// only declares that class.
NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::beginFrame() { update(scene_->world_.time().deltaTime); }

void NavigationWorld::sceneActivated() {
  for (NavMeshSurface* s : scene_->world_.findComponents<NavMeshSurface>()) {
    if (!s->isActiveAndEnabled() || !s->buildOnSceneStart) continue;
    if (!s->checkFields().empty()) continue;  // reported when it woke
    build(s->settings());
    // The first surface that qualifies settles it: later ones are not tried, even if the build
    // returned false.
    return;
  }
  // The mesh walked the scene that has just gone; this one has nothing to walk on.
  if (scene_->hasMesh()) scene_->freeMesh();
}

bool NavigationWorld::build(const NavBuildSettings& settings) { return scene_->build(settings); }
bool NavigationWorld::hasMesh() const { return scene_->hasMesh(); }
double NavigationWorld::lastBuildSeconds() const { return scene_->lastBuildSeconds_; }
size_t NavigationWorld::tilesRebuilt() const { return scene_->tilesRebuilt_; }

void NavigationWorld::keepRebuiltTiles() { scene_->keepRebuilt_ = true; }

std::string NavigationWorld::saveRebuiltTiles(const std::filesystem::path& dir) const {
  using namespace nav_detail;
  if (!scene_->hasMesh()) return "there is no navigation mesh";
  const std::filesystem::path file = cutTilesFile(dir, scene_->buildKey_);
  // What is already on disk is read first, so tiles saved by earlier runs for the same key survive
  // the rewrite. A read error returns before anything is written.
  CutTilesRead read = loadCutTiles(file, scene_->buildKey_);
  if (!read.error.empty()) return read.error;
  for (const CutTile& t : scene_->rebuilt_) {
    // The same tile with different cut cells counts as another entry; only an exact repeat is
    // dropped.
    auto same = [&](const CutTile& o) { return o.tile == t.tile && o.cells == t.cells; };
    if (std::none_of(read.tiles.begin(), read.tiles.end(), same)) read.tiles.push_back(t);
  }
  // In tile order, so a bake gives the same file whatever order its levels ran in.
  std::sort(read.tiles.begin(), read.tiles.end(),
            [](const CutTile& a, const CutTile& b) { return std::tie(a.tile, a.cells) < std::tie(b.tile, b.cells); });
  if (!saveCutTiles(file, scene_->buildKey_, read.tiles)) return fmt::format("{}: cannot be written", file.string());
  return {};
}
void NavigationWorld::update(float dt) { scene_->update(dt); }

size_t NavigationWorld::tileCount() const {
  if (!scene_->mesh_) return 0;
  const dtNavMesh* m = scene_->mesh_;
  size_t n = 0;
  // getMaxTiles gives the number of slots, not of tiles in use; an empty slot has no header.
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
  return n;
}

size_t NavigationWorld::polygonCount() const {
  if (!scene_->mesh_) return 0;
  const dtNavMesh* m = scene_->mesh_;
  size_t n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

std::optional<glm::vec3> NavigationWorld::samplePosition(const glm::vec3& near, float maxDistance) const {
  glm::vec3 out;
  // Written as a negation so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0) || !scene_->nearest(near, glm::vec3(maxDistance), out)) return std::nullopt;
  // The search covers a box, whose corners lie beyond the distance: with a limit of 2, a point 1.5
  // away on both x and z is 2.12 off and is refused.
  if (glm::length(out - near) > maxDistance) return std::nullopt;
  return out;
}

std::vector<glm::vec3> NavigationWorld::findPath(const glm::vec3& from, const glm::vec3& to) const {
  std::vector<glm::vec3> out;
  if (!scene_->query_) return out;
  // Half sizes of the search box: each end may be up to 2 from the mesh sideways and 4 up or down.
  const glm::vec3 extents(2, 4, 2);
  glm::vec3 a, b;
  dtPolyRef ra = 0, rb = 0;
  if (!scene_->nearest(from, extents, a, &ra) || !scene_->nearest(to, extents, b, &rb)) return out;
  dtQueryFilter filter;
  // Limits both polygons and corners. A route through more than 512 polygons is cut short, so its
  // last polygon is not the goal's and the result is empty.
  constexpr int kMax = 512;
  dtPolyRef polys[kMax];
  int npolys = 0;
  if (dtStatusFailed(scene_->query_->findPath(ra, rb, &a.x, &b.x, &filter, polys, &npolys, kMax)) || npolys == 0)
    return out;
  // A partial path (the goal is not reachable) ends elsewhere: that is no path.
  if (polys[npolys - 1] != rb) return out;
  float straight[kMax * 3];
  int n = 0;
  scene_->query_->findStraightPath(&a.x, &b.x, polys, npolys, straight, nullptr, nullptr, &n, kMax);
  for (int i = 0; i < n; ++i) out.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return out;
}

namespace {

// Detour's random points are drawn with this generator.
float frand(void* ctx) { return static_cast<World*>(ctx)->random().value(); }
// Detour's random callback takes no context argument, so the world reaches it through this
// pointer, which must be set before each draw.
World* randomWorld = nullptr;
float frandGlobal() { return frand(randomWorld); }

}  // namespace

std::optional<glm::vec3> NavigationWorld::randomPointAround(const glm::vec3& center, float radius) {
  if (!scene_->query_ || !(radius > 0)) return std::nullopt;
  glm::vec3 start;
  dtPolyRef ref = 0;
  if (!scene_->nearest(center, glm::vec3(2, 4, 2), start, &ref)) return std::nullopt;
  dtQueryFilter filter;
  randomWorld = &scene_->world_;
  // Detour may return points well outside the circle: draw again until one is inside.
  for (int attempt = 0; attempt < 32; ++attempt) {
    dtPolyRef r = 0;
    float pt[3];
    if (dtStatusFailed(scene_->query_->findRandomPointAroundCircle(ref, &start.x, radius, &filter, frandGlobal, &r, pt)))
      return std::nullopt;
    const glm::vec3 p(pt[0], pt[1], pt[2]);
    // Measured from the requested centre and not the snapped start, and on the ground plane only,
    // so a point on a slope may be further away in 3D.
    if (glm::length(glm::vec2(p.x - center.x, p.z - center.z)) <= radius) return p;
  }
  // After 32 misses the caller gets nothing, even though a fitting point may exist.
  return std::nullopt;
}

void NavigationWorld::drawDebug(const DebugLineSink& sink) const {
  const dtNavMesh* m = scene_->mesh_;
  if (!m) return;
  const glm::vec3 inner(0.2f, 0.6f, 1.0f), outer(0.0f, 0.2f, 0.8f);
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (!t || !t->header) continue;
    for (int p = 0; p < t->header->polyCount; ++p) {
      const dtPoly& poly = t->polys[p];
      // Leaves out off-mesh connections, which are links and not surfaces.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      for (int e = 0; e < poly.vertCount; ++e) {
        const float* a = &t->verts[poly.verts[e] * 3];
        // The modulo closes the outline: in a four-sided polygon, edge 3 runs from vertex 3 back
        // to vertex 0.
        const float* b = &t->verts[poly.verts[(e + 1) % poly.vertCount] * 3];
        // Edges between polygons once; the mesh's outline always.
        const bool border = poly.neis[e] == 0;
        // A neighbour is stored as its index plus one. Between polygons 2 and 5, polygon 2 reads 6
        // and draws the edge, while polygon 5 reads 3 and skips it. Links to another tile hold a
        // side and not an index, so they are not compared.
        if (!border && poly.neis[e] - 1 < p && !(poly.neis[e] & DT_EXT_LINK)) continue;
        sink({a[0], a[1] + 0.05f, a[2]}, {b[0], b[1] + 0.05f, b[2]}, border ? outer : inner);
      }
    }
  }
}

}  // namespace engine
