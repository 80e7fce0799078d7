/*
 * Fills a world's type registry with the components that level scenes use, each under a string
 * equal to its class name. Progress types and level types go in through separate functions, so a
 * caller can install one set without the other. Code that finds a type by name, as the platform
 * helpers do, gets null until the registration has run.
 */
#include "level/register.h"

#include "core/world.h"
#include "level/checkpoints.h"
#include "presentation/back_key.h"
#include "presentation/button_selection.h"
#include "presentation/menu_navigator.h"
#include "presentation/counnter_effect.h"
#include "presentation/floating_points.h"
#include "presentation/low_health_pulse.h"
#include "level/current_level_hide_and_seek.h"
#include "level/game_manager.h"
#include "level/hidetimer.h"
#include "level/level_stats.h"
#include "level/mode_content.h"
#include "level/level_triggers.h"
#include "level/messages.h"
#include "level/outcome_companions.h"
#include "level/pickup.h"
#include "level/player_fall.h"
#include "level/player_healh_slider.h"
#include "level/point_system.h"
#include "level/power_up_rotation.h"
#include "level/spawn_enemy.h"
#include "level/spawn_location.h"
#include "level/timer.h"
#include "level/timer_ui.h"
#include "level/transformation_companions.h"
#include "level/ui_manager.h"
#include "progress/player_preference_manager_script.h"

namespace ironshift {

void registerProgressTypes(engine::World& world) {
  world.types().add<playerPreferenceManagerScript>("playerPreferenceManagerScript");
}

// The strings are run-time lookup keys, so odd spellings such as "CounnterEffect" or
// "PlayerHealhSlider" are part of the contract. Renaming a class does not change its key, and
// changing a key makes a lookup by the old name fail.
void registerLevelTypes(engine::World& world) {
  // Bound by reference so that the additions reach the world's own registry; a plain auto would
  // ask for a copy.
  auto& t = world.types();
  t.add<GameManager>("GameManager");
  t.add<LevelStats>("LevelStats");
  t.add<ModeContent>("ModeContent");
  t.add<TransformationTexturing>("TransformationTexturing");
  t.add<RobotToCarTransformationHandler>("RobotToCarTransformationHandler");
  t.add<Robot_Landing>("Robot_Landing");
  t.add<ActivateTransform>("ActivateTransform");
  t.add<PointSystem>("PointSystem");
  t.add<SpawnLocation>("SpawnLocation");
  t.add<SpawnEnemy>("SpawnEnemy");
  t.add<PowerUpRotation>("PowerUpRotation");
  t.add<PlayerHealhSlider>("PlayerHealhSlider");
  // Its reflect is empty, so it offers no fields or operations by name, but it still needs an
  // entry to be found as a type.
  t.add<PlayerFall>("PlayerFall");
  t.add<pickup>("pickup");
  t.add<UIManager>("UIManager");
  t.add<GiftCollect>("GiftCollect");
  t.add<levelcompleteenemyhide>("levelcompleteenemyhide");
  t.add<LevelCompletedEffects>("LevelCompletedEffects");
  t.add<LevelUp>("LevelUp");
  t.add<TotalKilledImages>("TotalKilledImages");
  t.add<hidecoineffect>("hidecoineffect");
  t.add<TimerUI>("TimerUI");
  t.add<Timer>("Timer");
  t.add<LevelTriggers>("LevelTriggers");
  t.add<hidetimer>("hidetimer");
  t.add<CurrentLevelHideandSeek>("CurrentLevelHideandSeek");
  t.add<UserMessages>("UserMessages");
  t.add<PromptMessage>("PromptMessage");
  t.add<AlertMessages>("AlertMessages");
  t.add<hideinfopanel>("hideinfopanel");
  t.add<pause>("pause");
  t.add<Checkpoint>("Checkpoint");
  t.add<CheckpointController>("CheckpointController");
  t.add<LookAtTargetController>("LookAtTargetController");
  // Components from the presentation headers are registered here too, so one call covers play and
  // its on-screen effects.
  t.add<CounnterEffect>("CounnterEffect");
  t.add<BackKey>("BackKey");
  t.add<ButtonController>("ButtonController");
  t.add<ButtonSelectionManager>("ButtonSelectionManager");
  t.add<MenuNavigator>("MenuNavigator");
  t.add<LowHealthPulse>("LowHealthPulse");
  t.add<FloatingPoints>("FloatingPoints");
}

}  // namespace ironshift
