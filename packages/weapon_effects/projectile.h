#pragma once
// A shot of the weapon-effects package. It flies itself (no rigid body needed): each physics
// step it moves along its forward direction and tests the stretch it covered with a ray, so a
// fast shot never passes through a thin wall between two steps. What it hits first, other than
// its owner, gets the "ApplyDamage" message with the shot's damage record; with a blast
// radius, every receiver in the radius gets it instead. Then it shows its impact effect and
// goes back to its pool (or is destroyed).
//
// A receiver is looked for on the object hit, then up its parents, so body parts whose health
// sits on their root take the hit too. The shot ends after `lifetime` seconds if it meets
// nothing.

#include <memory>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "physics/physics_world.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace weapons {

// Where a shot aims at `target`: the centre of its first solid collider in its tree (a flying
// enemy's root stands on the ground below its body), or its position when it has none.
glm::vec3 aimPointOf(engine::Object& target);

class WeaponProjectile : public engine::Component {
 public:
  float speed = 60;          // units per second along its forward direction
  float lifetime = 3;        // seconds before a shot that hit nothing ends
  float gravity = 0;         // downward pull, units per second squared (0: a straight line)
  float radius = 0;          // > 0: also hits what comes within this distance of its path
  float blastRadius = 0;     // > 0: the hit damages every receiver within it
  int damage = 10;
  int hitLayers = engine::kAllLayers;  // layer mask of what it can hit
  int triggerLayers = 0;  // layer mask of the triggers that count as bodies (a tank's hull); others never do
  std::shared_ptr<engine::Template> impactEffect;  // shown where it hits (pooled if it can be)
  engine::Handle<engine::Object> owner;   // credited with the hit and never hit itself
  engine::Handle<engine::Object> target;  // steered towards while `turnRate` > 0
  float turnRate = 0;                     // degrees per second

  // Read-outs.
  float age = 0;
  bool spent = false;  // hit something or timed out; waiting to leave

  // Delivers the hit to `other` (or what it belongs to): the number of receivers that took it.
  int hit(engine::Object& other);

  void onEnable() override;
  void onPhysicsStep() override;

  static void reflect(engine::Reflector<WeaponProjectile>& r);

 private:
  glm::vec3 velocity_{0.0f};
  bool launched_ = false;
  void impact(engine::Object& struck, const glm::vec3& point);
  void faceAlong(const glm::vec3& v);
  bool isOwnPart(const engine::Object& o) const;
  // Whether a collider met on the way stops the shot: not its own, solid or a body's trigger.
  bool stopsAt(const engine::Collider& c) const;
  engine::QueryTriggers triggerQuery() const;
};

}  // namespace weapons
