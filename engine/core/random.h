#pragma once
// The game's one seeded random generator.

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }

  // An integer in [min, max); returns min when the range is empty.
  int range(int min, int max);
  // A float in [min, max], both ends included.
  float range(float min, float max);
  // A float in [0, 1].
  float value() { return range(0.0f, 1.0f); }
  // A point inside the unit circle, uniformly spread.
  glm::vec2 insideUnitCircle();

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
