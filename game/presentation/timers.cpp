/*
 * Components that schedule the removal of their own object when they start or are enabled; a
 * particle can also go early, on contact.
 */
#include "presentation/timers.h"

#include "core/world.h"
#include "level/game_manager.h"
#include "physics/collider.h"
#include "scene/object.h"

namespace ironshift {

namespace {
constexpr float kParticleSting = 1;
}

void DestroyAfterSpecificTime::onFirstFrame() { world().destroy(object(), time); }

void DestroyDelayed::onEnable() { world().destroy(object(), destroyTime); }

void DestroyTimer::onFirstFrame() { world().destroy(object(), timer); }

// The method is named by a string, so a rename must change both.
void DestroyParticle::onFirstFrame() { invoke("Destroy_Particle", time); }

void DestroyParticle::Destroy_Particle() { world().destroy(object()); }

void DestroyParticle::onTriggerEnter(engine::Collider& other) {
  if (other.object().compareTag("Player"))
    if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(kParticleSting);
  // Runs for whatever was touched, whether or not a GameManager took the damage.
  world().destroy(object());
}

}  // namespace ironshift
