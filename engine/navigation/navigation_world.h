#pragma once
// The navigation concern's subsystem: the level's navigation mesh (built with Recast from the
// static geometry, in tiles), queries on it, and the crowd (Detour) that moves the agents.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/subsystem.h"
#include "navigation/nav_build_settings.h"
#include "physics/debug_lines.h"

namespace engine {

class World;
class NavMeshAgent;
class NavMeshObstacle;
namespace nav_detail {
class NavScene;
}

class NavigationWorld : public Subsystem {
 public:
  explicit NavigationWorld(World& world);
  ~NavigationWorld() override;

  // The crowd moves agents at the start of every frame, by the frame's game time.
  void beginFrame() override;
  // Builds the mesh when the new scene has an enabled NavMeshSurface that asks for it.
  void sceneActivated() override;

  // Builds the mesh now from the static geometry; false (with one error line) when there is
  // nothing to walk on. Agents on the old mesh move to the new one.
  bool build(const NavBuildSettings& settings = {});
  bool hasMesh() const;
  double lastBuildSeconds() const;
  size_t tileCount() const;
  size_t polygonCount() const;
  // Tiles Recast has built again for obstacles since the mesh was built.
  size_t tilesRebuilt() const;

  // From now on keeps every tile Recast builds for obstacles, for saveRebuiltTiles.
  void keepRebuiltTiles();
  // Adds the kept tiles to the cut tiles in `dir` that go with this mesh (written whole or not
  // at all), so a start whose obstacles cut the same cells finds them built. "" or an error.
  std::string saveRebuiltTiles(const std::filesystem::path& dir) const;

  // The nearest point of the mesh within `maxDistance`, if any.
  std::optional<glm::vec3> samplePosition(const glm::vec3& near, float maxDistance) const;
  // The corners of the shortest path, start and end included; empty when there is none.
  std::vector<glm::vec3> findPath(const glm::vec3& from, const glm::vec3& to) const;
  // A random point of the mesh within `radius` of `center` (on the mesh around it).
  std::optional<glm::vec3> randomPointAround(const glm::vec3& center, float radius);

  // One crowd step by `dt` seconds: obstacles carve, agents move and their objects follow.
  void update(float dt);
  // Emits the edges of every polygon of the mesh.
  void drawDebug(const DebugLineSink& sink) const;

  nav_detail::NavScene& scene() { return *scene_; }

 private:
  std::unique_ptr<nav_detail::NavScene> scene_;
};

}  // namespace engine
