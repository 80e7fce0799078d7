/*
 * Reads and changes the two balances directly in the world's preferences, with nothing cached.
 * Additions go through addToInt, so they saturate, but a balance may go below zero.
 */
#include "progress/wallet.h"

#include "core/world.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift::wallet {

int golds(engine::World& world) { return world.prefs().getInt(keys::kTotalGolds, 0); }
void addGolds(engine::World& world, int delta) { addToInt(world.prefs(), keys::kTotalGolds, delta); }
int healthPacks(engine::World& world) { return world.prefs().getInt(keys::kTotalHealth, 0); }
void addHealthPacks(engine::World& world, int delta) { addToInt(world.prefs(), keys::kTotalHealth, delta); }

}  // namespace ironshift::wallet
