/*
 * Works in two passes: the first casts a ray along each particle's last step, removes those that
 * hit and collects handles to what they struck; the second sends the messages. No message handler
 * therefore runs while the emitter's particle list is being erased from.
 */
#include "render/particle_collision.h"

#include <array>
#include <vector>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "render/particle_emitter.h"
#include "scene/object.h"

namespace engine {

void ParticleCollision::onFrame() {
  auto* emitter = getComponent<ParticleEmitter>();
  auto* physics = world().system<PhysicsWorld>();
  const float dt = world().time().deltaTime;
  if (!emitter || !physics || dt <= 0) return;
  std::vector<Handle<Object>> struck;
  emitter->endWhere([&](const Particle& p) {
    // A particle born this frame has not moved yet.
    if (p.age <= 0) return false;
    // Undoes the move simulate() just made: at velocity 10 and dt 0.02 the ray starts 0.2 behind
    // the particle and is 0.2 long.
    const glm::vec3 step = p.velocity * dt;
    const float length = glm::length(step);
    if (length < 1e-6f) return false;
    for (const RaycastHit& h : physics->raycastAll(p.position - step, step / length, length, collidesWith,
                                                   QueryTriggers::Ignore)) {
      Object& o = h.collider->object();
      if (&o == &object() || o.isDescendantOf(object())) continue;  // its own body
      // Duplicates stay: an object struck by three particles is messaged three times.
      struck.emplace_back(&o);
      return true;
    }
    return false;
  });
  hits += static_cast<int>(struck.size());
  // Either side may go while it hears of the hit; the handles notice.
  const Handle<Object> self(&object());
  for (const Handle<Object>& other : struck) {
    if (!other || !self) continue;
    const std::array<Value, 1> toSelf{Value(other)};
    self->sendMessage(kMessage, toSelf);
    if (!other) continue;
    const std::array<Value, 1> toOther{Value(self)};
    other->sendMessage(kMessage, toOther);
  }
}

}  // namespace engine
