// The automated player's brain for the mech: it walks the streets to the nearest enemy, turns
// to face it, and fires the gun while facing it and a missile whenever the HUD shows a lock
// and a full missile gauge; foot soldiers it walks over, tanks it guns down. It boosts down
// long streets while the fuel gauge is well filled.

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/world.h"
#include "enemies/tank.h"
#include "level/game_manager.h"
#include "mech_kit/mech_hud.h"
#include "player/auto_pilot.h"
#include "player/auto_pilot_brains.h"
#include "player/auto_pilot_sight.h"
#include "scene/object.h"
#include "ui/image.h"

namespace ironshift::pilot {

namespace {

constexpr float kEngage = 17;      // stands off a robot or turret at this distance
constexpr float kFireRange = 32;   // robots only feel hits once they have seen the mech
constexpr float kFireCone = 9;     // degrees off its facing it still fires
constexpr float kWalkCone = 30;    // turns in place beyond this
constexpr float kBoostFrom = 45;

}  // namespace

void playMech(AutoPilot& pilot, engine::Object& mech) {
  engine::World& world = pilot.world();
  // The mech's own canvas carries its HUD; a search of the whole scene each frame would walk
  // every level's switched-off groups.
  const GameManager* gm = GameManager::instance.get();
  const auto* hud = gm && gm->MacRobotCanvas ? gm->MacRobotCanvas->getComponentInChildren<mech::MechHud>(true) : nullptr;
  const glm::vec3 here = mech.transform().position();
  const Sighting s = nearestEnemy(world, here, [](engine::Object&, Kind) { return true; });
  pilot.lastTarget = s.enemy ? s.enemy->name() : std::string();
  if (!s.enemy) {
    pilot.hold("FireBullets", false);
    pilot.hold("Boost", false);
    pilot.lastAction = "wait";
    return;
  }
  const glm::vec3 goal = s.enemy->transform().position();
  // A tank stands in the way and outlasts its feet: it is shot like a robot.
  const bool shootable = s.kind != Kind::Gunner || s.enemy->getComponent<EnemyTank>() != nullptr;
  // Close by, it faces the enemy itself; further off it follows the streets.
  const glm::vec3 heading = shootable && s.distance < kFireRange ? goal : nextCorner(world, here, goal);
  const float angle = glm::degrees(turnTowards(mech.transform().forward(), heading - here));
  const float turn = std::clamp(angle / 25.0f, -1.0f, 1.0f);
  const float reach = shootable ? kEngage : 0.0f;
  float walk = 0;
  if (s.distance > reach) walk = std::fabs(angle) < kWalkCone ? 1.0f : 0.15f;
  if (pilot.unstick.backing(world.time().time, here, walk > 0)) {
    pilot.setStick(pilot.unstick.turn(), -1);
    pilot.hold("Boost", false);
    pilot.lastAction = "back away";
    return;
  }
  pilot.setStick(turn, walk);

  const float fuel = hud && hud->fuelGauge ? static_cast<float>(hud->fuelGauge->fillAmount) : 0.0f;
  pilot.hold("Boost", s.distance > kBoostFrom && fuel > 0.4f && std::fabs(angle) < 15);

  const bool facing = std::fabs(angle) < kFireCone;
  const bool inRange = shootable && s.distance < kFireRange;
  pilot.hold("FireBullets", inRange && facing);
  const bool locked = hud && hud->lockMarker && hud->lockMarker->activeSelf();
  const bool missileReady = hud && hud->missileGauge && hud->missileGauge->fillAmount >= 1.0f;
  pilot.hold("FireMissile", inRange && locked && missileReady);

  if (inRange && facing) pilot.lastAction = "fire";
  else if (walk == 0 && std::fabs(angle) >= 1) pilot.lastAction = "turn";
  else if (!shootable) pilot.lastAction = "trample";
  else pilot.lastAction = "approach";
}

}  // namespace ironshift::pilot
