// Every player weapon against every enemy and bystander as the shipped templates build them:
// which ones a blow, shot, beam, shield, blast, stomp, trample or hazard hurts follows from the
// tag tests of each hit component and the health component the template carries. A template
// with the wrong tag or a missing receiver shows here as a row that no longer matches.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/car_damage.h"
#include "enemies/civilians.h"
#include "enemies/contact_damage.h"
#include "enemies/enemy_car.h"
#include "enemies/enemy_robot.h"
#include "enemies/flying_dragon.h"
#include "enemies/gunners.h"
#include "enemies/tank.h"
#include "enemies/traffic_damage.h"
#include "enemies/zombies.h"
#include "physics/collider.h"
#include "player/melee_hits.h"
#include "player/player_shooting_controls.h"
#include "player/projectiles.h"
#include "robot_world.h"
#include "scene/template.h"
#include "weapon_effects/projectile.h"

namespace ironshift::test {
namespace {

struct Kind {
  const char* name;
  const char* templ;
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"robot", "enemy_robot"},      {"turret", "enemy_turret"},   {"gunner", "enemy_gunner"},
      {"tank", "enemy_tank"},        {"enemyCar", "enemy_car"},    {"droid", "enemy_droid"},
      {"jeep", "enemy_jeep"},        {"armedCar", "armed_car"},    {"towerGun", "tower_gun"},
      {"trafficCar", "traffic_car"}, {"parkedCar", "parked_car"},  {"zombie", "zombie_walker"},
      {"civilian", "civilian"},      {"dragon", "flying_dragon"}};
  return all;
}

// Everything the object's health components hold, summed; a civilian that runs counts as
// having lost some.
double vitality(engine::Object& o) {
  double v = 0;
  auto add = [&](auto* c, auto field) {
    if (c) v += c->*field;
  };
  add(o.getComponent<EnemyFireGroundedRobot>(), &EnemyFireGroundedRobot::enemyHealth);
  add(o.getComponent<TurretFireGrounded>(), &TurretFireGrounded::enemyHealth);
  add(o.getComponent<EnemyFireGrounded>(), &EnemyFireGrounded::enemyHealth);
  add(o.getComponent<EnemyTank>(), &EnemyTank::tankHealth);
  add(o.getComponent<CarDamageAi>(), &CarDamageAi::health);
  add(o.getComponent<CarDamageNew>(), &CarDamageNew::health);
  add(o.getComponent<MuscleCarHealthFunctionality>(), &MuscleCarHealthFunctionality::EnemyHealth);
  add(o.getComponent<DamageManager>(), &DamageManager::HP);
  add(o.getComponent<CarDamage>(), &CarDamage::health);
  add(o.getComponent<ZombieAI>(), &ZombieAI::enemyHealth);
  add(o.getComponent<DamageManager_Dragon>(), &DamageManager_Dragon::health);
  if (auto* c = o.getComponent<CiviliansAI>(); c && c->isInvoking("EndRun")) v -= 1;
  return v;
}

// What a weapon does to the collider it meets; `at` is where its object stands.
using Strike = void (*)(RobotWorld& w, engine::Collider& struck, const glm::vec3& at);

template <typename T> T& weaponAt(RobotWorld& w, const glm::vec3& at) {
  engine::Object& o = w.world().createObject("Weapon");
  o.transform().setLocalPosition(at);
  return o.addComponent<T>();
}
template <typename T> void touch(RobotWorld& w, engine::Collider& struck, const glm::vec3& at) {
  weaponAt<T>(w, at).onTriggerEnter(struck);
}
template <typename T> void collide(RobotWorld& w, engine::Collider& struck, const glm::vec3& at) {
  engine::Collision c;
  c.collider = &struck;
  c.object = &struck.object();
  weaponAt<T>(w, at).onCollisionEnter(c);
}
void stomp(RobotWorld& w, engine::Collider&, const glm::vec3& at) { weaponAt<PlayerShootingControls>(w, at).StompDamage(); }
void blast(RobotWorld& w, engine::Collider&, const glm::vec3& at) { weaponAt<DestroyBlastEnemies>(w, at).onFirstFrame(); }
// A shot of the weapons' package (the robot's missile pods, the dragon's fire, the mech's guns).
void weaponShot(RobotWorld& w, engine::Collider& struck, const glm::vec3& at) {
  auto tmpl = w.world().assets().load<engine::Template>("templates/robot_seeker.json");
  engine::Object& shot = w.world().instantiate(*tmpl, at, glm::quat(1, 0, 0, 0));
  shot.getComponent<weapons::WeaponProjectile>()->hit(struck.object());
}

struct WeaponCase {
  const char* name;
  Strike strike;
  std::set<std::string> hurts;
};

class EveryWeaponOnEveryKind : public testing::TestWithParam<WeaponCase> {};

TEST_P(EveryWeaponOnEveryKind, HurtsExactlyWhatItsHitBranchesReach) {
  const WeaponCase& c = GetParam();
  RobotWorld w;
  w.scene(R"({"objects": [{"name": "UIManager", "components": [{"type": "UIManager"}]}]})");
  std::vector<std::pair<std::string, engine::Object*>> placed;
  float x = 0;
  for (const Kind& k : kinds()) {
    auto tmpl = w.world().assets().load<engine::Template>(std::string("templates/") + k.templ + ".json");
    // Far apart, so a stomp's sphere reaches one at a time.
    placed.emplace_back(k.name, &w.world().instantiate(*tmpl, {x, 0, 0}, glm::quat(1, 0, 0, 0)));
    x += 100;
  }
  w.frames(1);
  // An enemy robot takes damage only once it has the player in its sights.
  for (auto& [name, o] : placed)
    if (auto* sights = o->getComponent<EnemyRobotShooter>()) sights->isTarget = true;
  std::set<std::string> hurt;
  for (auto& [name, o] : placed) {
    auto* struck = o->getComponentInChildren<engine::Collider>();
    ASSERT_NE(struck, nullptr) << name;
    const double before = vitality(*o);
    c.strike(w, *struck, o->transform().position() + glm::vec3(0, 1, -3));
    if (vitality(*o) < before) hurt.insert(name);
  }
  EXPECT_EQ(hurt, c.hurts);
}

INSTANTIATE_TEST_SUITE_P(
    ByWeapon, EveryWeaponOnEveryKind,
    testing::Values(
        WeaponCase{"Bullet", collide<PlayerBulletMover>, {"robot", "trafficCar"}},
        WeaponCase{"MissileOnASolid", collide<MissileMover>, {"robot", "tank", "parkedCar", "civilian"}},
        WeaponCase{"MissileThroughATrigger", touch<MissileMover>, {"robot", "tank", "parkedCar"}},
        WeaponCase{"Laser", touch<LaserDestroyer>, {"robot", "trafficCar"}},
        WeaponCase{"Shield", touch<ShieldDestoyer>, {"robot", "turret", "trafficCar"}},
        WeaponCase{"VehicleShield", touch<VehicleShieldDestoyer>, {"robot", "turret", "jeep"}},
        WeaponCase{"Blast", blast, {}},
        WeaponCase{"Punch", touch<PunchEffect>, {"robot", "trafficCar"}},
        WeaponCase{"Kick", touch<KickEffect>, {"robot", "turret", "trafficCar"}},
        WeaponCase{"FlyingPunch", touch<jumpattack>, {"robot", "trafficCar"}},
        WeaponCase{"CrouchShock", touch<croushingdamage>, {"robot", "jeep", "trafficCar"}},
        WeaponCase{"BeastBlow", touch<Pantherpunch>, {"robot", "turret", "trafficCar"}},
        WeaponCase{"Stomp", stomp, {"robot", "trafficCar"}},
        WeaponCase{"Trample", touch<CombatDamage>, {"robot", "tank", "trafficCar", "civilian"}},
        WeaponCase{"Hazard", collide<Destroy>, {"turret", "gunner", "tank", "parkedCar", "civilian"}},
        WeaponCase{"WeaponsShot",
                   weaponShot,
                   {"robot", "turret", "enemyCar", "droid", "jeep", "tank", "armedCar", "towerGun", "trafficCar", "dragon"}}),
    [](const testing::TestParamInfo<WeaponCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ironshift::test
