#pragma once
// An axis-aligned rectangle in screen pixels: origin at the top-left corner, y grows downwards.

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a click on a shared border reaches the one drawn on top.
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  Rect scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
};

}  // namespace engine
