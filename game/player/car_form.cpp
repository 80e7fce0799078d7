/*
 * Gives the car form its guns, its wreck, its nitro button and its weapon cycle. The two firing
 * components share one helper that spawns a shot at a muzzle and names the car as its owner. The
 * main car component also works every frame: it first sets a tipped car back on its wheels, then
 * checks the player's health and swaps the car for its wreck. The nitro and weapon components only
 * switch other objects: camera, pedal, effects and child weapons.
 */
#include "player/car_form.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "animation/animator.h"
#include "car_physics/car_pedal.h"
#include "core/world.h"
#include "level/game_manager.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "scene/object.h"
#include "scene/transform.h"
#include "weapon_effects/object_pool.h"
#include "weapon_effects/projectile.h"

namespace ironshift {
namespace {

// One shot at the muzzle's place and turn. The muzzles stand clear of the car's body; a shell
// of the weapon package is credited to the car, so it never strikes the car that fired it.
void shoot(engine::World& world, const std::shared_ptr<engine::Template>& bullet, const engine::Object* muzzle,
           engine::Object& car) {
  if (!bullet || !muzzle) return;
  engine::Object& b = weapons::spawn(world, bullet, muzzle->transform().position(), muzzle->transform().rotation());
  // Only a bullet that carries a WeaponProjectile gets an owner; others are spawned as they are.
  if (auto* p = b.getComponent<weapons::WeaponProjectile>()) p->owner = &car;
}

// Climbs to the topmost parent, so that a shot fired by a component on a part of the car is
// credited to the whole car.
engine::Object& rootOf(engine::Object& o) {
  engine::Object* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

// Gives null both past the end of the list and for an empty handle, so callers need a single
// check.
engine::Object* at(const std::vector<engine::Handle<engine::Object>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

void trigger(const engine::Handle<engine::Object>& o, const char* name) {
  if (!o) return;
  if (auto* a = o->getComponent<engine::Animator>()) a->setTrigger(name);
}

void setPressing(const engine::Handle<engine::Object>& pedal, bool on) {
  if (!pedal) return;
  if (auto* p = pedal->getComponent<engine::HoldButton>()) p->pressing = on;
}

}  // namespace

// --- PlayerCarController ---

void PlayerCarController::reflect(engine::Reflector<PlayerCarController>& r) {
  r.field("player_Bullet", &PlayerCarController::player_Bullet)
      .field("bulletEffect", &PlayerCarController::bulletEffect)
      .field("bullets_spawnPoints", &PlayerCarController::bullets_spawnPoints)
      .field("isFire", &PlayerCarController::isFire)
      .field("deadPlayer", &PlayerCarController::deadPlayer);
  r.op("FireBullet", &PlayerCarController::FireBullet).op("Firing", &PlayerCarController::Firing);
}

void PlayerCarController::FireBullet(bool) { Firing(); }

void PlayerCarController::Firing() {
  shoot(world(), player_Bullet, at(bullets_spawnPoints, 0), object());
  shoot(world(), player_Bullet, at(bullets_spawnPoints, 1), object());
  // Each flash is separate from its shot: a missing bullet template still leaves the flashes, and
  // the other way round.
  for (size_t i = 0; i < 2; ++i) {
    engine::Object* muzzle = at(bullets_spawnPoints, i);
    if (!bulletEffect || !muzzle) continue;
    engine::Object& flash = world().instantiate(*bulletEffect, muzzle->transform().position(), muzzle->transform().rotation());
    world().destroy(flash, kFlashLifetime);
  }
}

void PlayerCarController::onFrame() {
  rightIfTipped();
  GameManager* gm = GameManager::live();
  // The destroyPending check keeps a car already marked for removal from leaving a second wreck.
  // Without a live GameManager the car never dies here.
  if (!gm || gm->playerHealth > 0 || object().destroyPending()) return;
  if (deadPlayer) world().instantiate(*deadPlayer, transform().position(), transform().rotation());
  world().destroy(object());
}

void PlayerCarController::rightIfTipped() {
  auto* body = getComponent<engine::RigidBody>();
  // A car without a rigid body has no speed to read and counts as still.
  const bool still = !body || glm::length(body->velocity()) < kStill;
  // An up height of 0.3 is a lean of about 73 degrees. One frame of driving or of standing
  // straighter starts the two seconds again.
  if (transform().up().y >= kTippedUp || !still) {
    tipped_ = 0;
    return;
  }
  tipped_ += world().time().deltaTime;
  if (tipped_ < kRightAfter) return;
  tipped_ = 0;
  // The way it faced, on the ground; on its nose or tail, the way its roof faced.
  glm::vec3 ahead = transform().forward();
  ahead.y = 0;
  if (glm::length(ahead) < 0.1f) ahead = glm::vec3(transform().up().x, 0, transform().up().z);
  // Yaw is measured from the z axis towards x: a car facing (1, 0, 0) gets atan2(1, 0), a quarter
  // turn. Pitch and roll are dropped, which is what puts it on its wheels.
  const float yaw = glm::length(ahead) < 1e-3f ? 0.0f : std::atan2(ahead.x, ahead.z);
  transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  transform().setPosition(transform().position() + glm::vec3(0, kRightLift, 0));
  // Speed and spin left from the tumble would tip the car again as it drops from the lift.
  if (body) {
    body->setVelocity(glm::vec3(0));
    body->setAngularVelocity(glm::vec3(0));
  }
}

// --- FormulaCollide ---

void FormulaCollide::reflect(engine::Reflector<FormulaCollide>& r) {
  r.field("player_Bullet", &FormulaCollide::player_Bullet).field("bullets_spawnPoints", &FormulaCollide::bullets_spawnPoints);
  r.op("FireBullet", &FormulaCollide::FireBullet).op("Firing", &FormulaCollide::Firing);
}

void FormulaCollide::FireBullet(bool val) {
  isFire_ = val;
  Firing();
}

void FormulaCollide::Firing() { shoot(world(), player_Bullet, at(bullets_spawnPoints, 0), rootOf(object())); }

void FormulaCollide::onCollisionEnter(const engine::Collision& c) {
  if (!c.object || !c.object->compareTag("streetpool")) return;
  // A pole's body is kinematic until hit, so it stands firm; made dynamic and woken, it can fall.
  if (auto* body = c.object->getComponent<engine::RigidBody>()) {
    body->isKinematic = false;
    body->wakeUp();
  }
}

// --- noscontroller ---

engine::Handle<noscontroller> noscontroller::instance;

void noscontroller::reflect(engine::Reflector<noscontroller>& r) {
  r.field("_rccCam", &noscontroller::_rccCam)
      .field("_gas", &noscontroller::_gas)
      .field("_windeffect", &noscontroller::_windeffect)
      .field("_trails", &noscontroller::_trails);
  r.op("mouseDown", &noscontroller::mouseDown).op("mouseUp", &noscontroller::mouseUp);
  r.singleton(&noscontroller::instance);
}

// Holds the gas pedal down for the player by setting its pressing flag; mouseUp must follow to let
// it go.
void noscontroller::mouseDown() {
  trigger(_rccCam, "zoomIn");
  setPressing(_gas, true);
  if (_windeffect) _windeffect->setActive(true);
  for (const auto& t : _trails)
    if (t) t->setActive(true);
}

void noscontroller::mouseUp() {
  trigger(_rccCam, "zoomOut");
  setPressing(_gas, false);
  if (_windeffect) _windeffect->setActive(false);
  for (const auto& t : _trails)
    if (t) t->setActive(false);
}

// A button disabled in mid-press may get no mouseUp, and the pedal would stay pressed, so it is
// released here.
void noscontroller::onDisable() {
  if (!instance) return;
  trigger(_rccCam, "zoomOut");
  setPressing(_gas, false);
}

// --- weaponswitch ---

void weaponswitch::SelectWeapon() {
  for (size_t i = 0; i < object().childCount(); ++i)
    object().child(i)->setActive(static_cast<int>(i) == selectedweapon);
}

// Several requests within one frame count as one step. With 15 children the limit is 3, so the
// index runs 0, 1, 2, 3 and back to 0; with 12 or fewer it stays at 0.
void weaponswitch::onFrame() {
  if (!tru) return;
  const int before = selectedweapon;
  // The last eleven children never come round: the cycle runs over the others only.
  if (selectedweapon < static_cast<int>(object().childCount()) - 12) ++selectedweapon;
  else selectedweapon = 0;
  tru = false;
  if (selectedweapon != before) SelectWeapon();
}

}  // namespace ironshift
