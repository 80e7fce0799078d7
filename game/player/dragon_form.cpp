/*
 * Switches the dragon between walking and flying and runs the flight itself. FlyingDragon hands
 * the rigid body from the walking components to HelicopterController and ControlPanel, and
 * WalkDragon hands it back. In flight, ControlPanel turns the held keys into a list of codes on
 * every physics step and passes it to OnKeyPressed, which adjusts the engine force and hMove,
 * while HelicopterController::onPhysicsStep reads that force and the stick axes and pushes the
 * body. A collision with anything but a Barrel ends the flight through WalkDragon.
 */
#include "player/dragon_form.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "animation/animator.h"
#include "core/world.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "level/platform.h"
#include "log/log.h"
#include "physics/rigid_body.h"
#include "scene/object.h"
#include "scene/transform.h"
#include "ui/text.h"
#include "weapon_effects/weapon_launcher.h"

namespace ironshift {
namespace {

// A handle left unset in the scene is skipped here, so callers can pass optional objects without
// checking them.
void show(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// Serves vinput and vcontroller, which are held as base Component handles; the two flight
// components have typed handles and are switched at the call site.
void enable(const engine::Handle<engine::Component>& c, bool on) {
  if (c) c->setEnabled(on);
}

// The clamp on t keeps the result between a and b, so a large smoothing factor lands on the target
// instead of passing it: lerp(0, 30, 1.5) gives 30, not 45.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// --- DragonFlyController ---

void DragonFlyController::reflect(engine::Reflector<DragonFlyController>& r) {
  r.field("dragonanim", &DragonFlyController::dragonanim)
      .field("dragonrigidbody", &DragonFlyController::dragonrigidbody)
      .field("vinput", &DragonFlyController::vinput)
      .field("vcontroller", &DragonFlyController::vcontroller)
      .field("helicontroller", &DragonFlyController::helicontroller)
      .field("helicontrolpanel", &DragonFlyController::helicontrolpanel)
      .field("flyButton", &DragonFlyController::flyButton)
      .field("flycontrol", &DragonFlyController::flycontrol)
      .field("fire", &DragonFlyController::fire)
      .field("groundfire", &DragonFlyController::groundfire)
      .field("Flyfire", &DragonFlyController::Flyfire)
      .field("walksource", &DragonFlyController::walksource)
      .field("walksound", &DragonFlyController::walksound)
      .field("dragonsource", &DragonFlyController::dragonsource)
      .field("dragonroar", &DragonFlyController::dragonroar)
      .field("dragonflysource", &DragonFlyController::dragonflysource)
      .field("dragonfly", &DragonFlyController::dragonfly);
  // UnWeightLayer has to stay in this list under exactly this name, because both ground attacks
  // schedule it by that string.
  r.op("FlyingDragon", &DragonFlyController::FlyingDragon)
      .op("WalkDragon", &DragonFlyController::WalkDragon)
      .op("GroundAttack", &DragonFlyController::GroundAttack)
      .op("GroundAttack_2", &DragonFlyController::GroundAttack_2)
      .op("UnWeightLayer", &DragonFlyController::UnWeightLayer)
      .op("pointdownfire", &DragonFlyController::pointdownfire)
      .op("pointup", &DragonFlyController::pointup)
      .op("DragonWalk", &DragonFlyController::DragonWalk)
      .op("DragonFly", &DragonFlyController::DragonFly);
}

// Sets only the buttons to the walking state; the animator, the body and the component switches
// stay as the scene set them until the first take-off or landing.
void DragonFlyController::onFirstFrame() {
  for (const auto& o : flycontrol) show(o, false);
  show(Flyfire, false);
  show(groundfire, true);
}

void DragonFlyController::FlyingDragon() {
  if (dragonanim) {
    dragonanim->setLayerWeight(1, 1);
    dragonanim->setBool("Fly", true);
  }
  // Yaw is freed because HelicopterController turns the body by torque, while pitch and roll stay
  // frozen because it writes those two angles itself. The drag values make speed and spin die away
  // once thrust and torque stop.
  if (engine::RigidBody* b = dragonrigidbody.get()) {
    b->drag = 1;
    b->angularDrag = 4;
    b->freezePositionX = b->freezePositionY = b->freezePositionZ = false;
    b->freezeRotationY = false;
    b->freezeRotationX = b->freezeRotationZ = true;
  }
  // Walking and flight act on the same body, so one pair of components goes off as the other comes
  // on. Enabling helicontroller also resets its engine force through onEnable, so each take-off
  // starts from the same lift.
  enable(vinput, false);
  enable(vcontroller, false);
  if (helicontroller) helicontroller->setEnabled(true);
  if (helicontrolpanel) helicontrolpanel->setEnabled(true);
  show(flyButton, false);
  for (const auto& o : flycontrol) show(o, true);
  show(Flyfire, true);
  // The flag keeps the message to one per component, however often the dragon takes off.
  if (!toldNoFlyingEnemy_) {
    toldNoFlyingEnemy_ = true;
    engine::log::info("DragonFlyController: no flying enemy is in the game yet; the take-off asks the level for one");
  }
  if (GameManager* gm = GameManager::live()) gm->SpawnEnemyCarAi();
  show(groundfire, false);
}

// Reverses FlyingDragon, and is reached both as a named op and from HelicopterController when the
// body touches something. Each step sets a fixed value, so a further call while already walking
// leaves the same state.
void DragonFlyController::WalkDragon() {
  if (dragonanim) {
    dragonanim->setBool("Fly", false);
    dragonanim->setLayerWeight(1, 0);
  }
  // All three rotation axes are frozen so that contacts cannot tip the walking body over, and
  // linear drag returns to 0 so that it no longer slows a fall.
  if (engine::RigidBody* b = dragonrigidbody.get()) {
    b->drag = 0;
    b->angularDrag = 0.05f;
    b->freezePositionX = b->freezePositionY = b->freezePositionZ = false;
    b->freezeRotationX = b->freezeRotationY = b->freezeRotationZ = true;
  }
  enable(vinput, true);
  enable(vcontroller, true);
  // Once disabled, helicontroller also ignores key codes, since its listener tests
  // isActiveAndEnabled before passing them on.
  if (helicontroller) helicontroller->setEnabled(false);
  if (helicontrolpanel) helicontrolpanel->setEnabled(false);
  show(flyButton, true);
  for (const auto& o : flycontrol) show(o, false);
  show(Flyfire, false);
  show(groundfire, true);
}

// Layer 2 needs weight for the attack to show over the walk, so it is raised before the trigger is
// set; UnWeightLayer drops it again after kAttackLayerTime.
void DragonFlyController::GroundAttack() {
  if (dragonanim) {
    dragonanim->setLayerWeight(2, 1);
    dragonanim->setTrigger("fire");
  }
  invoke("UnWeightLayer", kAttackLayerTime);
}

void DragonFlyController::GroundAttack_2() {
  if (dragonanim) {
    dragonanim->setLayerWeight(1, 1);
    dragonanim->setTrigger("flyfire");
  }
  invoke("UnWeightLayer", kAttackLayerTime);
}

void DragonFlyController::UnWeightLayer() {
  if (dragonanim) dragonanim->setLayerWeight(2, 0);
}

// The press half of the fire button, with pointup as the release half. The roar does not depend on
// the launcher, so it is still requested when fire is unset.
void DragonFlyController::pointdownfire() {
  platform::playOnce(dragonsource, dragonroar);
  if (fire) fire->Fire();
}

void DragonFlyController::pointup() {
  if (fire) fire->pointfireUp();
}

void DragonFlyController::DragonWalk() { platform::playOnce(walksource, walksound); }
void DragonFlyController::DragonFly() { platform::playOnce(dragonflysource, dragonfly); }

// --- ControlPanel ---

void ControlPanel::reflect(engine::Reflector<ControlPanel>& r) {
  r.field("MusicSound", &ControlPanel::MusicSound)
      .field("SpeedUp", &ControlPanel::SpeedUp)
      .field("SpeedDown", &ControlPanel::SpeedDown)
      .field("Forward", &ControlPanel::Forward)
      .field("Back", &ControlPanel::Back)
      .field("Left", &ControlPanel::Left)
      .field("Right", &ControlPanel::Right)
      .field("TurnLeft", &ControlPanel::TurnLeft)
      .field("TurnRight", &ControlPanel::TurnRight)
      .field("MusicOffOn", &ControlPanel::MusicOffOn)
      .field("keyCodes", &ControlPanel::keyCodes);
}

bool ControlPanel::held(const std::string& key) {
  return engine::Input::getKey(key) || engine::Input::getButton(key);
}

// The order must match PressedKeyCode, because onPhysicsStep casts the index straight to the enum:
// Forward sits at index 2, which is ForwardPressed. The list is rebuilt here, replacing whatever
// keyCodes held before.
void ControlPanel::onWake() { keyCodes = {SpeedUp, SpeedDown, Forward, Back, Left, Right, TurnLeft, TurnRight}; }

void ControlPanel::onPhysicsStep() {
  // Codes come out in enum order, not in the order the keys went down: with E and then W held, the
  // list is ForwardPressed (2), TurnRightPressed (7).
  std::vector<PressedKeyCode> pressed;
  for (size_t i = 0; i < keyCodes.size(); ++i)
    if (held(keyCodes[i])) pressed.push_back(static_cast<PressedKeyCode>(i));
  // Listeners are called even when the list is empty, because OnKeyPressed uses such steps to
  // bring hMove back towards zero.
  for (const auto& l : listeners_) l(pressed);
  // A volume of 1 marks the music as started, so holding the key does not restart the track on
  // every step.
  if (held(MusicOffOn) && MusicSound && MusicSound->volume != 1) {
    MusicSound->volume = 1;
    MusicSound->Play();
  }
}

// --- HelicopterController ---

void HelicopterController::reflect(engine::Reflector<HelicopterController>& r) {
  r.field("HelicopterSound", &HelicopterController::HelicopterSound)
      .field("ControlPanel", &HelicopterController::ControlPanel)
      .field("HelicopterModel", &HelicopterController::HelicopterModel)
      .field("MainRotorController", &HelicopterController::MainRotorController)
      .field("SubRotorController", &HelicopterController::SubRotorController)
      .field("heightText", &HelicopterController::heightText)
      .field("TurnForce", &HelicopterController::TurnForce)
      .field("ForwardForce", &HelicopterController::ForwardForce)
      .field("ForwardTiltForce", &HelicopterController::ForwardTiltForce)
      .field("TurnTiltForce", &HelicopterController::TurnTiltForce)
      .field("EffectiveHeight", &HelicopterController::EffectiveHeight)
      .field("turnTiltForcePercent", &HelicopterController::turnTiltForcePercent)
      .field("turnForcePercent", &HelicopterController::turnForcePercent)
      .field("_engineForce", &HelicopterController::_engineForce)
      .field("dragonfly", &HelicopterController::dragonfly)
      .field("hMove", &HelicopterController::hMove)
      .field("hTilt", &HelicopterController::hTilt)
      .field("hTurn", &HelicopterController::hTurn)
      .field("IsOnGround", &HelicopterController::IsOnGround)
      .field("Up", &HelicopterController::Up)
      .field("Down", &HelicopterController::Down);
  r.op("EngineForce", &HelicopterController::EngineForce)
      .op("SetEngineForce", &HelicopterController::SetEngineForce)
      .op("Adjustheight", &HelicopterController::Adjustheight)
      .op("UpHeli", &HelicopterController::UpHeli)
      .op("Upcancel", &HelicopterController::Upcancel)
      .op("DownHeli", &HelicopterController::DownHeli)
      .op("DownCancel", &HelicopterController::DownCancel);
}

// Keeps everything that follows the engine in step with the force. For v = 15 the rotor rates are
// 1200 and 600 and the pitch is 0.375; the pitch stops rising at v = 48, where it reaches 1.2.
void HelicopterController::SetEngineForce(float v) {
  rotorSpin_[0] = v * 80;
  rotorSpin_[1] = v * 40;
  if (HelicopterSound) HelicopterSound->pitch = std::clamp(v / 40.0f, 0.0f, 1.2f);
  if (heightText) heightText->text = fmt::format("Height [ {} ] ", static_cast<int>(v));
  _engineForce = v;
}

void HelicopterController::onFirstFrame() {
  if (ControlPanel && !subscribed_) {
    subscribed_ = true;
    // The listener captures a handle instead of this, because ControlPanel has no way to remove a
    // listener and may call it after this component is gone; get() then yields null and the call
    // does nothing.
    engine::Handle<HelicopterController> self(this);
    ControlPanel->addKeyPressedListener([self](const std::vector<PressedKeyCode>& keys) {
      if (HelicopterController* h = self.get(); h && h->isActiveAndEnabled()) h->OnKeyPressed(keys);
    });
  }
}

void HelicopterController::onEnable() { SetEngineForce(kEngineForceOnEnable); }

void HelicopterController::OnKeyPressed(const std::vector<PressedKeyCode>& obj) {
  const float dt = engine::Time::kFixedStep;
  // Without a key, each axis of hMove moves one step back towards zero. A direction key in the
  // loop below overwrites that step with its own.
  float sY = hMove.y > 0 ? -dt : (hMove.y < 0 ? dt : 0.0f);
  float sX = hMove.x > 0 ? -dt : (hMove.x < 0 ? dt : 0.0f);
  engine::RigidBody* body = HelicopterModel.get();
  const float m = body ? body->mass : 1.0f;
  for (PressedKeyCode k : obj) {
    switch (k) {
      case PressedKeyCode::SpeedUpPressed:
        // The change is per physics step, not per key press, so holding the key keeps adding 0.5
        // with no upper limit here.
        _engineForce += 0.5f;
        break;
      case PressedKeyCode::SpeedDownPressed:
        _engineForce -= 0.5f;
        // Cuts the engine out below 3 and keeps the force from going negative. From 15, the 24th
        // step reaches 3 and stays there, and the 25th gives 2.5, which becomes 0.
        if (_engineForce < 3) _engineForce = 0;
        break;
      default:
        // On the ground only the two engine keys work; direction and turn keys are dropped.
        if (IsOnGround) break;
        // Opposite keys do not cancel out: the later code in the list wins, so Back beats Forward
        // and Right beats Left. The turn torque weakens as hMove.y grows, from 1.3 times the mass
        // at 0 to 0.3 times at full deflection with the default setting.
        if (k == PressedKeyCode::ForwardPressed) sY = dt;
        else if (k == PressedKeyCode::BackPressed) sY = -dt;
        else if (k == PressedKeyCode::LeftPressed) sX = -dt;
        else if (k == PressedKeyCode::RightPressed) sX = dt;
        else if (body && k == PressedKeyCode::TurnLeftPressed)
          body->addRelativeTorque({0, -(turnForcePercent - std::fabs(hMove.y)) * m, 0});
        else if (body && k == PressedKeyCode::TurnRightPressed)
          body->addRelativeTorque({0, (turnForcePercent - std::fabs(hMove.y)) * m, 0});
        break;
    }
  }
  hMove.x = std::clamp(hMove.x + sX, -1.0f, 1.0f);
  hMove.y = std::clamp(hMove.y + sY, -1.0f, 1.0f);
}

void HelicopterController::onPhysicsStep() {
  engine::RigidBody* body = HelicopterModel.get();
  if (!body) return;
  const float dt = engine::Time::kFixedStep;
  const float m = body->mass;
  engine::Transform& t = body->transform();
  const float H = engine::Input::getAxis("Horizontal");
  const float V = engine::Input::getAxis("Vertical");

  // Lift: full at height 0, nothing from EffectiveHeight up.
  const float k = EffectiveHeight > 0 ? std::clamp(t.position().y / EffectiveHeight, 0.0f, 1.0f) : 1.0f;
  // With the defaults, a body at height 25 under force 15 gets 0.75 * 15 = 11.25 times its mass.
  // Scaling by mass gives light and heavy bodies the same climb.
  body->addForce(t.up() * ((1 - k) * _engineForce * m));

  // Yaw.
  const float turn = TurnForce * lerp(H, H * (turnTiltForcePercent - std::fabs(V)), std::max(0.0f, V));
  // Forward stick softens the turn: with H = 1 and the default settings the target is 3 at V = 0
  // but 1.5 at V = 1. hTurn closes only a part of the gap per step, so the yaw builds up
  // gradually.
  hTurn = lerp(hTurn, turn, dt * TurnForce);
  body->addRelativeTorque({0, hTurn * m, 0});

  // Thrust, forwards or backwards; the forward tilt setting plays no part.
  if (V > 0) body->addForce(t.forward() * (V * ForwardForce * m));
  else if (V < 0) body->addForce(-t.forward() * (std::fabs(V) * ForwardForce * m));

  // Tilt: bank twice the smoothed roll into the turn, pitch held at hTilt.y.
  hTilt.x = lerp(hTilt.x, H * TurnTiltForce, dt);
  // The current yaw is read back and kept, since the torque above owns it; only pitch and roll are
  // overwritten. A full stick settles at hTilt.x = 30 by default, which is a roll of -60 degrees.
  const glm::vec3 e = t.localEulerAngles();
  t.setLocalEulerAngles({hTilt.y, e.y, -2 * hTilt.x});

  // The rotor visuals spin with the engine.
  const float spins[2] = {rotorSpin_[0], rotorSpin_[1]};
  const engine::Handle<engine::Object>* rotors[2] = {&MainRotorController, &SubRotorController};
  for (int i = 0; i < 2; ++i)
    if (engine::Object* r = rotors[i]->get()) r->transform().rotate({0, spins[i] * dt, 0});
}

// A Barrel is ignored so that touching one does not end the flight. Any other contact counts as
// landing, whatever its direction, and WalkDragon then disables the flight components linked to
// dragonfly.
void HelicopterController::onCollisionEnter(const engine::Collision& c) {
  if (c.object && c.object->compareTag("Barrel")) return;
  IsOnGround = true;
  if (dragonfly) dragonfly->WalkDragon();
}

// Clearing the flag lets OnKeyPressed accept the direction and turn keys again.
void HelicopterController::onCollisionExit(const engine::Collision&) { IsOnGround = false; }

// --- DragonControllerFire and DragonSound ---

void DragonControllerFire::reflect(engine::Reflector<DragonControllerFire>& r) {
  r.field("anim", &DragonControllerFire::anim)
      .field("wingsup", &DragonControllerFire::wingsup)
      .field("flyingsound", &DragonControllerFire::flyingsound)
      .field("_dragonfire", &DragonControllerFire::_dragonfire);
  r.op("Dragonfire", &DragonControllerFire::Dragonfire)
      .op("Dragonwingsup", &DragonControllerFire::Dragonwingsup)
      .op("fireAnimation", &DragonControllerFire::fireAnimation);
}

void DragonControllerFire::Dragonfire(bool on) {
  if (anim) anim->setBool("dragonfire", on);
  show(_dragonfire, on);
}

void DragonControllerFire::Dragonwingsup() { platform::playOnce(flyingsound, wingsup); }

// The audio source is looked up from this object on each call, so the component needs only its
// clips set.
void DragonSound::DragonFly() { platform::playOnce(platform::sourceOn(object()), dragonfly); }
void DragonSound::DragonRoar() { platform::playOnce(platform::sourceOn(object()), dragonroar); }

}  // namespace ironshift
