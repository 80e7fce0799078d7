/*
 * Lays out the street life of one level as a flat list of objects, with counts and angles computed
 * from the level index alone, so the same index gives the same streets on every run. streets()
 * starts the list with the road and passes it through the add functions, each appending its own
 * kind or nothing on levels too early for it. Objects find each other by relative paths such as
 * "../LaneInner", so lanes, cars, paths and civilians must stay siblings under the level object,
 * and their names must match those paths.
 */
#include "streets.h"

#include <algorithm>
#include <utility>

namespace levelgen {

namespace {

// Traffic runs on a ring road outside the buildings (radius 74 clockwise, 79 the other way);
// parked cars stand at its inner kerb (70) between the buildings (at 17.2 degrees + 45 k),
// poles on its outer kerb (83), crates and barrels behind the buildings (66); civilians walk
// small loops in the open square (around radius 28); from the fourth level a zombie spawner
// there pauses less as the index rises.
constexpr int kLaneCorners = 16;
// Midway between the two lanes, 74 and 79.
constexpr double kRoadRadius = 76.5;
constexpr double kBuildingTurn = 0.3;  // the first building's angle, radians

// Points are numbered in driving order for both directions: P1 lies at +22.5 degrees on an
// anticlockwise lane and at -22.5 on a clockwise one. A car can therefore count its points upwards
// in either lane.
ordered_json lane(const std::string& name, double radius, bool clockwise) {
  ordered_json points = ordered_json::array();
  for (int k = 0; k < kLaneCorners; ++k) {
    const int step = clockwise ? -k : k;
    points.push_back({{"name", fmt::format("P{}", k)}, {"position", at(radius, kTau * step / kLaneCorners)}});
  }
  return {{"name", name}, {"components", {{{"type", "TrafficLane"}}}}, {"children", points}};
}

// The asphalt under the lanes: flat segments, drawn only (the ground carries everything).
ordered_json road() {
  ordered_json segments = ordered_json::array();
  // A sixteenth of the circle at radius 82.5, plus 1: 32.4 + 1 = 33.4.
  const double length = kTau * (kRoadRadius + 6.0) / kLaneCorners + 1.0;
  for (int k = 0; k < kLaneCorners; ++k) {
    // The half step centres each segment between two lane corners, the first at 11.25 degrees.
    const double a = kTau * (k + 0.5) / kLaneCorners;
    segments.push_back({{"name", fmt::format("Segment_{}", k + 1)},
                        {"position", at(kRoadRadius, a, 0.02)},
                        {"rotation", {0.0, tangentYaw(a, false), 0.0}},
                        {"components",
                         {{{"type", "Renderer"}, {"shape", "box"}, {"size", {11.0, 0.04, cm(length)}},
                           {"materials", {"materials/dark_metal.json"}}}}}});
  }
  return {{"name", "RingRoad"}, {"components", {{{"type", "CombineChildren"}}}}, {"children", segments}};
}

// Integer division makes the counts rise in steps: two cars from index 1, three from index 8, and
// the cap of six from index 32.
int trafficCars(int index) { return index < 1 ? 0 : std::min(2 + index / 8, 6); }
int parkedCars(int index) { return index < 2 ? 0 : std::min(1 + index / 6, 6); }
int civilians(int index) { return index < 1 ? 0 : std::min(1 + index / 10, 4); }
int poles(int index) { return index < 1 ? 0 : std::min(4 + index / 10, 8); }
// Crates and barrels vary from level to level instead of growing: index 5 has 2 + 2 = 4 crates and
// 1 + 1 = 2 barrels, index 6 has two and three.
int crates(int index) { return 2 + index % 3; }
int barrels(int index) { return index < 1 ? 0 : 1 + index % 4; }

// With no cars the lanes are left out too, as only the drivers refer to them.
void addTraffic(ordered_json& list, int index) {
  const int cars = trafficCars(index);
  if (cars == 0) return;
  list.push_back(lane("LaneOuter", 79.0, false));
  list.push_back(lane("LaneInner", 74.0, true));
  for (int k = 0; k < cars; ++k) {
    const bool inner = k % 2 == 1;
    // Spread along the ring, starting just past a corner so each heads for the next one.
    const int corner = (k * kLaneCorners) / cars;
    // The sign must agree with lane(): an inner car at corner 8 stands at -180 degrees, exactly
    // where LaneInner has its P8, and so heads for P9.
    const int step = inner ? -corner : corner;
    const double a = kTau * step / kLaneCorners;
    const int next = (corner + 1) % kLaneCorners;
    // Every third car is a van. The cruise speed gains 0.1 per level from 7 and stops rising at
    // 12, reached at index 50.
    ordered_json car = {{"template", k % 3 == 2 ? "templates/traffic_van.json" : "templates/traffic_car.json"},
                        {"name", fmt::format("Traffic_{}", k + 1)},
                        {"position", at(inner ? 74.0 : 79.0, a)},
                        {"rotation", {0.0, tangentYaw(a, inner), 0.0}},
                        {"components",
                         {{{"type", "TrafficDriver"},
                           {"lane", inner ? "../LaneInner:TrafficLane" : "../LaneOuter:TrafficLane"},
                           {"point", next},
                           {"cruiseSpeed", std::min(12.0, 7.0 + 0.1 * index)}}}}};
    // The second level points out the traffic to hunt: an arrow over the first car.
    if (index == 1 && k == 0)
      car["children"] = {{{"name", "TargetArrow"},
                          {"active", false},
                          {"position", {0.0, 4.5, 0.0}},
                          {"rotation", {180.0, 0.0, 0.0}},
                          {"components",
                           {{{"type", "Renderer"}, {"shape", "cone"}, {"size", {1.2, 2.0, 1.2}},
                             {"materials", {"materials/yellow.json"}}}}}}};
    list.push_back(std::move(car));
  }
  // The path relies on the first car being named Traffic_1 and on its TargetArrow child, which is
  // added under this same index.
  if (index == 1)
    list.push_back({{"name", "TrafficHint"},
                    {"components", {{{"type", "TrafficTargetIndicator"}, {"TargetIndicator", "../Traffic_1/TargetArrow"}}}}});
}

void addKerbside(ordered_json& list, int index) {
  for (int k = 0; k < parkedCars(index); ++k) {
    // Steps of three through eight slots spread the cars and never reuse a slot, since 3 and 8
    // share no factor: six cars take slots 0, 3, 6, 1, 4 and 7. The last term shifts them all a
    // little on each level.
    const double a = kBuildingTurn + kTau * (k * 3 % 8) / 8.0 + 0.05 * index;
    list.push_back({{"template", "templates/parked_car.json"},
                    {"name", fmt::format("ParkedCar_{}", k + 1)},
                    {"position", at(70.0, a)},
                    {"rotation", {0.0, tangentYaw(a, false), 0.0}}});
  }
  for (int k = 0; k < poles(index); ++k) {
    const double a = 0.2 + kTau * k / poles(index) + 0.11 * index;
    list.push_back({{"template", "templates/street_pole.json"}, {"name", fmt::format("StreetPole_{}", k + 1)}, {"position", at(83.0, a)}});
  }
  // Behind the buildings, where nobody fights: a stack of crates here, barrels there.
  for (int k = 0; k < crates(index); ++k) {
    // Steps of five keep the slots distinct, and the index moves the whole pattern on by one: four
    // crates at index 2 take slots 2, 7, 4 and 1.
    const double a = kBuildingTurn + kTau * ((k * 5 + index) % 8) / 8.0 + (k % 2 ? 0.04 : -0.04);
    list.push_back({{"template", "templates/crate.json"},
                    {"name", fmt::format("Crate_{}", k + 1)},
                    {"position", at(66.5, a)},
                    {"rotation", {0.0, cm(std::fmod(37.0 * (k + index), 90.0)), 0.0}}});
  }
  for (int k = 0; k < barrels(index); ++k) {
    // The 4 starts the barrels half a turn away from the slot of the first crate.
    const double a = kBuildingTurn + kTau * ((k * 3 + index + 4) % 8) / 8.0 + 0.03 * (k % 3);
    list.push_back({{"template", "templates/barrel.json"}, {"name", fmt::format("Barrel_{}", k + 1)}, {"position", at(66.0, a)}});
  }
}

void addCivilians(ordered_json& list, int index) {
  const int count = civilians(index);
  for (int k = 0; k < count; ++k) {
    const double a = 0.9 + kTau * k / count + 0.21 * index;
    const double r = 28.0;
    ordered_json path = ordered_json::array();
    // A square of side 6 around its centre, walked round.
    for (int p = 0; p < 4; ++p) {
      // The corners run inner, outer, outer, inner at radii 25 and 31, so the walk goes round the
      // square without cutting across it. The 0.11 radians either side give 2 * 0.11 * 28, about
      // 6, for the other sides.
      path.push_back({{"name", fmt::format("W{}", p)},
                      {"tag", "waypoint"},
                      {"position", at(p == 0 || p == 3 ? r - 3.0 : r + 3.0, a + (p < 2 ? -0.11 : 0.11))},
                      {"components",
                       {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1.6, 3.0, 1.6}}, {"center", {0.0, 1.5, 0.0}}},
                        {{"type", "Renderer"}, {"shape", "cylinder"}, {"size", {1.0, 0.1, 1.0}}, {"materials", {"materials/yellow.json"}}},
                        {{"type", "Waypoint"}}}}});
    }
    // Used for the object and for the civilian's path to it, so the two cannot drift apart. The
    // civilian is placed on W0, which is why its startingPoint is 1.
    const std::string pathName = fmt::format("CivilianPath_{}", k + 1);
    list.push_back({{"name", pathName}, {"children", path}});
    list.push_back({{"template", "templates/civilian.json"},
                    {"name", fmt::format("Civilian_{}", k + 1)},
                    {"position", at(r - 3.0, a - 0.11)},
                    {"components", {{{"type", "CiviliansAI"}, {"path", "../" + pathName}, {"startingPoint", 1}}}}});
  }
}

void addZombies(ordered_json& list, int index) {
  if (index < 3) return;
  // The shortest wait falls from 11.7 at index 3 to its floor of 6 at index 60. The longest is
  // derived from it, so it stays 1.8 times as long.
  const double least = std::max(6.0, 12.0 - 0.1 * index);
  list.push_back({{"template", "templates/zombie_spawner.json"},
                  {"name", "ZombieSpawner"},
                  {"position", at(30.0, 2.6 + 0.37 * index)},
                  {"components",
                   {{{"type", "Zombie_Respawn"}, {"StartWait", 8}, {"LeastWait", cm(least)}, {"MostWait", cm(least * 1.8)}}}}});
}

}  // namespace

// Index 0 gets just the road and two crates, as the other counts are still zero there.
ordered_json streets(int index) {
  ordered_json list = ordered_json::array();
  list.push_back(road());
  addTraffic(list, index);
  addKerbside(list, index);
  addCivilians(list, index);
  addZombies(list, index);
  return list;
}

}  // namespace levelgen
