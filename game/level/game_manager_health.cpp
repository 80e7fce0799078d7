// GameManager: the player's health, death and health packs.

#include <string>

#include "core/world.h"
#include "level/game_manager.h"
#include "level/platform.h"
#include "level/scene_helpers.h"
#include "level/ui_manager.h"
#include "progress/wallet.h"

namespace ironshift {

void GameManager::ReducePlayerHealth(float damage) {
  // Each hit schedules its own hide; the first one due hides the warning.
  invoke("StopWarning", 2.0f);
  playerHealth -= damage;
  setActiveOf(warning, true);
  setFill(healthbar, playerHealth / 100.0f);
  if (playerHealth > 0 || !deadOnce) return;
  // After the win the level is over: a lethal hit (enemies may still shoot) is no death.
  if (UIManager::instance && UIManager::instance->won()) return;

  gameOver = true;
  deadOnce = false;
  // Only the robot has a death pose and explodes; the other forms turn into their wrecks.
  if (activePlayer && platform::robotControls(*activePlayer)) {
    platform::fireTrigger(*activePlayer, "Death");
    if (blast) {
      engine::Object& boom =
          world().instantiate(*blast, activePlayer->transform().position(), activePlayer->transform().rotation());
      world().destroy(boom, 2.0f);
    }
  }
  if (UIManager::instance) {
    setActiveAt(UIManager::instance->Controls, 0, false);
    setActiveAt(UIManager::instance->Controls, 1, false);
    UIManager::instance->invoke("LoseDelay", 2.5f);
  }
}

void GameManager::StopWarning() { setActiveOf(warning, false); }

void GameManager::UseHealth() {
  healthvalue = wallet::healthPacks(world());
  // A count below zero can only come from a damaged store; it buys nothing either.
  if (healthvalue <= 0) {
    setActive(healthinfo, true);
    return;
  }
  setActiveAll(healthEffect, true);
  if (activePlayer && activePlayer->name() == "RobotPlayer") {
    platform::callIfPresent(platform::robotControls(*activePlayer), "healthgainanimation");
    platform::playOnce(source, cheetapower);
  }
  wallet::addHealthPacks(world(), -1);
  showPackCount(wallet::healthPacks(world()));
  playerHealth += 25;
  setFill(healthbar, playerHealth / 100.0f);
  invoke("hidehealtheffect", 2.0f);
}

void GameManager::hidehealtheffect() { setActiveAll(healthEffect, false); }

void GameManager::AddHealth() {
  wallet::addHealthPacks(world(), 1);
  showPackCount(wallet::healthPacks(world()));
}

void GameManager::HealthCheck() { showPackCount(wallet::healthPacks(world())); }

void GameManager::healthpickupsound() { platform::playOnce(source, sound); }

void GameManager::showPackCount(int count) { setText(playertotalHealth, std::to_string(count)); }

}  // namespace ironshift
