#include "player/auto_pilot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "player/robot_locomotion.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_system.h"

namespace ironshift {

namespace {

glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

// Whether the robot's on-screen button for a power can be pressed now, as the player sees it:
// shown, lit (interactable) and uncovered by a lock or recharge overlay.
bool buttonReady(engine::World& world, const char* name) {
  engine::Object* found = nullptr;
  world.forEachObject([&](engine::Object& o) {
    if (!found && o.name() == name && o.activeInHierarchy() && o.getComponent<engine::Button>()) found = &o;
  });
  if (!found || !found->getComponent<engine::Button>()->interactable) return false;
  // A lock or a recharge overlay is an image over the button that takes the touch.
  for (size_t i = 0; i < found->childCount(); ++i) {
    engine::Object* over = found->child(i);
    auto* image = over->getComponent<engine::Image>();
    if (over->activeSelf() && image && image->raycastTarget) return false;
  }
  return true;
}

// Clicks the first button under `panel` where it shows, as a finger would.
bool clickButtonIn(engine::World& world, engine::Object& panel) {
  auto* button = panel.getComponentInChildren<engine::Button>();
  auto* ui = world.system<engine::UiSystem>();
  if (!button || !ui) return false;
  const auto rect = ui->screenRectOf(button->object());
  if (!rect) return false;
  ui->click(rect->centre());
  return true;
}

}  // namespace

void AutoPilot::releaseAll() {
  engine::Input::setAxis("Horizontal", 0, source);
  engine::Input::setAxis("Vertical", 0, source);
  if (!tapped_.empty()) engine::Input::setButtonUp(tapped_, source);
  tapped_.clear();
}

void AutoPilot::tap(const std::string& button) {
  engine::Input::setButtonDown(button, source);
  tapped_ = button;
}

void AutoPilot::steer(engine::Object& robot, const glm::vec3& towards, float push) {
  // The stick is read against the camera the robot walks by.
  glm::vec3 forward(0, 0, 1), right(1, 0, 0);
  if (auto* legs = robot.getComponent<RobotLocomotion>(); legs && legs->view) {
    forward = glm::normalize(flat(legs->view->transform().forward()) + glm::vec3(0, 0, 1e-6f));
    right = glm::vec3(forward.z, 0, -forward.x);
  }
  glm::vec3 d = flat(towards);
  const float l = glm::length(d);
  if (l < 1e-4f) return;
  d /= l;
  engine::Input::setAxis("Horizontal", glm::dot(d, right) * push, source);
  engine::Input::setAxis("Vertical", glm::dot(d, forward) * push, source);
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
  if (!gm || gm->gameOver || !robot || !robot->activeInHierarchy()) {
    lastAction = "wait";
    return;
  }
  // The objective box of the first levels waits for its button; the wave follows it.
  if (gm->Levelinfopanel && gm->Levelinfopanel->activeInHierarchy() && clickButtonIn(world(), *gm->Levelinfopanel)) {
    lastAction = "close objective";
    return;
  }
  const glm::vec3 here = robot->transform().position();
  engine::Object* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::Object* e : world().findAllWithTag("Enemy")) {
    if (!e->activeInHierarchy()) continue;
    const float d = glm::length(flat(e->transform().position() - here));
    if (d < best) best = d, nearest = e;
  }
  if (!nearest) {
    lastAction = "wait";
    return;
  }
  const glm::vec3 to = nearest->transform().position() - here;
  if (best <= stompRange && buttonReady(world(), "Stomp")) {
    lastAction = "stomp";
    tap("Stomp");
    return;
  }
  if (best <= punchRange && buttonReady(world(), "FlyingPunch")) {
    lastAction = "flying punch";
    tap("FlyingPunch");
    return;
  }
  if (best > engageRange) {
    lastAction = "approach";
    steer(*robot, to, 1.0f);
    return;
  }
  // Close in: face it with a gentle push, then punch.
  const glm::vec3 facing = flat(robot->transform().forward());
  const float cosine = glm::dot(glm::normalize(facing + glm::vec3(1e-6f, 0, 0)), glm::normalize(flat(to)));
  if (cosine < 0.95f) {
    lastAction = "turn";
    steer(*robot, to, 0.2f);
    return;
  }
  lastAction = "punch";
  tap("Punch");
}

}  // namespace ironshift
