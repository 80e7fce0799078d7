#include "hazards.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "enemies.h"
#include "level_json.h"

namespace levelgen {
namespace {

using nlohmann::ordered_json;

constexpr int kClassicMode = 0;
constexpr int kFreeMode = 3;
// Level 10's enemy ship lies in a harbour basin north of the city (see the ship in levelgen.cpp).
constexpr int kHarbourLevel = 9;
// From level 12 on, goo vents stand in the outskirts and blast every 12 s.
constexpr int kFirstVentLevel = 11;
constexpr double kVentRing = 125;  // beyond the enemy spawns (90), so fights at a spawn stay clear
constexpr double kPi = 3.141592653589793;

ordered_json renderer(const char* shape, ordered_json size, const char* material) {
  return {{"type", "Renderer"}, {"shape", shape}, {"size", std::move(size)},
          {"materials", {fmt::format("materials/{}.json", material)}}};
}

// Deep water around the moored ship: the surface scrolls, and a player who wades, drives or
// falls in drowns (the deadly volume takes all 100 health). Flying over it is safe.
ordered_json harbour() {
  return {{"name", "Harbour"},
          {"position", {0.0, 0.0, 135.0}},
          {"children",
           {{{"name", "Water"},
             {"position", {0.0, 0.03, 0.0}},
             {"components", {renderer("box", {72.0, 0.05, 70.0}, "water"), {{"type", "pani"}, {"scrollSpeed", 0.04}}}}},
            {{"name", "Deep"},
             {"position", {0.0, 0.5, 0.0}},
             {"components",
              {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {72.0, 3.0, 70.0}}},
               {{"type", "ontriggerenter"}}}}}}}};
}

// A vent that swells for 10 s and blasts sticky goo (templates/goo_vent.json): every player
// body part within 30 loses 2 (its animation calls Stickeffect), and a splash as wide as that
// reach shows for 2 s.
ordered_json gooVent(int k, double angle) {
  return {{"template", "templates/goo_vent.json"},
          {"name", fmt::format("GooVent_{}", k + 1)},
          {"position", {cm(kVentRing * std::cos(angle)), 0.0, cm(kVentRing * std::sin(angle))}}};
}

// One vent more every eight levels, up to four, set between the enemy spawn directions.
ordered_json gooVents(int index) {
  ordered_json list = ordered_json::array();
  const int count = std::min(1 + (index - kFirstVentLevel) / 8, 4);
  for (int k = 0; k < count; ++k) {
    const double angle = kPi / 8 + kPi / 4 * (2 * k + index % 2);
    list.push_back(gooVent(k, angle));
  }
  return list;
}

// The ramp's foot stands this far out beyond the tank, on the line from the centre through it:
// the ball leaves the ramp heading for the hull and meets it after a short roll.
constexpr double kBallRun = 16;
// The levels with a wrecking ball: tanks stand in them (one, two, three), the robot has learnt
// them before, and its fights keep inside the tanks' ring.
constexpr int kBallLevels[] = {14, 29, 44};

}  // namespace

ordered_json wreckingBalls(int index, int mode) {
  ordered_json list = ordered_json::array();
  if (mode != kClassicMode || std::find(std::begin(kBallLevels), std::end(kBallLevels), index) == std::end(kBallLevels))
    return list;
  // The template rolls its ball along +z: facing the centre, it runs down its ramp at the tank.
  const double a = firstTankAngle(index);
  list.push_back({{"template", "templates/wrecking_ball.json"},
                  {"name", "WreckingBall_1"},
                  {"position", at(kTankRing + kBallRun, a)},
                  {"rotation", {0.0, inwardYaw(a), 0.0}}});
  return list;
}

ordered_json playerHazards(int index, int mode) {
  ordered_json list = ordered_json::array();
  // Free mode is a roam of the city with nothing to reach: it keeps clear of hazards.
  if (mode == kFreeMode) return list;
  if (index == kHarbourLevel) list.push_back(harbour());
  if (index >= kFirstVentLevel)
    for (auto& vent : gooVents(index)) list.push_back(std::move(vent));
  return list;
}

}  // namespace levelgen
