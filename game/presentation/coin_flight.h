#pragma once
// Coins that fly from a kill to the points counter: `coins` copies of `coin` (an inactive
// text or image on a panel that fills the HUD) leave the kill's screen point one after
// another, swing out and land on the first active object of `targets` (the counters of each
// mode) over `duration` seconds of game time, then go.
//
// The scatter of the coins uses its own random numbers, never the game's.

#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/handle.h"
#include "presentation/screen_point.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/rect_transform.h"

namespace ironshift {

class CoinFlight : public engine::Component {
 public:
  engine::Handle<engine::Object> coin;
  std::vector<engine::Handle<engine::Object>> targets;
  int coins = 6;
  float duration = 0.7f;
  float stagger = 0.05f;  // seconds between two coins leaving

  // Sends the coins from the world point `at`; nothing when it is off the game's view or no
  // counter is showing.
  void Launch(const glm::vec3& at);
  int flying() const { return static_cast<int>(flights_.size()); }

  void onFrame() override;

  static void reflect(engine::Reflector<CoinFlight>& r) {
    r.field("coin", &CoinFlight::coin)
        .field("targets", &CoinFlight::targets)
        .field("coins", &CoinFlight::coins)
        .field("duration", &CoinFlight::duration)
        .field("stagger", &CoinFlight::stagger);
    r.op("flying", &CoinFlight::flying);
  }

 private:
  struct Flight {
    engine::Handle<engine::RectTransform> rect;
    glm::vec2 from, bend;  // screen fractions: the start and the curve's pull
    float age = 0;         // negative until it leaves
  };
  // Where the counter shows now, as a screen fraction.
  bool targetPoint(glm::vec2& out) const;

  std::vector<Flight> flights_;
  std::minstd_rand rng_{4242};
  GameViewOfFrame view_;
};

}  // namespace ironshift
