#pragma once
// A walking form that means to walk but has not moved for a while is caught on something (a
// parked car, a fallen pole, a building's corner): it backs away, turning, and tries again.

#include <glm/vec3.hpp>

namespace ironshift::pilot {

class Unstick {
 public:
  float stuckAfter = 2.5f;   // seconds without moving `moveAtLeast` while walking
  float moveAtLeast = 1.5f;  // metres
  float backFor = 1.2f;      // seconds it backs away

  // Called every frame with whether the brain walks the form on; true while it is to back
  // away instead.
  bool backing(double now, const glm::vec3& here, bool walking);
  // Which way to turn while backing (-1 or 1); it changes side each time.
  float turn() const { return turn_; }

 private:
  glm::vec3 mark_{0.0f};
  double markTime_ = -1;
  double backUntil_ = 0;
  float turn_ = -1;
};

}  // namespace ironshift::pilot
