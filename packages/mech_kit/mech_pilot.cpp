/*
 * Forwards input to the walker and arsenal every frame, holding no state of its own. Either handle
 * may be empty.
 */
#include "mech_kit/mech_pilot.h"

#include "input/input.h"
#include "mech_kit/mech_arsenal.h"
#include "mech_kit/mech_walker.h"

namespace mech {

void MechPilot::onFrame() {
  using engine::Input;
  if (walker) walker->Drive(Input::getAxis(walkAxis), Input::getAxis(turnAxis), Input::getButton(boostButton));
  if (!arsenal) return;
  arsenal->GunTrigger(Input::getButton(gunButton));
  // Reads the held state, not the press: FireMissiles refuses until reloaded, so holding the
  // button fires a volley after each reload.
  if (Input::getButton(missileButton)) arsenal->FireMissiles();
}

void MechPilot::onDisable() {
  // Leaving the seat lets go of everything, so the mech does not walk on by itself.
  if (walker) walker->Drive(0, 0, false);
  if (arsenal) arsenal->GunTrigger(false);
}

void MechPilot::reflect(engine::Reflector<MechPilot>& r) {
  using P = MechPilot;
  r.field("walker", &P::walker)
      .field("arsenal", &P::arsenal)
      .field("walkAxis", &P::walkAxis)
      .field("turnAxis", &P::turnAxis)
      .field("gunButton", &P::gunButton)
      .field("missileButton", &P::missileButton)
      .field("boostButton", &P::boostButton);
}

}  // namespace mech
