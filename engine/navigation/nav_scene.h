#pragma once
// Internal to navigation: the Detour mesh, its query object and crowd, the Recast tile build,
// and the records tying agents and obstacles to them. Only navigation .cpp files include it.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "navigation/nav_build_settings.h"
#include "navigation/nav_carve.h"
#include "navigation/nav_geometry.h"
#include "navigation/nav_tile_data.h"
#include "navigation/nav_tile_memo.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct rcCompactHeightfield;

namespace engine {
class World;
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace engine

namespace engine::nav_detail {

// Polygon flags: every walkable polygon carries kWalk (Detour's filter drops flag 0).
constexpr unsigned short kWalk = 1;

// A tile's heightfield rasterised and eroded, before any cut: a later build of the same tile
// starts from it and skips the work on the triangles.
using TileBase = std::shared_ptr<rcCompactHeightfield>;
TileBase makeTileBase(rcCompactHeightfield* chf);

struct AgentSlot {
  NavMeshAgent* agent = nullptr;
  int crowdIndex = -1;       // -1: not on the mesh
  glm::vec3 written{0.0f};   // the object position the crowd last wrote
  glm::vec3 put{0.0f};       // the position it asked for then (written may round it)
  bool targetActive = false; // the crowd is steering it to the destination
  bool stoppedApplied = false;
  bool avoiding = false;     // the crowd plans its velocity round the others
  float speed = -1, acceleration = -1, radius = -1, height = -1;
  size_t index = 0;
};

class NavScene {
 public:
  explicit NavScene(World& world);
  ~NavScene();

  bool build(const NavBuildSettings& settings);
  bool hasMesh() const { return mesh_ != nullptr; }
  void update(float dt);
  void addAgent(NavMeshAgent& a);
  void removeAgent(NavMeshAgent& a);
  void addObstacle(NavMeshObstacle& o);
  void removeObstacle(NavMeshObstacle& o);
  // Asks the crowd to steer an agent to `target`; false when impossible. `reached`: the point
  // of the mesh it will walk to.
  bool requestTarget(AgentSlot& s, const glm::vec3& target, glm::vec3* reached = nullptr);
  void clearTarget(AgentSlot& s);
  bool placeAgent(AgentSlot& s, const glm::vec3& position);
  float remainingDistance(const AgentSlot& s) const;
  glm::vec3 agentVelocity(const AgentSlot& s) const;
  bool agentOnMesh(const AgentSlot& s) const;
  // The nearest polygon point within half-extents; false when none.
  bool nearest(const glm::vec3& p, const glm::vec3& extents, glm::vec3& out, unsigned int* ref = nullptr) const;

  World& world_;
  NavBuildSettings settings_;
  NavGeometry geometry_;
  std::vector<std::vector<int>> tileTris_;  // triangles reaching each tile (tz * tilesX_ + tx)
  int tilesX_ = 0, tilesZ_ = 0;
  float tileWorld_ = 0;                     // tile edge in metres
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::vector<std::unique_ptr<AgentSlot>> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  // Tiles whose obstacles changed, oldest first; each update rebuilds a few of them.
  std::vector<std::pair<int, int>> dirtyTiles_;
  std::vector<char> tileDirty_;  // tz * tilesX_ + tx: already in dirtyTiles_
  std::vector<std::vector<std::int64_t>> tileCells_;  // the cells each tile has cut now
  TileMemo memo_;
  size_t tilesRebuilt_ = 0;  // Recast runs for obstacles since the mesh was built
  std::uint64_t buildKey_ = 0;  // of the whole mesh as built
  // What Recast built for obstacles, kept only when asked (to bake them with the content).
  bool keepRebuilt_ = false;
  std::vector<CutTile> rebuilt_;
  std::vector<std::pair<size_t, TileBase>> bases_;  // of the tiles rebuilt last, the latest at the back
  double lastBuildSeconds_ = 0;

  // --- Helpers. ---
  std::vector<Carve> carvesFor(int tx, int tz) const;
  Carve carveOf(const NavMeshObstacle& o) const;
  // Queues the tiles whose own cells (not just their border) a cut reaches, for rebuilding.
  void markTilesIn(const Carve& c);
  // Puts back the queued tiles, oldest first, running Recast on at most `budget` of them: a
  // tile whose cuts cover the cells they cover now stays as it is, and one whose cuts match
  // a set it was built with before gets that build back.
  void rebuildDirtyTiles(size_t budget);
  // The whole mesh's tiles: baked with the content or kept beside the saved data when either
  // holds this very build, otherwise built (and kept beside the saved data).
  void buildAllTiles(const std::vector<std::pair<int, int>>& tiles);
  // Hands built tiles to Detour, replacing the ones at their places.
  void addTiles(std::vector<TileData>& built);
  void refreshObstacles(float dt);
  void carve(NavMeshObstacle& o);
  void uncarve(NavMeshObstacle& o);
  // An obstacle that is not cut has a stand-in in the crowd, so agents steer round it.
  void standIn(NavMeshObstacle& o, float dt);
  void dropStandIn(NavMeshObstacle& o);
  void syncAgent(AgentSlot& s);
  // Only an agent on its way to a destination plans its velocity round the others.
  void setAvoiding(AgentSlot& s);
  void writeBack(AgentSlot& s, float dt);
  void dropFromCrowd(AgentSlot& s);
  void freeMesh();
  // The tiles baked with the content for obstacles' cuts, handed to the memo.
  void loadBakedCuts();
};

// Builds one tile with Recast (thread-safe: touches only its arguments). With `base`, it
// starts from the base when there is one, and keeps one when there is none.
TileData buildTile(const NavBuildSettings& s, const NavGeometry& g, const std::vector<int>& tris, int tx, int tz,
                   const std::vector<Carve>& carves, TileBase* base = nullptr);

// Builds many tiles on all cores; `bases`, if given, go with `which` as in buildTile.
std::vector<TileData> buildTiles(const NavBuildSettings& s, const NavGeometry& g,
                                 const std::vector<std::vector<int>>& tileTris, int tilesX,
                                 const std::vector<std::pair<int, int>>& which,
                                 const std::vector<std::vector<Carve>>& carves, std::vector<TileBase>* bases = nullptr);

}  // namespace engine::nav_detail
