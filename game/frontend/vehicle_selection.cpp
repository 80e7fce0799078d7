/*
 * Lets the screen follow one index, vIndex, which the arrows move through 0 to 2 and save.
 * HideVehicles switches all models off, and the physics step then switches on the one at vIndex,
 * so code that changes the robot only has to hide and set the index. Calendar prizes go through
 * the screen held in instance, which may be gone; gold is paid into the wallet either way.
 */
#include "frontend/vehicle_selection.h"

#include <string>

#include "core/world.h"
#include "frontend/menu_platform.h"
#include "level/scene_helpers.h"
#include "progress/progress_keys.h"
#include "progress/wallet.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<VehicleSelection> VehicleSelection::instance;

namespace {
constexpr int kRobots = 3;
// Seconds from the first frame until Waitt hides the models once.
constexpr float kHideDelay = 1.0f;

// The gold prizes of the calendar's days; days 3 and 7 give a robot instead.
int goldPrize(int day) {
  switch (day) {
    case 1: return 200;
    case 2: return 500;
    case 4: return 700;
    case 5: return 1000;
    case 6: return 1500;
    default: return 0;
  }
}
}  // namespace

void VehicleSelection::onFirstFrame() {
  setActive(NextBtn, true);
  UpdateCoins();
  auto& prefs = world().prefs();
  vIndex = prefs.getInt(keys::kVehicleIndex, 0);
  // A damaged store must not pick a robot that is not there.
  if (vIndex < 0 || vIndex >= kRobots) vIndex = 0;
  // Writing back replaces a damaged value, such as 7, with the 0 picked above, and stores 0 on a
  // first run.
  prefs.setInt(keys::kVehicleIndex, vIndex);
  RobotPowers();
  // Clears any model the scene left on beside the chosen one; the next physics step shows the
  // model at vIndex again.
  invoke("Waitt", kHideDelay);
}

// The cast needs vIndex to be zero or more, or it would turn into a huge index.
void VehicleSelection::onPhysicsStep() { setActiveAt(vehicles, static_cast<size_t>(vIndex), true); }

void VehicleSelection::ButtonClick(const std::string& btnName) {
  if (btnName == "left") {
    HideVehicles();
    menu::playClick(*this, ClickSound);
    // The pages form a ring: left from 0 goes to 2, and right from 2 goes to 0.
    vIndex = vIndex == 0 ? kRobots - 1 : vIndex - 1;
    RobotPowers();
  } else if (btnName == "right") {
    HideVehicles();
    menu::playClick(*this, ClickSound);
    vIndex = vIndex == kRobots - 1 ? 0 : vIndex + 1;
    RobotPowers();
  } else {
    // Any other name leaves the index, the models and the saved choice alone.
    return;
  }
  setActive(NextBtn, true);
  world().prefs().setInt(keys::kVehicleIndex, vIndex);
}

void VehicleSelection::UpdateCoins() {
  totalGOld = wallet::golds(world());
  for (const auto& t : Coin) setText(t, " " + std::to_string(totalGOld));
}

void VehicleSelection::RobotPowers() {
  setActiveAll(robotPowers, false);
  setActiveAt(robotPowers, static_cast<size_t>(vIndex), true);
}

void VehicleSelection::HideVehicles() { setActiveAll(vehicles, false); }

void VehicleSelection::showRobotPrize(int index) {
  vIndex = index;
  setActive(NextBtn, true);
  HideVehicles();
}

void VehicleSelection::UnlockDailyRewardRobot() { showRobotPrize(1); }
void VehicleSelection::UnlockDailyRewardRobot_2() { showRobotPrize(2); }

void VehicleSelection::Updated_Coins(int day) {
  VehicleSelection* screen = instance.get();
  if (day == 3) {
    if (screen) screen->UnlockDailyRewardRobot();
    return;
  }
  if (day == 7) {
    if (screen) screen->UnlockDailyRewardRobot_2();
    return;
  }
  const int golds = goldPrize(day);
  // A day outside 1 to 7 has no prize, so the wallet is not touched.
  if (golds == 0) return;
  wallet::addGolds(world(), golds);
  // Must follow addGolds, because UpdateCoins reads the total from the wallet again.
  if (screen) screen->UpdateCoins();
}

void VehicleSelection::reflect(engine::Reflector<VehicleSelection>& r) {
  r.field("vehicles", &VehicleSelection::vehicles)
      .field("robotPowers", &VehicleSelection::robotPowers)
      .field("NextBtn", &VehicleSelection::NextBtn)
      .field("Coin", &VehicleSelection::Coin)
      .field("vIndex", &VehicleSelection::vIndex)
      .field("totalGOld", &VehicleSelection::totalGOld)
      .field("ClickSound", &VehicleSelection::ClickSound);
  r.op("ButtonClick", &VehicleSelection::ButtonClick)
      .op("UpdateCoins", &VehicleSelection::UpdateCoins)
      .op("RobotPowers", &VehicleSelection::RobotPowers)
      .op("HideVehicles", &VehicleSelection::HideVehicles)
      .op("UnlockDailyRewardRobot", &VehicleSelection::UnlockDailyRewardRobot)
      .op("UnlockDailyRewardRobot_2", &VehicleSelection::UnlockDailyRewardRobot_2)
      .op("Updated_Coins", &VehicleSelection::Updated_Coins)
      .op("Waitt", &VehicleSelection::Waitt);
  r.singleton(&VehicleSelection::instance);
}

}  // namespace ironshift
