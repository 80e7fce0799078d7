/*
 * Runs the mech's gun and missiles and picks the target they share. Each frame refreshes the
 * missile charge, then the lock, then the gun's aim, in that order because the aim uses the new
 * lock. The trigger methods act between those updates on the charge and lock last stored.
 */
#include "mech_kit/mech_arsenal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "weapon_effects/weapon_launcher.h"

namespace mech {

void MechArsenal::GunTrigger(bool held) {
  // Acts only on a change, so a caller may pass the button's state every frame.
  if (held == gunHeld_) return;
  gunHeld_ = held;
  if (!gun) return;
  if (held)
    gun->Fire();
  else
    gun->pointfireUp();
}

bool MechArsenal::FireMissiles() {
  if (!missiles || !MissilesReady()) return false;
  missiles->launch(lockedTarget.get());
  readyAt_ = world().time().time + missileReload;
  // Zeroed at once because MissilesReady reads this value: a second call before the next onFrame
  // is refused.
  missileCharge = 0;
  return true;
}

engine::Object* MechArsenal::scanForLock() const {
  const glm::vec3 here = transform().position();
  glm::vec3 ahead = transform().forward();
  // Height is ignored here and for the targets, so range and cone are measured on the ground
  // plane.
  ahead.y = 0;
  if (glm::length(ahead) < 1e-4f) return nullptr;
  ahead = glm::normalize(ahead);
  // A larger cosine means a smaller angle: with a cone of 30, the dot product must reach about
  // 0.87.
  const float minCos = std::cos(glm::radians(lockCone));
  engine::Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const std::string& tag : targetTags)
    for (engine::Object* o : world().findAllWithTag(tag)) {
      if (!o->activeInHierarchy()) continue;
      glm::vec3 to = o->transform().position() - here;
      to.y = 0;
      const float d = glm::length(to);
      // The tiny-distance test comes before the division by d.
      if (d > lockRange || d < 1e-3f || glm::dot(to / d, ahead) < minCos) continue;
      if (d < bestDistance) bestDistance = d, best = o;
    }
  return best;
}

void MechArsenal::aimGun() {
  if (!gun) return;
  engine::Object* locked = lockedTarget.get();
  for (const auto& m : gun->muzzles) {
    if (!m) continue;
    // Without a lock the muzzles return to the mech's own rotation instead of staying on the old
    // target.
    if (locked)
      m->transform().lookAt(locked->transform().position() + glm::vec3(0, aimHeight, 0));
    else
      m->transform().setRotation(transform().rotation());
  }
}

void MechArsenal::onFrame() {
  // A gun held through a reload keeps asking: the launcher fires again once it may.
  if (gunHeld_ && gun && !gun->isFiring) gun->Fire();
  const double now = world().time().time;
  // With a reload of 1.5 and 0.5 seconds left the charge is about 0.67; a reload of zero is always
  // full.
  missileCharge = missileReload > 0 ? std::clamp(1.0f - static_cast<float>(readyAt_ - now) / missileReload, 0.0f, 1.0f) : 1.0f;
  lockedTarget = scanForLock();
  aimGun();
}

void MechArsenal::reflect(engine::Reflector<MechArsenal>& r) {
  using A = MechArsenal;
  r.field("gun", &A::gun)
      .field("missiles", &A::missiles)
      .field("targetTags", &A::targetTags)
      .field("lockRange", &A::lockRange)
      .field("lockCone", &A::lockCone)
      .field("missileReload", &A::missileReload)
      .field("aimHeight", &A::aimHeight)
      .field("lockedTarget", &A::lockedTarget)
      .field("missileCharge", &A::missileCharge);
  r.op("GunTrigger", &A::GunTrigger).op("FireMissiles", &A::FireMissiles).op("MissilesReady", &A::MissilesReady);
}

}  // namespace mech
