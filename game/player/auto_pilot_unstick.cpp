/*
 * Marks a place and time while the form walks, and after 2.5 seconds spent within 1.5 metres of it
 * answers true for 1.2 seconds.
 */
#include "player/auto_pilot_unstick.h"

#include <glm/geometric.hpp>

namespace ironshift::pilot {

bool Unstick::backing(double now, const glm::vec3& here, bool walking) {
  if (now < backUntil_) return true;
  if (!walking || markTime_ < 0 || glm::distance(here, mark_) > moveAtLeast) {
    mark_ = here;
    markTime_ = walking ? now : -1;
    return false;
  }
  if (now - markTime_ < stuckAfter) return false;
  backUntil_ = now + backFor;
  turn_ = -turn_;
  markTime_ = -1;
  return true;
}

}  // namespace ironshift::pilot
