/*
 * Fills the world's type registry with the player-side component classes, pairing each C++ type
 * with a string name. The entries do not refer to one another, so their order carries no meaning.
 * Each class comes from one of the player headers included above the function, so a new component
 * needs both its include and its own line here.
 */
#include "player/install.h"

#include "core/world.h"
#include "player/auto_pilot.h"
#include "player/beast_controllers.h"
#include "player/mech_health_link.h"
#include "player/croc_companion.h"
#include "player/croc_shooting_controls.h"
#include "player/car_form.h"
#include "player/dragon_form.h"
#include "player/melee_hits.h"
#include "player/player_cameras.h"
#include "player/player_shooting_controls.h"
#include "player/power_keys.h"
#include "player/projectiles.h"
#include "player/robot_camera.h"
#include "player/robot_colour_set.h"
#include "player/robot_locomotion.h"
#include "player/shake_object.h"
#include "player/trample.h"

namespace ironshift {

void installPlayer(engine::World& world) {
  // Bound by reference so that the entries land in the world's own registry; a copy would be
  // filled and then dropped on return.
  auto& types = world.types();
  // The name is a plain literal equal to the class name, and the compiler does not check that the
  // two agree. After a class rename the string stays as it was, so decide on each separately.
  types.add<PlayerShootingControls>("PlayerShootingControls");
  types.add<PunchEffect>("PunchEffect");
  types.add<KickEffect>("KickEffect");
  types.add<jumpattack>("jumpattack");
  types.add<croushingdamage>("croushingdamage");
  types.add<croucheffectdestroy>("croucheffectdestroy");
  types.add<Pantherpunch>("Pantherpunch");
  types.add<ShakeObject>("ShakeObject");
  types.add<RobotLocomotion>("RobotLocomotion");
  types.add<RobotFollowCamera>("RobotFollowCamera");
  types.add<TouchTrackpad>("TouchTrackpad");
  types.add<PowerKeys>("PowerKeys");
  types.add<AutoPilot>("AutoPilot");
  types.add<RobotColourSet>("RobotColourSet");
  types.add<Trample>("Trample");
  types.add<PlayerBulletMover>("PlayerBulletMover");
  types.add<MissileMover>("MissileMover");
  types.add<LaserDestroyer>("LaserDestroyer");
  types.add<ShieldDestoyer>("ShieldDestoyer");
  types.add<VehicleShieldDestoyer>("VehicleShieldDestoyer");
  types.add<DestroyBlastEnemies>("DestroyBlastEnemies");
  types.add<PantherController>("PantherController");
  types.add<TigerController>("TigerController");
  types.add<MechHealthLink>("MechHealthLink");
  types.add<CrocShootingControls>("CrocShootingControls");
  types.add<CrocCompanion>("CrocCompanion");
  types.add<OrbitcameraRotation>("OrbitcameraRotation");
  types.add<CameraSideScriptAndExpansion>("CameraSideScriptAndExpansion");
  types.add<PlayerCarController>("PlayerCarController");
  types.add<FormulaCollide>("FormulaCollide");
  types.add<noscontroller>("noscontroller");
  types.add<weaponswitch>("weaponswitch");
  // The dragon's flight depends on the first three together, since they find one another through
  // typed handles.
  types.add<DragonFlyController>("DragonFlyController");
  types.add<HelicopterController>("HelicopterController");
  types.add<ControlPanel>("ControlPanel");
  types.add<DragonControllerFire>("DragonControllerFire");
  types.add<DragonSound>("DragonSound");
}

}  // namespace ironshift
