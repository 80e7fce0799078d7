/*
 * Makes the presentation components known to a world. It sets up the two tween packages first,
 * then adds the component classes to the world's type registry under text names. HitFlash searches
 * the same registry to resolve the type part of its health setting, so the names matter to text
 * settings as well as to C++.
 */
#include "presentation/install.h"

#include "core/world.h"
#include "quick_tween/tweener.h"
#include "tween/install.h"
#include "presentation/button_sounds.h"
#include "presentation/coin_flight.h"
#include "presentation/cutscenes.h"
#include "presentation/damage_numbers.h"
#include "presentation/hit_flash.h"
#include "presentation/inert.h"
#include "presentation/jelly_effects.h"
#include "presentation/player_hazards.h"
#include "presentation/spinners.h"
#include "presentation/texture_swaps.h"
#include "presentation/timers.h"

namespace ironshift {

void installPresentation(engine::World& world) {
  // The jelly loops and the closing panel are the tween packages' only users.
  tween::installTween(world);
  // Leantweenanimations shrinks its panel through this package's Tweener; the jelly loops use the
  // other one.
  quicktween::installQuickTween(world);
  // Each string repeats its class name letter for letter, odd spellings included. Text that refers
  // to a type finds it by this name, so changing a string alone would break that lookup.
  auto& types = world.types();
  types.add<cutscene1>("cutscene1");
  types.add<Cutscenejumpcall>("Cutscenejumpcall");
  types.add<SkipCutscene>("SkipCutscene");
  types.add<CutsceneLauncher>("CutsceneLauncher");
  types.add<Cutscenecontroller_ShipLevel>("Cutscenecontroller_ShipLevel");
  types.add<DestroyAfterSpecificTime>("DestroyAfterSpecificTime");
  types.add<DestroyDelayed>("DestroyDelayed");
  types.add<DestroyTimer>("DestroyTimer");
  types.add<DestroyParticle>("DestroyParticle");
  types.add<Rotation>("Rotation");
  types.add<Rotation1>("Rotation1");
  types.add<Rotator>("Rotator");
  types.add<HieghtRotation>("HieghtRotation");
  types.add<TireRotation>("TireRotation");
  types.add<NewBehaviourScript>("NewBehaviourScript");
  types.add<pani>("pani");
  types.add<SpriteChanger>("SpriteChanger");
  types.add<Animationsoundcntroller>("Animationsoundcntroller");
  types.add<jellyeffectsmall>("jellyeffectsmall");
  types.add<jellyeffect>("jellyeffect");
  types.add<Leantweenanimations>("Leantweenanimations");
  types.add<CustomStickEffect>("CustomStickEffect");
  types.add<ontriggerenter>("ontriggerenter");
  types.add<collision>("collision");
  types.add<EffectsParticleSystemScaler>("EffectsParticleSystemScaler");
  types.add<DrawGizmos>("DrawGizmos");
  types.add<ObjectSpawner>("ObjectSpawner");
  types.add<SlomoEffect>("SlomoEffect");
  types.add<HitFlash>("HitFlash");
  types.add<DamageNumbers>("DamageNumbers");
  types.add<CoinFlight>("CoinFlight");
}

}  // namespace ironshift
