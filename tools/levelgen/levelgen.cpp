// Writes the level set of the game scene: the "Levels" parent with one level object per
// index, each with its LevelStats (time limit, points target and objective rising with the
// index), its own pickups and, from the third level on, standing enemies that grow in number
// and bite with the index. The output is committed as content/templates/level_set.json;
// run this again after changing the rules below:
//
//   cmake --build build/<dir> --target levelgen && build/<dir>/bin/levelgen content/templates/level_set.json

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "hazards.h"
#include "vehicles_and_flyers.h"

namespace {

using nlohmann::ordered_json;

constexpr int kLevelCount = 50;
// Every mode plays the same level objects; free mode starts the first of them.
constexpr int kClassicMode = 0;
constexpr int kPointsPerRobot = 500;

// Every level pays one enemy robot more than the one before.
int pointsToWin(int index) { return kPointsPerRobot * (index + 1); }
// Two minutes for the first level, ten seconds more for every level after it.
double timeLimit(int index) { return 120.0 + 10.0 * index; }

std::string clock(double seconds) {
  const int s = static_cast<int>(seconds);
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

// The first five levels teach through the objective box; later ones state the target.
std::string objective(int index) {
  const int points = pointsToWin(index);
  switch (index) {
    case 0:
      return fmt::format("Welcome, pilot. Follow the arrow through the three checkpoints; enemy robots are on "
                         "their way. Destroy one to earn {} points. Close this box when you are ready.", points);
    case 1:
      return fmt::format("Every enemy robot you destroy pays 500 points and 500 golds, and another one "
                         "comes after it. Reach {} points.", points);
    case 2:
      return fmt::format("Watch the clock: for the last 30 seconds it warns you. Reach {} points in {}.",
                         points, clock(timeLimit(index)));
    case 3:
      return fmt::format("Green packs store health: press the health button to spend one for 25 health. "
                         "The car transformation is yours from now on. Reach {} points.", points);
    case 4:
      return fmt::format("Gift boxes pay 50 golds. From the next level on the enemies come without warning. "
                         "Reach {} points.", points);
    default:
      return fmt::format("Destroy enemy robots worth {} points in {}.", points, clock(timeLimit(index)));
  }
}

// Rounded to centimetres so the file reads well.
double cm(double v) { return std::round(v * 100.0) / 100.0; }

constexpr const char* kFreeModeText =
    "FREE MODE: no target to reach. Roam the city, destroy every enemy you find and collect golds.";

// Pickups sit on a ring around the player's spawn area; each level turns the ring a little,
// and later levels carry more of them.
ordered_json pickups(int index) {
  ordered_json list = ordered_json::array();
  const int health = 1 + index % 3;
  const int gifts = 1 + index / 10;
  auto place = [&](const char* tmpl, const std::string& name, int k, int count, double radius, double height) {
    const double a = 0.37 * index + 6.283185307179586 * k / count;
    list.push_back({{"template", tmpl},
                    {"name", name},
                    {"position", {cm(radius * std::cos(a)), height, cm(radius * std::sin(a))}}});
  };
  for (int k = 0; k < health; ++k)
    place("templates/pickup_health.json", fmt::format("HealthPickup_{}", k + 1), k, health, 14.0, 1.0);
  for (int k = 0; k < gifts; ++k)
    place("templates/pickup_gift.json", fmt::format("GiftBox_{}", k + 1), k, gifts, 22.0, 0.6);
  return list;
}

// What stands in a level besides the waves. The first two levels leave the player to the
// objective box and the first wave robot.
struct Standing {
  int robots = 0;
  int gunners = 0;
  int turrets = 0;
  int tanks = 0;   // from the fifth level, beyond the spawn ring
  int droids = 0;  // from the seventh, coming for the player from outside
};

Standing standing(int index) {
  if (index < 2) return {};
  return {std::min(1 + index / 10, 5), std::min(1 + index / 5, 8), index < 6 ? 0 : std::min(1 + (index - 6) / 8, 5),
          index < 4 ? 0 : std::min(1 + (index - 4) / 15, 3), index < 6 ? 0 : std::min(1 + (index - 6) / 12, 3)};
}

// Points a standing enemy pays when destroyed (the templates' destroyPoints; the robot's and
// the droid's are fixed).
constexpr int kGunnerPoints = 100;
constexpr int kTurretPoints = 200;
constexpr int kTankPoints = 300;
constexpr int kDroidPoints = 500;

int standingPoints(const Standing& s) {
  return s.robots * kPointsPerRobot + s.gunners * kGunnerPoints + s.turrets * kTurretPoints + s.tanks * kTankPoints +
         s.droids * kDroidPoints;
}

// Gunners and turrets shoot faster and see further as the index rises; ranges are squared
// distances, as the enemies compare them.
double gunnerFireInterval(int index) { return std::max(0.6, 1.2 - 0.015 * index); }
double turretFireInterval(int index) { return std::max(0.9, 1.6 - 0.015 * index); }
double squared(double v) { return v * v; }
double gunnerRange(int index) { return squared(std::min(45.0, 35.0 + 0.25 * index)); }
double turretRange(int index) { return squared(std::min(50.0, 40.0 + 0.25 * index)); }
double tankFireInterval(int index) { return std::max(2.8, 3.8 - 0.02 * index); }
double tankRange(int index) { return squared(std::min(40.0, 32.0 + 0.15 * index)); }
double droidFireInterval(int index) { return std::max(1.2, 2.2 - 0.02 * index); }

// Standing enemies sit inside the ring of buildings (radius about 53 to 67), clear of the
// pickups (14 and 22) and of the spawn area: robots at 46, turrets at 42, gunners on two rings
// at 34 and 38, each kind turned off the others so no two share a spot.
ordered_json standingEnemies(int index) {
  ordered_json list = ordered_json::array();
  const Standing s = standing(index);
  auto place = [&](ordered_json item, int k, int count, double radius, double turn) {
    const double a = 0.53 * index + turn + 6.283185307179586 * k / count;
    item["position"] = {cm(radius * std::cos(a)), 0.0, cm(radius * std::sin(a))};
    // Facing the spawn area.
    item["rotation"] = {0.0, cm(std::fmod(270.0 - a * 57.29577951308232 + 720.0, 360.0)), 0.0};
    list.push_back(std::move(item));
  };
  for (int k = 0; k < s.robots; ++k)
    place({{"template", "templates/enemy_robot.json"}, {"name", fmt::format("StandingRobot_{}", k + 1)}}, k,
          s.robots, 46.0, 0.0);
  for (int k = 0; k < s.gunners; ++k)
    place({{"template", "templates/enemy_gunner.json"},
           {"name", fmt::format("Gunner_{}", k + 1)},
           {"components",
            {{{"type", "EnemyFireGrounded"}, {"fireRate", gunnerFireInterval(index)}, {"maxRange", gunnerRange(index)}}}}},
          k, s.gunners, k % 2 ? 38.0 : 34.0, 1.1);
  for (int k = 0; k < s.turrets; ++k)
    place({{"template", "templates/enemy_turret.json"},
           {"name", fmt::format("Turret_{}", k + 1)},
           {"components",
            {{{"type", "EnemyFireGrounded"}, {"fireRate", turretFireInterval(index)}, {"maxRange", turretRange(index)}}}}},
          k, s.turrets, 42.0, 2.3);
  // Tanks stand beyond the spawn ring and reach only a player who comes out to them; droids
  // start out there and drive in.
  for (int k = 0; k < s.tanks; ++k)
    place({{"template", "templates/enemy_tank.json"},
           {"name", fmt::format("Tank_{}", k + 1)},
           {"components", {{{"type", "EnemyTank"}, {"fireRate", tankFireInterval(index)}, {"maxRange", tankRange(index)}}}}},
          k, s.tanks, 104.0, 0.4);
  for (int k = 0; k < s.droids; ++k)
    place({{"template", "templates/enemy_droid.json"},
           {"name", fmt::format("Droid_{}", k + 1)},
           {"components", {{{"type", "EnemyCarAI"}, {"EnemyMissileFireRate", droidFireInterval(index)}}}}},
          k, s.droids, 96.0, 1.7);
  return list;
}

// Street life between the rings: traffic on a ring road outside the buildings (radius 74
// clockwise, 79 the other way), parked cars at its kerb (70), civilians walking small loops in
// the open square (around radius 28) and, from the fourth level, a zombie spawner there whose
// pauses shorten as the index rises.
constexpr double kTau = 6.283185307179586;
constexpr int kLaneCorners = 16;

ordered_json at(double radius, double angle, double height = 0.0) {
  return {cm(radius * std::cos(angle)), height, cm(radius * std::sin(angle))};
}
// The yaw that points along +z turned to face `angle`'s tangent, anticlockwise or not.
double tangentYaw(double angle, bool clockwise) {
  const double deg = 90.0 - angle * 57.29577951308232 + (clockwise ? 180.0 : 0.0);
  return cm(std::fmod(deg + 720.0, 360.0));
}

ordered_json lane(const std::string& name, double radius, bool clockwise) {
  ordered_json points = ordered_json::array();
  for (int k = 0; k < kLaneCorners; ++k) {
    const int step = clockwise ? -k : k;
    points.push_back({{"name", fmt::format("P{}", k)}, {"position", at(radius, kTau * step / kLaneCorners)}});
  }
  return {{"name", name}, {"components", {{{"type", "TrafficLane"}}}}, {"children", points}};
}

int trafficCars(int index) { return index < 1 ? 0 : std::min(2 + index / 8, 6); }
int parkedCars(int index) { return index < 2 ? 0 : std::min(1 + index / 6, 6); }
int civilians(int index) { return index < 1 ? 0 : std::min(1 + index / 10, 4); }

ordered_json streetLife(int index) {
  ordered_json list = ordered_json::array();
  const int cars = trafficCars(index);
  if (cars > 0) {
    list.push_back(lane("LaneOuter", 79.0, false));
    list.push_back(lane("LaneInner", 74.0, true));
  }
  for (int k = 0; k < cars; ++k) {
    const bool inner = k % 2 == 1;
    // Spread along the ring, starting just past a corner so each heads for the next one.
    const int corner = (k * kLaneCorners) / std::max(cars, 1);
    const int step = inner ? -corner : corner;
    const double a = kTau * step / kLaneCorners;
    const int next = (corner + 1) % kLaneCorners;
    ordered_json car = {{"template", k % 3 == 2 ? "templates/traffic_van.json" : "templates/traffic_car.json"},
                        {"name", fmt::format("Traffic_{}", k + 1)},
                        {"position", at(inner ? 74.0 : 79.0, a)},
                        {"rotation", {0.0, tangentYaw(a, inner), 0.0}},
                        {"components",
                         {{{"type", "TrafficDriver"},
                           {"lane", inner ? "../LaneInner:TrafficLane" : "../LaneOuter:TrafficLane"},
                           {"point", next},
                           {"cruiseSpeed", std::min(12.0, 7.0 + 0.1 * index)}}}}};
    list.push_back(std::move(car));
  }
  // The second level points out the traffic to hunt: an arrow over the first car.
  if (index == 1 && cars > 0) {
    list[2]["children"] = {{{"name", "TargetArrow"},
                            {"active", false},
                            {"position", {0.0, 4.5, 0.0}},
                            {"rotation", {180.0, 0.0, 0.0}},
                            {"components",
                             {{{"type", "Renderer"}, {"shape", "cone"}, {"size", {1.2, 2.0, 1.2}}, {"materials", {"materials/yellow.json"}}}}}}};
    list.push_back({{"name", "TrafficHint"},
                    {"components", {{{"type", "TrafficTargetIndicator"}, {"TargetIndicator", "../Traffic_1/TargetArrow"}}}}});
  }
  for (int k = 0; k < parkedCars(index); ++k) {
    // Between two buildings (they stand at 17.2 degrees + 45 k).
    const double a = 0.3 + kTau * (k * 3 % 8) / 8.0 + 0.05 * index;
    list.push_back({{"template", "templates/parked_car.json"},
                    {"name", fmt::format("ParkedCar_{}", k + 1)},
                    {"position", at(70.0, a)},
                    {"rotation", {0.0, tangentYaw(a, false), 0.0}}});
  }
  for (int k = 0; k < civilians(index); ++k) {
    const double a = 0.9 + kTau * k / std::max(civilians(index), 1) + 0.21 * index;
    const double r = 28.0;
    ordered_json path = ordered_json::array();
    // A square of side 6 around its centre, walked round.
    for (int p = 0; p < 4; ++p) {
      path.push_back({{"name", fmt::format("W{}", p)},
                      {"tag", "waypoint"},
                      {"position", at(p == 0 || p == 3 ? r - 3.0 : r + 3.0, a + (p < 2 ? -0.11 : 0.11))},
                      {"components",
                       {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1.6, 3.0, 1.6}}, {"center", {0.0, 1.5, 0.0}}},
                        {{"type", "Renderer"}, {"shape", "cylinder"}, {"size", {1.0, 0.1, 1.0}}, {"materials", {"materials/yellow.json"}}},
                        {{"type", "Waypoint"}}}}});
    }
    const std::string pathName = fmt::format("CivilianPath_{}", k + 1);
    list.push_back({{"name", pathName}, {"children", path}});
    list.push_back({{"template", "templates/civilian.json"},
                    {"name", fmt::format("Civilian_{}", k + 1)},
                    {"position", at(r - 3.0, a - 0.11)},
                    {"components", {{{"type", "CiviliansAI"}, {"path", "../" + pathName}, {"startingPoint", 1}}}}});
  }
  if (index >= 3) {
    const double least = std::max(6.0, 12.0 - 0.1 * index);
    list.push_back({{"template", "templates/zombie_spawner.json"},
                    {"name", "ZombieSpawner"},
                    {"position", at(30.0, 2.6 + 0.37 * index)},
                    {"components",
                     {{{"type", "Zombie_Respawn"},
                       {"StartWait", 8},
                       {"LeastWait", cm(least)},
                       {"MostWait", cm(least * 1.8)}}}}});
  }
  return list;
}

// The first level leads the player through three checkpoints with an arrow above the start.
ordered_json checkpointRoute() {
  auto marker = [](int k, double x, double z) {
    return ordered_json{
        {"name", fmt::format("Checkpoint_{}", k)},
        {"position", {x, 0.0, z}},
        {"components",
         {{{"type", "Checkpoint"}},
          {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {6.0, 6.0, 6.0}}, {"center", {0.0, 3.0, 0.0}}},
          {{"type", "Renderer"}, {"shape", "cylinder"}, {"size", {6.0, 0.2, 6.0}}, {"materials", {"materials/glow_orange.json"}}}}}};
  };
  ordered_json arrow = {
      {"name", "Arrow"},
      {"position", {0.0, 7.0, 0.0}},
      {"components", {{{"type", "LookAtTargetController"}, {"smooth", true}, {"damping", 4.0}}}},
      {"children",
       {{{"name", "Tip"},
         {"rotation", {90.0, 0.0, 0.0}},
         {"components", {{{"type", "Renderer"}, {"shape", "cone"}, {"size", {1.0, 2.0, 1.0}}, {"materials", {"materials/yellow.json"}}}}}}}}};
  return {{"name", "CheckpointRoute"},
          {"components",
           {{{"type", "CheckpointController"},
             {"Arrow", "Arrow"},
             {"CheckpointsList", {"Checkpoint_1", "Checkpoint_2", "Checkpoint_3"}}}}},
          {"children", {arrow, marker(1, 0, 25), marker(2, 25, 25), marker(3, 25, 0)}}};
}

// Level 10 has an enemy ship moored off the north of the city; a monitor in the HUD's left
// side cycles three camera shots of it for as long as the level runs (the ship cutscene).
constexpr int kShipLevel = 9;

ordered_json enemyShip() {
  auto part = [](const char* name, const char* shape, ordered_json pos, ordered_json size, const char* material) {
    return ordered_json{{"name", name},
                        {"position", std::move(pos)},
                        {"components",
                         {{{"type", "Renderer"}, {"shape", shape}, {"size", std::move(size)},
                           {"materials", {fmt::format("materials/{}.json", material)}}}}}};
  };
  ordered_json ship = {
      {"name", "EnemyShip"},
      {"position", {0.0, 0.0, 112.0}},
      {"rotation", {0.0, 90.0, 0.0}},
      {"components", {{{"type", "CombineChildren"}}}},
      {"children",
       {part("Hull", "box", {0.0, 2.0, 0.0}, {40.0, 4.0, 10.0}, "dark_metal"),
        part("Deck", "box", {0.0, 4.2, 0.0}, {38.0, 0.4, 9.0}, "steel"),
        part("Bridge", "box", {-8.0, 7.5, 0.0}, {8.0, 6.0, 7.0}, "steel"),
        part("BridgeWindows", "box", {-8.0, 9.0, 0.0}, {8.2, 1.2, 7.2}, "glass"),
        part("Funnel", "cylinder", {-2.0, 8.0, 0.0}, {2.5, 7.0, 2.5}, "enemy_armor"),
        part("GunFore", "cylinder", {12.0, 5.2, 0.0}, {3.0, 1.6, 3.0}, "enemy_frame"),
        part("GunAft", "cylinder", {-16.0, 5.2, 0.0}, {3.0, 1.6, 3.0}, "enemy_frame")}}};
  return ship;
}

ordered_json shipCutscene() {
  auto shot = [](int k, ordered_json pos, ordered_json rot) {
    return ordered_json{{"name", fmt::format("ShipShot_{}", k)},
                        {"active", false},
                        {"position", std::move(pos)},
                        {"rotation", std::move(rot)},
                        {"components",
                         {{{"type", "Camera"},
                           {"fieldOfView", 50},
                           {"depth", 5},
                           {"clearColor", "#1a2740"},
                           {"viewportRect", {0.015, 0.38, 0.2, 0.2}}}}}};
  };
  ordered_json cameras = {shot(0, {-45.0, 14.0, 85.0}, {12.0, 60.0, 0.0}),   // from the shore, bow on
                          shot(1, {0.0, 30.0, 135.0}, {40.0, 180.0, 0.0}),   // from above the water
                          shot(2, {30.0, 6.0, 100.0}, {0.0, -60.0, 0.0})};  // low on its far side
  return {{"name", "ShipCutscene"},
          {"components",
           {{{"type", "Cutscenecontroller_ShipLevel"},
             {"cutscene", {"ShipShot_0", "ShipShot_1", "ShipShot_2"}},
             {"time", {3.0, 3.0, 3.0}}}}},
          {"children", cameras}};
}

ordered_json level(int index) {
  ordered_json stats = {{"type", "LevelStats"},
                        {"showtext", index <= 4},
                        {"time", timeLimit(index)},
                        {"pointsToWin", pointsToWin(index)},
                        {"message", objective(index)},
                        {"freemode", kFreeModeText}};
  ordered_json out = {{"name", fmt::format("Level_{:02}", index + 1)},
          {"active", false},
          {"components", ordered_json::array({stats})},
          {"children", pickups(index)}};
  if (index == 0) out["children"].push_back(checkpointRoute());
  if (index == kShipLevel) {
    out["children"].push_back(enemyShip());
    out["children"].push_back(shipCutscene());
  }
  for (auto& enemy : standingEnemies(index)) out["children"].push_back(std::move(enemy));
  for (auto& thing : streetLife(index)) out["children"].push_back(std::move(thing));
  for (auto& hazard : levelgen::playerHazards(index, kClassicMode)) out["children"].push_back(std::move(hazard));
  for (auto& thing : levelgen::vehiclesAndFlyers(index, kClassicMode)) out["children"].push_back(std::move(thing));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: levelgen OUTPUT.json\n");
    return 2;
  }
  ordered_json levels = ordered_json::array();
  for (int i = 0; i < kLevelCount; ++i) {
    // The target stays the waves' to reach: what stands in a level never pays it alone.
    if (standingPoints(standing(i)) * 2 > pointsToWin(i)) {
      std::fprintf(stderr, "levelgen: level index %d: standing enemies pay %d of the %d points target\n", i,
                   standingPoints(standing(i)), pointsToWin(i));
      return 1;
    }
    levels.push_back(level(i));
  }
  ordered_json root = {{"name", "Levels"}, {"children", levels}};
  std::ofstream out(argv[1], std::ios::binary);
  out << root.dump(1) << '\n';
  if (!out) {
    std::fprintf(stderr, "levelgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
