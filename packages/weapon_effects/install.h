#pragma once
// The weapon-effects package's entry point: WeaponLauncher, WeaponProjectile, ObjectPool and
// PoolObject. The shots need the physics concern for their rays; without it they fly through
// everything.

namespace engine {
class World;
}

namespace weapons {

void installWeaponEffects(engine::World& world);

}  // namespace weapons
