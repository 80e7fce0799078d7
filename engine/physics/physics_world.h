#pragma once
// The physics concern's subsystem: one Bullet world per game world. It steps at the frame's
// fixed rate, keeps bodies and transforms in step, delivers contact callbacks and answers
// queries.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/subsystem.h"
#include "physics/debug_lines.h"

namespace engine {

class World;
class Object;
class Collider;
class RigidBody;
namespace physics_detail {
class BulletScene;
}

// Whether a query counts trigger colliders.
enum class QueryTriggers { Collide, Ignore };
// Every layer, for a query's layer mask (bit n stands for layer n).
constexpr int kAllLayers = -1;

struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the body the collider moves with, if any
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
};

class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void physicsStep(float step) override;

  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);

  // The nearest collider along the ray within `maxDistance`; false when nothing is hit.
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider touching or inside the sphere, triggers included unless asked not to.
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);

  // Emits every collider's wireframe (and contact points) as line segments.
  void drawDebug(const DebugLineSink& sink);

  // Counts, for tools and tests.
  size_t collisionObjectCount() const;

  physics_detail::BulletScene& scene() { return *scene_; }

 private:
  friend class physics_detail::BulletScene;
  World& world_;
  std::unique_ptr<physics_detail::BulletScene> scene_;
};

// The world's physics, or null (with one error line) when physics was not installed.
PhysicsWorld* physicsOf(World& world);

}  // namespace engine
