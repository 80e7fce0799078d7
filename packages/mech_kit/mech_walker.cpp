/*
 * Turns the pilot's stored input into motion once a frame. Drive only records clamped values, and
 * onFrame reads them to turn, spend or refill fuel, move and set the animator's speed. Input stays
 * in force until the next Drive or enable, so a pilot must send zeros to stop the mech. Wreck sets
 * a flag that ends onFrame early, and enabling the object again does not clear it.
 */
#include "mech_kit/mech_walker.h"

#include <algorithm>
#include <cmath>

#include "animation/animator.h"
#include "audio/audio_source.h"
#include "core/world.h"
#include "physics/character_controller.h"

namespace mech {

void MechWalker::onEnable() { walk_ = turn_ = 0, boost_ = false; }

void MechWalker::Drive(float walk, float turn, bool boost) {
  walk_ = std::clamp(walk, -1.0f, 1.0f);
  turn_ = std::clamp(turn, -1.0f, 1.0f);
  boost_ = boost;
}

void MechWalker::Wreck() {
  if (wrecked) return;
  // Set before the wreck is spawned, so further calls return at the check above and one mech
  // leaves one wreck.
  wrecked = true;
  boosting = false;
  if (anim) anim->setFloat("Speed", 0);
  if (wreck) world().instantiate(*wreck, transform().position(), transform().rotation());
  object().setActive(false);
}

void MechWalker::Footstep() {
  if (!footAudio || footClips.empty()) return;
  footAudio->PlayOneShot(footClips[nextFoot_++ % footClips.size()]);
}

void MechWalker::onFrame() {
  const float dt = world().time().deltaTime;
  if (dt <= 0 || wrecked) return;
  const double now = world().time().time;
  transform().rotate(glm::vec3(0, 1, 0), turn_ * turnSpeed * dt, engine::Space::Self);

  // A boost needs fuel and a stick pushed; it burns the tank, and asking for it holds off the
  // refill, so an emptied tank refills only once the boost is let go.
  const bool asked = boost_ && std::fabs(walk_) > 0.1f;
  boosting = asked && fuel > 0;
  if (asked) refillAt_ = now + refillDelay;
  if (boosting) {
    // At the default drain of 25 a full tank of 100 lasts 4 seconds.
    fuel = std::max(0.0f, fuel - fuelDrain * dt);
  } else if (now >= refillAt_) {
    fuel = std::min(fuelCapacity, fuel + fuelRefill * dt);
  }
  const float speed = walk_ * walkSpeed * (boosting ? boostFactor : 1.0f);
  glm::vec3 move = transform().forward() * speed * dt;

  if (controller) {
    // The reset stops gravity piling up while grounded: with dt 0.02 and gravity 30, the speed is
    // -2.6 each grounded frame.
    if (controller->isGrounded() && fallSpeed_ < 0) fallSpeed_ = -2;  // pressed to the ground down slopes
    fallSpeed_ -= gravity * dt;
    move.y = fallSpeed_ * dt;
    controller->move(move);
  } else {
    transform().translate(move, engine::Space::World);
  }
  // Uses the stick's size, so walking backwards also reads as 1 or 2.
  if (anim) anim->setFloat("Speed", std::fabs(walk_) < 0.05f ? 0.0f : (boosting ? 2.0f : 1.0f));
}

void MechWalker::reflect(engine::Reflector<MechWalker>& r) {
  using W = MechWalker;
  r.field("controller", &W::controller)
      .field("anim", &W::anim)
      .field("walkSpeed", &W::walkSpeed)
      .field("turnSpeed", &W::turnSpeed)
      .field("boostFactor", &W::boostFactor)
      .field("gravity", &W::gravity)
      .field("fuelCapacity", &W::fuelCapacity)
      .field("fuelDrain", &W::fuelDrain)
      .field("fuelRefill", &W::fuelRefill)
      .field("refillDelay", &W::refillDelay)
      .field("wreck", &W::wreck)
      .field("footAudio", &W::footAudio)
      .field("footClips", &W::footClips)
      .field("fuel", &W::fuel)
      .field("boosting", &W::boosting)
      .field("wrecked", &W::wrecked);
  r.op("Drive", &W::Drive).op("Wreck", &W::Wreck).op("Footstep", &W::Footstep).op("FuelFraction", &W::FuelFraction);
}

}  // namespace mech
