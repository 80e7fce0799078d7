#include "enemies.h"

#include <cmath>
#include <utility>

namespace levelgen {

namespace {

// Milliseconds are as fine as a fire interval needs.
double ms(double v) { return std::round(v * 1000.0) / 1000.0; }

constexpr double kTankTurn = 0.4;
double ringAngle(int index, double turn, int k, int count) { return 0.53 * index + turn + kTau * k / count; }

// Standing enemies sit inside the ring of buildings (radius about 53 to 67), clear of the
// pickups (14 and 22) and of the spawn area: robots at 46, turrets at 42, gunners on two rings
// at 34 and 38, each kind turned off the others so no two share a spot. Tanks stand beyond the
// spawn ring and reach only a player who comes out to them; droids and armed cars start out
// there and drive in; flying dragons take off from the far side of the square.
ordered_json standingEnemies(int index, const Profile& p) {
  ordered_json list = ordered_json::array();
  const Standing s = standing(index, p);
  auto place = [&](ordered_json item, int k, int count, double radius, double turn) {
    const double a = ringAngle(index, turn, k, count);
    item["position"] = at(radius, a);
    item["rotation"] = {0.0, inwardYaw(a), 0.0};
    list.push_back(std::move(item));
  };
  for (int k = 0; k < s.robots; ++k)
    place({{"template", "templates/enemy_robot.json"}, {"name", fmt::format("StandingRobot_{}", k + 1)}}, k,
          s.robots, 46.0, 0.0);
  // Gunners and turrets share their gun's component.
  auto gun = [](const char* tmpl, std::string name, double fireRate, double range) {
    return ordered_json{{"template", tmpl},
                        {"name", std::move(name)},
                        {"components", {{{"type", "EnemyFireGrounded"}, {"fireRate", ms(fireRate)}, {"maxRange", range}}}}};
  };
  for (int k = 0; k < s.gunners; ++k)
    place(gun("templates/enemy_gunner.json", fmt::format("Gunner_{}", k + 1), gunnerFireInterval(index, p), gunnerRange(index)),
          k, s.gunners, k % 2 ? 38.0 : 34.0, 1.1);
  for (int k = 0; k < s.turrets; ++k)
    place(gun("templates/enemy_turret.json", fmt::format("Turret_{}", k + 1), turretFireInterval(index, p), turretRange(index)),
          k, s.turrets, 42.0, 2.3);
  for (int k = 0; k < s.tanks; ++k)
    place({{"template", "templates/enemy_tank.json"},
           {"name", fmt::format("Tank_{}", k + 1)},
           {"components",
            {{{"type", "EnemyTank"}, {"fireRate", ms(tankFireInterval(index, p))}, {"maxRange", tankRange(index)}}}}},
          k, s.tanks, kTankRing, kTankTurn);
  for (int k = 0; k < s.droids; ++k)
    place({{"template", "templates/enemy_droid.json"},
           {"name", fmt::format("Droid_{}", k + 1)},
           {"components", {{{"type", "EnemyCarAI"}, {"EnemyMissileFireRate", ms(droidFireInterval(index, p))}}}}},
          k, s.droids, 96.0, 1.7);
  for (int k = 0; k < s.armedCars; ++k)
    place({{"template", "templates/enemy_car.json"},
           {"name", fmt::format("ArmedCar_{}", k + 1)},
           {"components", {{{"type", "EnemyCarAI"}, {"EnemyMissileFireRate", ms(droidFireInterval(index, p))}}}}},
          k, s.armedCars, 90.0, 2.9);
  for (int k = 0; k < s.fliers; ++k)
    place({{"template", k % 2 ? "templates/flying_dragon_red.json" : "templates/flying_dragon.json"},
           {"name", fmt::format("FlyingDragon_{}", k + 1)}},
          k, s.fliers, 50.0, 3.6);
  return list;
}

}  // namespace

double firstTankAngle(int index) { return ringAngle(index, kTankTurn, 0, 1); }

ordered_json modeGroup(int index, const Profile& p) {
  ordered_json content = {{"type", "ModeContent"}, {"modes", p.modes}};
  if (!p.customs.empty()) content["customs"] = p.customs;
  return {{"name", p.group}, {"components", ordered_json::array({content})}, {"children", standingEnemies(index, p)}};
}

}  // namespace levelgen
