/*
 * Fires copies of a projectile template from one or more muzzles, on request or at targets it
 * finds itself. Fire and onFrame check reloaded and then call launch, which moves nextFireTime_
 * on, spawns a shot per muzzle and writes damage, owner and target into it. A WeaponProjectile
 * takes its velocity on its first physics step, so a caller of launch can still adjust the
 * returned shots before then.
 */
#include "weapon_effects/weapon_launcher.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/audio_source.h"
#include "core/world.h"
#include "weapon_effects/object_pool.h"
#include "weapon_effects/projectile.h"
#include "scene/object.h"
#include "scene/template.h"
#include "scene/transform.h"
#include "weapons/damage_message.h"

namespace weapons {

void WeaponLauncher::reflect(engine::Reflector<WeaponLauncher>& r) {
  r.field("projectile", &WeaponLauncher::projectile)
      .field("muzzles", &WeaponLauncher::muzzles)
      .field("muzzleFlash", &WeaponLauncher::muzzleFlash)
      .field("fireSound", &WeaponLauncher::fireSound)
      .field("owner", &WeaponLauncher::owner)
      .field("damage", &WeaponLauncher::damage)
      .field("fireRate", &WeaponLauncher::fireRate)
      .field("spread", &WeaponLauncher::spread)
      .field("holdToFire", &WeaponLauncher::holdToFire)
      .field("seeking", &WeaponLauncher::seeking)
      .field("targetTag", &WeaponLauncher::targetTag)
      .field("seekRange", &WeaponLauncher::seekRange)
      .field("hurtableOnly", &WeaponLauncher::hurtableOnly)
      .field("isFiring", &WeaponLauncher::isFiring)
      .field("shotsFired", &WeaponLauncher::shotsFired);
  r.op("Fire", &WeaponLauncher::Fire);
  r.op("pointfireUp", &WeaponLauncher::pointfireUp);
  r.op("SetSeeking", &WeaponLauncher::SetSeeking);
}

bool WeaponLauncher::reloaded() const { return world().time().time >= nextFireTime_; }

void WeaponLauncher::Fire() {
  if (!object().activeInHierarchy()) return;
  // Set even while reloading, so a request that comes too early still fires from onFrame once the
  // wait is over.
  if (holdToFire) isFiring = true;
  if (reloaded()) launch();
}

std::vector<engine::Object*> WeaponLauncher::launch(engine::Object* aim) {
  std::vector<engine::Object*> shots;
  // fireRate is a wait and not a frequency: 0.25 allows at most four launches per second. launch
  // itself does not check reloaded, so that is up to its callers.
  nextFireTime_ = world().time().time + fireRate;
  if (!projectile) return shots;
  engine::Object* credit = owner.get();
  // Without an owner the topmost parent gets the credit, and since a shot ignores its owner's
  // whole tree, it cannot hit whatever carries the launcher.
  if (!credit) {
    credit = &object();
    while (credit->parent()) credit = credit->parent();
  }
  std::vector<engine::Object*> from;
  for (const auto& m : muzzles)
    if (m) from.push_back(m.get());
  if (from.empty()) from.push_back(&object());
  for (engine::Object* muzzle : from) {
    glm::quat rot = muzzle->transform().rotation();
    if (spread > 0) {
      // A uniform draw in the disc, so shots bunch no more at the rim than at the centre.
      const glm::vec2 d = world().random().insideUnitCircle() * glm::radians(spread);
      // With a spread of 5, d tilts the shot by up to about 5 degrees. Multiplying on the right
      // applies the tilt in the muzzle's own frame, and the zero z adds no roll of its own.
      rot = rot * glm::quat(glm::vec3(d.y, d.x, 0.0f));
    }
    engine::Object& shot = spawn(world(), projectile, muzzle->transform().position(), rot);
    if (auto* p = shot.getComponent<WeaponProjectile>()) {
      p->damage = damage;
      p->owner = credit;
      // Written even when aim is null, so a shot reused from the pool does not chase its former
      // target.
      p->target = aim;
    }
    shots.push_back(&shot);
    ++shotsFired;
    if (muzzleFlash) spawn(world(), muzzleFlash, muzzle->transform().position(), muzzle->transform().rotation());
  }
  // Outside the loop, so several muzzles firing together make one sound.
  if (engine::AudioSource* s = fireSound.get()) s->PlayOneShotOwnClip();
  return shots;
}

engine::Object* WeaponLauncher::scanForTarget() const {
  engine::Object* best = nullptr;
  // Starting at the squared range lets one comparison test both range and nearness: a seekRange of
  // 10 starts at 100. A target exactly at the range counts, and of two equally near the later one
  // wins.
  float bestD2 = seekRange * seekRange;
  const glm::vec3 here = transform().position();
  for (engine::Object* o : world().findAllWithTag(targetTag)) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    if (hurtableOnly && !receiverOf(*o)) continue;
    const glm::vec3 d = o->transform().position() - here;
    const float d2 = glm::dot(d, d);
    if (d2 <= bestD2) {
      bestD2 = d2;
      best = o;
    }
  }
  return best;
}

void WeaponLauncher::onFrame() {
  engine::Object* aim = nullptr;
  if (seeking) {
    aim = scanForTarget();
    if (aim) {
      // Turned before launching, because launch reads the muzzle rotations straight away.
      transform().lookAt(aimPointOf(*aim));
      if (reloaded()) launch(aim);
    }
  }
  // A launch just above has moved nextFireTime_ on, so with a positive fireRate this one waits its
  // turn. aim is null when not seeking or when nothing was found, and the shots then get no
  // target.
  if (holdToFire && isFiring && reloaded()) launch(aim);
}

}  // namespace weapons
