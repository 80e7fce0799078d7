#include "player/auto_pilot.h"

#include <cmath>
#include <limits>
#include <set>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "input/input.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "car_physics/car_controller.h"
#include "player/dragon_form.h"
#include "enemies/tank.h"
#include "enemies/zombies.h"
#include "level/game_manager.h"
#include "navigation/navigation_world.h"
#include "player/auto_pilot_sight.h"
#include "mech_kit/mech_walker.h"
#include "player/auto_pilot_brains.h"
#include "player/beast_controllers.h"
#include "player/croc_shooting_controls.h"
#include "player/power_keys.h"
#include "player/robot_locomotion.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/text.h"
#include "ui/ui_system.h"

namespace ironshift {

using pilot::Kind;
using pilot::clickButtonIn;

namespace {

// Whether the robot's on-screen button for a power can be pressed now, as the player sees it.
bool buttonReady(engine::Object& robot, const std::string& name) {
  return pilot::buttonReady(pilot::formButton(robot, name));
}

}  // namespace

void AutoPilot::releaseAll() {
  if (object().live()) {
    dragon_.release(world(), source);
    car_.release(world());
  }
  setStick(0, 0);
  if (!tapped_.empty()) engine::Input::setButtonUp(tapped_, source);
  tapped_.clear();
  for (const std::string& b : held_) engine::Input::setButtonUp(b, source);
  held_.clear();
}

void AutoPilot::setStick(float horizontal, float vertical) {
  engine::Input::setAxis("Horizontal", horizontal, source);
  engine::Input::setAxis("Vertical", vertical, source);
}

void AutoPilot::hold(const std::string& button, bool down) {
  if (down == held_.contains(button)) return;
  if (down) {
    engine::Input::setButtonDown(button, source);
    held_.insert(button);
  } else {
    engine::Input::setButtonUp(button, source);
    held_.erase(button);
  }
}

void AutoPilot::tap(const std::string& button) {
  engine::Input::setButtonDown(button, source);
  tapped_ = button;
}

void AutoPilot::steer(engine::Object& robot, const glm::vec3& towards, float push) {
  // The stick is read against the camera the robot walks by.
  auto* legs = robot.getComponent<RobotLocomotion>();
  pilot::pushStick(legs ? legs->view.get() : nullptr, towards, push, source);
}

bool AutoPilot::visit(engine::Object& form) {
  GameManager* gm = GameManager::instance.get();
  if (visitForm != "car" || !gm) return false;
  const double now = world().time().time;
  // The CAR button sits with the powers; a lock over it means the level has not unlocked it.
  engine::Object* carButton = pilot::shownWidget(gm->canvas.empty() ? nullptr : gm->canvas[0].get(), "Car");
  if (!visited_ && &form == gm->robotPlayer.get() && pilot::buttonReady(carButton)) {
    if (pilot::tapWidget(world(), carButton)) {
      visited_ = true;
      visitUntil_ = now + visitSeconds;
      lastAction = "change to the car";
      return true;
    }
  }
  if (visitUntil_ > 0 && now >= visitUntil_ && &form == gm->carPlayer.get()) {
    if (pilot::tapWidget(world(), pilot::shownWidget(gm->rcc_Canvas.get(), "ToRobot"))) {
      visitUntil_ = -1;
      lastAction = "change back to the robot";
      return true;
    }
  }
  return false;
}

void AutoPilot::onFrame() {
  // Last frame's tap is let go first, so each tap is a fresh press.
  if (!tapped_.empty()) {
    engine::Input::setButtonUp(tapped_, source);
    tapped_.clear();
    engine::Input::setAxis("Horizontal", 0, source);
    engine::Input::setAxis("Vertical", 0, source);
    return;
  }
  engine::Input::setAxis("Horizontal", 0, source);
  engine::Input::setAxis("Vertical", 0, source);
  GameManager* gm = GameManager::instance.get();
  engine::Object* robot = gm ? gm->activePlayer.get() : nullptr;
  if (!gm || gm->gameOver || gm->isTransforming || !robot || !robot->activeInHierarchy()) {
    for (const std::string& b : std::set<std::string>(held_)) hold(b, false);
    lastAction = "wait";
    return;
  }

  // The objective box of the first levels waits for its button; the wave follows it.
  if (gm->Levelinfopanel && gm->Levelinfopanel->activeInHierarchy() && clickButtonIn(world(), *gm->Levelinfopanel)) {
    lastAction = "close objective";
    return;
  }
  // Low on health with packs in store (the HUD counts them): spend one.
  if (gm->playerHealth < healthToHeal && gm->playertotalHealth && gm->playertotalHealth->text != "0" &&
      gm->playertotalHealth->object().parent() && world().time().time >= nextHeal_) {
    nextHeal_ = world().time().time + 1.0;
    if (clickButtonIn(world(), *gm->playertotalHealth->object().parent())) {
      lastAction = "heal";
      return;
    }
  }
  if (visit(*robot)) return;
  // Each form drives its own way; the robot's is below.
  switch (brainFor(*robot)) {
    case Brain::Car:
      lastAction = car_.drive(world(), *robot, source);
      lastTarget = car_.target() ? car_.target()->name() : std::string();
      return;
    case Brain::Dragon:
      lastAction = dragon_.drive(world(), *robot, source);
      lastTarget = dragon_.target() ? dragon_.target()->name() : std::string();
      return;
    case Brain::Mech:
      return pilot::playMech(*this, *robot);
    case Brain::Lion:
      lastAction = lion_.drive(*this, *robot);
      return;
    case Brain::Croc:
      return pilot::playCroc(*this, *robot);
    case Brain::Robot:
      return playRobot(*robot);
  }
}

AutoPilot::Brain AutoPilot::brainFor(engine::Object& form) {
  // The form in play changes a few times a level; its controllers do not change under it. The
  // answer is kept for the object while its list of components is as it was.
  if (brainForm_.get() == &form && form.components().size() == brainComponents_) return brain_;
  brainForm_ = &form;
  brainComponents_ = form.components().size();
  if (form.getComponent<car_physics::CarController>()) brain_ = Brain::Car;
  else if (form.getComponent<DragonFlyController>()) brain_ = Brain::Dragon;
  else if (form.getComponent<mech::MechWalker>()) brain_ = Brain::Mech;
  else if (form.getComponent<PantherController>()) brain_ = Brain::Lion;
  else if (form.getComponent<CrocShootingControls>()) brain_ = Brain::Croc;
  else brain_ = Brain::Robot;
  return brain_;
}

void AutoPilot::playRobot(engine::Object& player) {
  engine::Object* robot = &player;
  const glm::vec3 here = robot->transform().position();
  // The nearest enemy it can hurt now; a turret waits while the kick recharges.
  const bool kickReady = world().time().time >= nextKick_ && buttonReady(*robot, "Kick");
  const pilot::Sighting seen = pilot::nearestEnemy(world(), here, [kickReady](engine::Object&, Kind k) {
    return k != Kind::Turret || kickReady;
  });
  engine::Object* nearest = seen.enemy;
  const Kind kind = seen.kind;
  const float best = seen.distance;
  lastTarget = nearest ? nearest->name() : std::string();
  if (!nearest) {
    lastAction = "wait";
    return;
  }
  const glm::vec3 to = nearest->transform().position() - here;
  if (kind == Kind::Gunner) {
    lastAction = "trample";
    steer(*robot, pilot::nextCorner(world(), here, nearest->transform().position()) - here, 1.0f);
    return;
  }
  if (kind == Kind::Robot && best <= stompRange && buttonReady(*robot, "Stomp")) {
    lastAction = "stomp";
    tap("Stomp");
    return;
  }
  if (kind == Kind::Robot && best <= punchRange && buttonReady(*robot, "FlyingPunch")) {
    lastAction = "flying punch";
    tap("FlyingPunch");
    return;
  }
  const float reach = kind == Kind::Turret ? kickRange : engageRange;
  if (best > reach) {
    lastAction = "approach";
    steer(*robot, pilot::nextCorner(world(), here, nearest->transform().position()) - here, 1.0f);
    return;
  }
  // Close in: face it with a gentle push, then strike.
  const glm::vec3 facing = pilot::flat(robot->transform().forward());
  const float cosine = glm::dot(glm::normalize(facing + glm::vec3(1e-6f, 0, 0)), glm::normalize(pilot::flat(to)));
  if (cosine < 0.95f) {
    lastAction = "turn";
    steer(*robot, to, 0.2f);
    return;
  }
  if (kind == Kind::Turret) {
    lastAction = "kick";
    nextKick_ = world().time().time + kickPause;
    tap("Kick");
    return;
  }
  lastAction = "punch";
  tap("Punch");
}

}  // namespace ironshift
