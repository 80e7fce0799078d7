#pragma once
// Where a world point shows on the screen, for HUD pieces that start over something in the
// world (damage numbers over an enemy, coins from a kill).

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/handle.h"

namespace engine {
class Camera;
class World;
}

namespace ironshift {

// The point as fractions of the screen, (0,0) top-left and (1,1) bottom-right, as seen by the
// game's view: the enabled full-screen camera that clears the picture, the one drawn last.
// None when there is no such camera or the point is behind it.
std::optional<glm::vec2> screenFraction(const engine::World& world, const glm::vec3& point);
// The same, only where the point is on the screen.
std::optional<glm::vec2> onScreenFraction(const engine::World& world, const glm::vec3& point);

// onScreenFraction for a HUD piece that asks on every hit: finding the game's view walks the
// whole scene, so it is found once a frame and kept for that frame's later hits.
class GameViewOfFrame {
 public:
  std::optional<glm::vec2> onScreen(const engine::World& world, const glm::vec3& point);

 private:
  std::int64_t frame_ = -1;
  engine::Handle<const engine::Camera> camera_;
};

}  // namespace ironshift
