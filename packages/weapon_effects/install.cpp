/*
 * Registers this package's component types with a world under the names data uses for them; each
 * type describes its own fields and operations.
 */
#include "weapon_effects/install.h"

#include "core/world.h"
#include "weapon_effects/object_pool.h"
#include "weapon_effects/projectile.h"
#include "weapon_effects/weapon_launcher.h"

namespace weapons {

void installWeaponEffects(engine::World& world) {
  world.types().add<WeaponLauncher>("WeaponLauncher");
  world.types().add<WeaponProjectile>("WeaponProjectile");
  world.types().add<ObjectPool>("ObjectPool");
  world.types().add<PoolObject>("PoolObject");
}

}  // namespace weapons
