/*
 * A component front for the wallet functions, so that scene objects and reflected operations can
 * reach the stored balances. It holds no balance itself: each getter reads the preference store
 * through the wallet and each setter passes its amount on.
 */
#include "progress/player_preference_manager_script.h"

#include "core/world.h"
#include "progress/wallet.h"

namespace ironshift {

engine::Handle<playerPreferenceManagerScript> playerPreferenceManagerScript::instance;

void playerPreferenceManagerScript::onWake() {
  if (!instance) instance = this;
}

int playerPreferenceManagerScript::GetTotalGolds() const { return wallet::golds(world()); }

// Despite the name this is not an assignment: with 100 stored, -30 leaves 70 and 30 leaves 130.
void playerPreferenceManagerScript::SetTotalGolds(int a) { wallet::addGolds(world(), a); }

int playerPreferenceManagerScript::GettotalHealth() const { return wallet::healthPacks(world()); }

void playerPreferenceManagerScript::SettotalHealth(int a) { wallet::addHealthPacks(world(), a); }

void playerPreferenceManagerScript::reflect(engine::Reflector<playerPreferenceManagerScript>& r) {
  r.field("MusicSensitivity", &playerPreferenceManagerScript::MusicSensitivity);
  r.op("GetTotalGolds", &playerPreferenceManagerScript::GetTotalGolds)
      .op("SetTotalGolds", &playerPreferenceManagerScript::SetTotalGolds)
      .op("GettotalHealth", &playerPreferenceManagerScript::GettotalHealth)
      .op("SettotalHealth", &playerPreferenceManagerScript::SettotalHealth);
  r.singleton(&playerPreferenceManagerScript::instance);
}

}  // namespace ironshift
