#pragma once
// The wallet's rules on the preference store, shared by the wallet component and the level
// code that pays into it.

namespace engine {
class World;
}

namespace ironshift::wallet {

int golds(engine::World& world);
// Adds a signed amount of golds.
void addGolds(engine::World& world, int delta);
int healthPacks(engine::World& world);
// Adds a signed number of stored health packs.
void addHealthPacks(engine::World& world, int delta);

}  // namespace ironshift::wallet
