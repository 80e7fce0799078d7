#include "vehicles_and_flyers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace levelgen {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kMech = 1;

double cm(double v) { return std::round(v * 100.0) / 100.0; }

// One ring of `count` objects of a template at `radius`, turned by the index so no two
// levels look alike, each facing the centre; `fields` are set on its `type` component.
ordered_json ring(const char* templ, const char* name, int count, double radius, double turn, int index,
                  const char* type, ordered_json fields) {
  ordered_json list = ordered_json::array();
  for (int k = 0; k < count; ++k) {
    const double a = 0.53 * index + turn + kTau * k / count;
    ordered_json component = {{"type", type}};
    component.update(fields);
    list.push_back({{"template", fmt::format("templates/{}.json", templ)},
                    {"name", fmt::format("{}_{}", name, k + 1)},
                    {"position", {cm(radius * std::cos(a)), 0.0, cm(radius * std::sin(a))}},
                    {"rotation", {0.0, cm(std::fmod(270.0 - a * 57.29577951308232 + 720.0, 360.0)), 0.0}},
                    {"components", ordered_json::array({component})}});
  }
  return list;
}

// A kind that joins at `first` with one and gains one every `every` levels up to `most`.
int rising(int index, int first, int every, int most) {
  return index < first ? 0 : std::min(1 + (index - first) / every, most);
}

// The robot's missile pods seek only while the level lets them (the first five levels, and
// after a pause), and nothing else of the robot hurts these kinds; the dragon form and the
// mech do. So in the robot's modes each kind is met once, alone, on one of the third to fifth
// levels, where the pods deal with it (a flying dragon comes with the enemy car's death).
constexpr int kFirstPodLevel = 2;

// The mech robot mode's group meets the same ones, and tower guns rising with the index out
// beyond the tanks' ring. Nothing that hunts rises there: the mech turns and aims slowly, its
// automated player hunts none of the vehicles but the enemy cars it walks over, and a hunter
// it leaves be (a jeep or an armed car at its heels, a flying dragon overhead, the one a
// destroyed enemy car sends) wears it down over a level (one jeep cost it 44 health on level
// 30, one flying dragon its life on level 50).
constexpr int kFirstMechTowerLevel = 16;

// Seconds between two shots of a hunting vehicle: they shoot faster as the index rises.
double huntingFireRate(int index, double first) { return cm(std::max(first - 0.8, first - 0.016 * index)); }

}  // namespace

ordered_json enemyCars(int index, int /*mode*/) {
  return ring("enemy_car", "EnemyCar", index == kFirstPodLevel + 2 ? 1 : 0, 96.0, 2.9, index, "EnemyCarAI",
              {{"EnemyMissileFireRate", huntingFireRate(index, 3.0)}});
}

ordered_json enemyJeeps(int index, int /*mode*/) {
  // On its first level it pays no more than half the target with what stands there already.
  return ring("enemy_jeep", "EnemyJeep", index == kFirstPodLevel ? 1 : 0, 100.0, 0.9, index, "CarDamageNew",
              {{"health", 60 + 2 * index}, {"destroyPoints", 150}});
}

ordered_json armedCars(int index, int /*mode*/) {
  return ring("armed_car", "ArmedCar", index == kFirstPodLevel + 2 ? 1 : 0, 100.0, 2.2, index,
              "MuscleCarHealthFunctionality", {{"EnemyHealth", 120 + 3 * index}});
}

ordered_json towerGuns(int index, int mode) {
  // Its one tower stands out of reach of the start (its gun reaches 50), among the buildings:
  // the robot's pods take it on as the robot comes near.
  if (index == kFirstPodLevel + 1)
    return ring("tower_gun", "TowerGun", 1, 56.0, 1.3, index, "MuscleCarHealthFunctionality", {{"EnemyHealth", 300}});
  // The mech's, beyond the tanks: they reach only a mech that goes out to the edge of the city.
  return ring("tower_gun", "TowerGun", mode == kMech ? rising(index, kFirstMechTowerLevel, 16, 2) : 0, 112.0, 0.2,
              index, "MuscleCarHealthFunctionality", {{"EnemyHealth", 300 + 5 * index}});
}

ordered_json trafficSpawner(int index) {
  ordered_json list = ordered_json::array();
  // Pooled cars join the placed traffic on the ring road's lanes from the thirteenth level on,
  // one more every twelve levels; a wrecked one comes back elsewhere 6 s later.
  const int count = rising(index, 12, 12, 3);
  if (count == 0) return list;
  list.push_back({{"name", "TrafficSpawner"},
                  {"components",
                   {{{"type", "TrafficSpawner"},
                     {"cars", {"templates/traffic_car_pooled.json", "templates/traffic_van_pooled.json"}},
                     {"lanes", {"../LaneOuter:TrafficLane", "../LaneInner:TrafficLane"}},
                     {"count", count},
                     {"respawnDelay", 6.0}}}}});
  return list;
}

ordered_json vehiclesAndFlyers(int index, int mode) {
  ordered_json all = ordered_json::array();
  for (ordered_json kind : {enemyCars(index, mode), enemyJeeps(index, mode), armedCars(index, mode),
                            towerGuns(index, mode)})
    for (auto& o : kind) all.push_back(std::move(o));
  return all;
}

}  // namespace levelgen
