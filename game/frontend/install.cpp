/*
 * Adds the front end's component classes to the world's type registry, each under a string equal
 * to its class name, and then has the daily rewards package install itself into the same world.
 */
#include "frontend/install.h"

#include "core/world.h"
#include "daily_rewards/install.h"
#include "frontend/audio_settings.h"
#include "frontend/button_selection.h"
#include "frontend/consent_script.h"
#include "frontend/level_selection.h"
#include "frontend/loading_screens.h"
#include "frontend/menu_navigator.h"
#include "frontend/mianmenu_uimanager.h"
#include "frontend/scene_loader.h"
#include "frontend/scene_selection.h"
#include "frontend/turn_table.h"
#include "frontend/ui_manager_custom.h"
#include "frontend/vehicle_selection.h"

namespace ironshift {

// A new front-end component needs its own line here. The name is written by hand beside the class,
// so renaming a class does not change the string it is registered under.
void installFrontend(engine::World& world) {
  auto& t = world.types();
  t.add<ConsentScript>("ConsentScript");
  t.add<StartNextScene>("StartNextScene");
  // This is the class with the filling bar. loading2 has a method of the same name, which is
  // registered as an op in its own reflect and has nothing to do with this entry.
  t.add<LoadingScene>("LoadingScene");
  t.add<loading2>("loading2");
  t.add<MianmenuUimanager>("MianmenuUimanager");
  t.add<LevelSelection>("LevelSelection");
  t.add<TurnTable>("TurnTable");
  t.add<SceneLoader>("SceneLoader");
  t.add<SceneSelection>("SceneSelection");
  t.add<changepanel>("changepanel");
  t.add<UIManagerCustom>("UIManagerCustom");
  t.add<LevelSelectionCustom>("LevelSelectionCustom");
  t.add<ExitScreen>("ExitScreen");
  t.add<ButtonController>("ButtonController");
  t.add<ButtonSelectionManager>("ButtonSelectionManager");
  t.add<MenuNavigator>("MenuNavigator");
  t.add<AudioOnOff>("AudioOnOff");
  t.add<menuSettingManagerScript>("menuSettingManagerScript");
  t.add<Music_Controller>("Music_Controller");
  t.add<musicVolumeAdjustScript>("musicVolumeAdjustScript");
  t.add<QualitySetting>("QualitySetting");
  t.add<SfxCheck>("SfxCheck");
  t.add<soundclick>("soundclick");
  t.add<playsound>("playsound");
  t.add<OverRideAudioListener>("OverRideAudioListener");
  t.add<IgnoreAudioListener>("IgnoreAudioListener");
  t.add<VehicleSelection>("VehicleSelection");
  // The calendar package serves only the menu.
  daily_rewards::installDailyRewards(world);
}

}  // namespace ironshift
