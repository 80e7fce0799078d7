/*
 * Builds the visible outline of a partly filled image. Straight fills shrink the rectangle from
 * one side, while a radial fill walks around the centre and collects the corners it passes.
 */
#include "ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Where a ray from the centre of `r` at angle `a` (radians, y down) leaves the rectangle.
glm::vec2 edgePoint(const Rect& r, float a) {
  const glm::vec2 c = r.centre();
  const glm::vec2 d(std::cos(a), std::sin(a));
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // The nearer of the vertical and horizontal sides ends the ray. A direction almost parallel to a
  // side skips it, avoiding a division by nearly zero.
  float t = std::numeric_limits<float>::max();
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, hw / std::fabs(d.x));
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, hh / std::fabs(d.y));
  return c + d * t;
}

std::vector<glm::vec2> box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

}  // namespace

std::vector<glm::vec2> fillPolygon(const Rect& r, FillMethod method, float amount, int origin, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  // Tested before the amount, so an unfilled image shows whole even at amount 0.
  if (method == FillMethod::None) return box(x0, y0, x1, y1);
  if (amount <= 0) return {};
  switch (method) {
    case FillMethod::Horizontal:
      return origin == 1 ? box(x1 - r.width * amount, y0, x1, y1) : box(x0, y0, x0 + r.width * amount, y1);
    case FillMethod::Vertical:
      return origin == 1 ? box(x0, y0, x1, y0 + r.height * amount) : box(x0, y1 - r.height * amount, x1, y1);
    case FillMethod::Radial360: {
      constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
      // Screen y grows downwards, so clockwise on screen is increasing angle.
      static constexpr float kStart[4] = {std::numbers::pi_v<float> / 2, 0.0f, -std::numbers::pi_v<float> / 2,
                                          std::numbers::pi_v<float>};
      const float start = kStart[std::clamp(origin, 0, 3)];
      const float dir = clockwise ? 1.0f : -1.0f;
      const float sweep = amount * kTwoPi;
      const glm::vec2 c = r.centre();
      std::vector<std::pair<float, glm::vec2>> corners;
      for (glm::vec2 k : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)}) {
        // Measures how far the sweep turns before reaching this corner, wrapped into one full
        // turn. From the bottom, clockwise, the bottom-left corner of a square is at an eighth of
        // a turn and the top-left at three eighths, so a half fill passes both and ends at the top
        // middle.
        float off = dir * (std::atan2(k.y - c.y, k.x - c.x) - start);
        off = std::fmod(off, kTwoPi);
        if (off < 0) off += kTwoPi;
        // Corners at either end of the sweep are left out, as the edge points already cover them.
        if (off > 1e-5f && off < sweep - 1e-5f) corners.emplace_back(off, k);
      }
      // The fan needs its points in sweep order, not in the order the corners were listed.
      std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      std::vector<glm::vec2> poly{c, edgePoint(r, start)};
      for (const auto& k : corners) poly.push_back(k.second);
      poly.push_back(edgePoint(r, start + dir * sweep));
      return poly;
    }
    case FillMethod::None: break;
  }
  return box(x0, y0, x1, y1);
}

}  // namespace engine
