#include "core/random.h"

#include <cmath>
#include <numbers>

namespace engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  // uniform_real_distribution excludes its upper end; stepping max up one ulp includes it.
  std::uniform_real_distribution<float> d(min, std::nextafter(max, HUGE_VALF));
  float v = d(gen_);
  return v > max ? max : v;
}

glm::vec2 Random::insideUnitCircle() {
  float r = std::sqrt(range(0.0f, 1.0f));
  float a = range(0.0f, 2.0f * std::numbers::pi_v<float>);
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine
