#pragma once
// The mech kit's walking body: it walks and turns tank-style (the stick's vertical walks it,
// the horizontal turns it), boosts while fuel lasts, and refills the tank a moment after the
// boost is let go. A wrecked mech stands still for good.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CharacterController;
}  // namespace engine

namespace mech {

class MechWalker : public engine::Component {
 public:
  engine::Handle<engine::CharacterController> controller;
  engine::Handle<engine::Animator> anim;  // float "Speed" (0 still, 1 walking, 2 boosting)
  float walkSpeed = 9;     // units per second at a full stick
  float turnSpeed = 90;    // degrees per second at a full stick
  float boostFactor = 2.2f;
  float gravity = 30;
  float fuelCapacity = 100;
  float fuelDrain = 25;    // units per second while boosting
  float fuelRefill = 12;   // units per second once refilling
  float refillDelay = 1.5f;  // seconds after the boost is let go before the tank refills
  std::shared_ptr<engine::Template> wreck;  // shown where the mech falls
  engine::Handle<engine::AudioSource> footAudio;
  std::vector<std::shared_ptr<engine::AudioClip>> footClips;  // taken in turn

  // Read-outs.
  float fuel = 100;
  bool boosting = false;  // boosting this frame (asked for, with fuel left and moving)
  bool wrecked = false;

  // What the pilot wants this frame: walk (-1…1), turn (-1…1) and whether to boost.
  void Drive(float walk, float turn, bool boost);
  // Ends the mech: its wreck in its place, no more movement.
  void Wreck();
  // A clip event: the next footfall.
  void Footstep();
  float FuelFraction() const { return fuelCapacity > 0 ? fuel / fuelCapacity : 0.0f; }

  void onEnable() override;
  void onFrame() override;

  static void reflect(engine::Reflector<MechWalker>& r);

 private:
  float walk_ = 0, turn_ = 0;
  bool boost_ = false;
  float fallSpeed_ = 0;
  double refillAt_ = 0;  // game time the tank may start refilling
  size_t nextFoot_ = 0;
};

}  // namespace mech
