#pragma once
// An obstacle that cuts its shape out of the navigation mesh while it is enabled and active:
// switching it on or off, or moving it, rebuilds the tiles it covers (a few tiles a frame). By
// default it cuts only once it has stood still for `timeToStationary` (after being switched on,
// too), and a moving one frees its place at once; while it is not cut, the crowd steers round
// it like round another agent.

#include <string>

#include <glm/vec3.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class NavMeshObstacle : public Component {
 public:
  enum class Shape { Box = 0, Cylinder = 1 };
  Shape shape = Shape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};       // box
  float radius = 0.5f;        // cylinder
  float height = 2.0f;        // cylinder
  float moveThreshold = 0.1f; // it re-carves after moving this far
  bool carveOnlyStationary = true;
  float timeToStationary = 0.5f;  // seconds standing within moveThreshold before it cuts

  static void reflect(Reflector<NavMeshObstacle>& r);
  std::string checkFields() const;
  // World-space bounds of what it cuts.
  void bounds(glm::vec3& lo, glm::vec3& hi) const;

  void onWake() override;
  void onEnable() override;
  void onDisable() override;

  // --- Navigation bookkeeping. ---
  bool registered = false;
  glm::vec3 carvedLo{0.0f}, carvedHi{0.0f};  // the bounds last cut out
  glm::vec3 carvedAt{0.0f};
  bool carved = false;                       // its shape is cut out of the mesh (or will be)
  glm::vec3 restAt{0.0f};                    // where it has stood since restSeconds began
  float restSeconds = 0;
  int crowdIndex = -1;                       // its stand-in in the crowd while it is not cut
  glm::vec3 crowdAt{0.0f};                   // where the stand-in was put last

 private:
  bool invalid_ = false;
};

}  // namespace engine
