#pragma once
// A world of the bodies a game like ours steps: upright capsule characters walking, raycast
// cars driving round, small fast projectiles with continuous collision fired and recycled, and
// sphere triggers counting what comes and goes, on an endless plane. It is built twice from one
// layout, through the engine and with Bullet alone (as a game without the engine would drive
// it), so the two steps compare like with like.

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace mixed {

// What the world holds and how each thing is driven, shared by both builds.
struct Layout {
  struct Walker {
    glm::vec3 at;
    float phase;
  };
  struct Car {
    glm::vec3 at;
    float phase;
  };
  struct Shot {
    glm::vec3 muzzle, velocity;
    int firstStep;  // the step of its first firing; it fires again every kShotLife steps
  };
  std::vector<Walker> walkers;
  std::vector<Car> cars;
  std::vector<Shot> shots;
  std::vector<glm::vec3> zones;

  // `bodies` things in all: 40 % walkers, 10 % cars, 40 % shots, 10 % triggers.
  static Layout make(int bodies);
};

inline constexpr float kStep = 0.02f;
inline constexpr int kShotLife = 60;
inline constexpr float kWalkerRadius = 0.4f, kWalkerHeight = 1.8f, kWalkerMass = 80;
inline constexpr float kShotRadius = 0.05f, kShotMass = 0.05f;
inline constexpr float kZoneRadius = 5;
inline constexpr float kCarMass = 800, kCarEngineForce = 2000, kCarSteerDegrees = 30, kWheelRadius = 0.4f;
inline constexpr float kSuspensionRest = 0.3f, kSuspensionStiffness = 30, kDampingCompression = 2.3f,
                       kDampingRelaxation = 4.4f, kFrictionSlip = 2, kRollInfluence = 0.1f;
inline const glm::vec3 kCarSize{1.8f, 0.6f, 4};
inline const glm::vec3 kWheelAt[4] = {{-0.9f, -0.4f, 1.4f}, {0.9f, -0.4f, 1.4f}, {-0.9f, -0.4f, -1.4f}, {0.9f, -0.4f, -1.4f}};

// The drivers' rules, step by step.
glm::vec3 walkVelocity(const Layout::Walker& w, long step);
float carThrottle();
float carSteering(const Layout::Car& c, long step);
bool firesAt(const Layout::Shot& s, long step);

// Trigger events seen so far (enters and exits of every zone).
struct Events {
  long enters = 0, exits = 0;
};

class EngineWorld {
 public:
  explicit EngineWorld(const Layout& layout);
  ~EngineWorld();
  void step();  // one frame of one physics step
  Events events() const;

 private:
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<Events> events_;
};

class RawWorld {
 public:
  explicit RawWorld(const Layout& layout);
  ~RawWorld();
  void step();
  Events events() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace mixed
