#pragma once
// A world with physics and navigation, a level of static boxes, and agents.

#include <gtest/gtest.h>

#include <string>

#include "core/world.h"
#include "log/log.h"
#include "navigation/install.h"
#include "navigation/nav_markers.h"
#include "navigation/nav_mesh_agent.h"
#include "navigation/nav_mesh_obstacle.h"
#include "navigation/navigation_world.h"
#include "physics/install.h"
#include "physics/shape_colliders.h"
#include "scene/object.h"

namespace engine::test {

// An obstacle: its centre at `at`, full extents `size`.
inline Object& placeNavObstacle(World& world, const std::string& name, const glm::vec3& at, const glm::vec3& size,
                                bool onlyStationary = true) {
  Object& o = world.createObject(name);
  o.setActive(false);
  o.transform().setPosition(at);
  auto& ob = o.addComponent<NavMeshObstacle>();
  ob.size = size;
  ob.carveOnlyStationary = onlyStationary;
  o.setActive(true);
  return o;
}
inline bool navWalkable(const NavigationWorld& nav, const glm::vec3& p) {
  return nav.samplePosition(p, 0.3f).has_value();
}

struct NavTest : ::testing::Test {
  World world{WorldOptions{}};
  NavigationWorld* nav = nullptr;

  NavTest() {
    installPhysics(world);
    installNavigation(world);
    nav = world.system<NavigationWorld>();
  }

  // A static box: its centre at `at`, full extents `size`.
  Object& block(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    Object& o = world.createObject(name);
    o.setActive(false);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    o.setActive(true);
    return o;
  }
  // A 40 × 40 m floor whose top is at y = 0.
  Object& floor() { return block("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

  NavMeshAgent& agent(const std::string& name, const glm::vec3& at, float speed = 3.5f) {
    Object& o = world.createObject(name);
    o.setActive(false);
    o.transform().setPosition(at);
    auto& a = o.addComponent<NavMeshAgent>();
    a.speed = speed;
    o.setActive(true);
    return a;
  }
  Object& obstacle(const std::string& name, const glm::vec3& at, const glm::vec3& size, bool onlyStationary = true) {
    return placeNavObstacle(world, name, at, size, onlyStationary);
  }
  bool walkable(const glm::vec3& p) const { return navWalkable(*nav, p); }
  NavBuildSettings small() {
    NavBuildSettings s;
    s.tileSize = 16;  // several tiles even on a small level
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
  }
};

}  // namespace engine::test
