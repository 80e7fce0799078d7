#pragma once
// The robot screen: pages through the three robots on their stand, shows each one's powers and
// the wallet's golds, and keeps the robot shown under "VehicleIndex". It also grants the
// daily-reward calendar's prizes.

#include <vector>

#include "core/handle.h"
#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/text.h"

namespace ironshift {

class VehicleSelection : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  // The screen that woke last.
  static engine::Handle<VehicleSelection> instance;

  std::vector<ObjectRef> vehicles;     // the robot models, 0–2
  std::vector<ObjectRef> robotPowers;  // each robot's powers panel
  ObjectRef NextBtn;
  std::vector<engine::Handle<engine::Text>> Coin;
  int vIndex = 0;
  int totalGOld = 0;
  ClipRef ClickSound;

  // "left" or "right" from the page arrows.
  void ButtonClick(const std::string& btnName);
  void UpdateCoins();
  void RobotPowers();
  void HideVehicles();
  void UnlockDailyRewardRobot();
  void UnlockDailyRewardRobot_2();
  // The calendar's grant of day 1–7.
  void Updated_Coins(int day);
  void Waitt() { HideVehicles(); }

  void onWake() override { instance = this; }
  void onFirstFrame() override;
  void onPhysicsStep() override;

  static void reflect(engine::Reflector<VehicleSelection>& r);

 private:
  void showRobotPrize(int index);
};

}  // namespace ironshift
