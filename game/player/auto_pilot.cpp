#include "player/auto_pilot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "input/input.h"
#include "enemies/enemy_car.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/tank.h"
#include "enemies/zombies.h"
#include "level/game_manager.h"
#include "navigation/navigation_world.h"
#include "player/power_keys.h"
#include "player/robot_locomotion.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/text.h"
#include "ui/ui_system.h"

namespace ironshift {

namespace {

glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

// The on-screen button the virtual button `name` presses, as the robot's key map lists it.
engine::Object* powerButton(engine::Object& robot, const std::string& name) {
  auto* keys = robot.getComponent<PowerKeys>();
  if (!keys) return nullptr;
  for (size_t i = 0; i < keys->names.size() && i < keys->buttons.size(); ++i)
    if (keys->names[i] == name) return keys->buttons[i].get();
  return nullptr;
}

// Whether the robot's on-screen button for a power can be pressed now, as the player sees it:
// shown, lit (interactable) and uncovered by a lock or recharge overlay.
bool buttonReady(engine::Object& robot, const std::string& name) {
  engine::Object* found = powerButton(robot, name);
  auto* button = found ? found->getComponent<engine::Button>() : nullptr;
  if (!button || !found->activeInHierarchy() || !button->interactable) return false;
  // A lock or a recharge overlay is an image over the button that takes the touch.
  for (size_t i = 0; i < found->childCount(); ++i) {
    engine::Object* over = found->child(i);
    auto* image = over->getComponent<engine::Image>();
    if (over->activeSelf() && image && image->raycastTarget) return false;
  }
  return true;
}

// What an enemy is, as its look tells the player: a robot to fight with blows, a turret to
// kick, or a foot soldier, zombie, small car or tank to walk over and through.
enum class Kind { Robot, Turret, Gunner, Other };

// The tags of what the robot fights.
constexpr const char* kFoeTags[] = {"Enemy", "Vehicle", "EnemyTank"};

Kind kindOf(engine::Object& e) {
  if (e.getComponent<EnemyFireGroundedRobot>()) return Kind::Robot;
  if (e.getComponent<TurretFireGrounded>()) return Kind::Turret;
  if (auto* t = e.getComponent<EnemyTank>()) return t->dead ? Kind::Other : Kind::Gunner;
  if (auto* g = e.getComponent<EnemyFireGrounded>()) return g->dead ? Kind::Other : Kind::Gunner;
  if (auto* z = e.getComponent<ZombieAI>()) return z->dead ? Kind::Other : Kind::Gunner;
  if (auto* c = e.getComponent<CarDamageAi>()) return c->dead ? Kind::Other : Kind::Gunner;
  return Kind::Other;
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

// Where to head for `goal`: the next corner of the walkable path to it, as a player reads the
// streets; straight at it when there is no mesh or no path.
glm::vec3 nextCorner(engine::World& world, const glm::vec3& here, const glm::vec3& goal) {
  auto* nav = world.system<engine::NavigationWorld>();
  if (!nav || !nav->hasMesh()) return goal;
  for (const glm::vec3& corner : nav->findPath(here, goal))
    if (glm::length(flat(corner - here)) > 1.0f) return corner;
  return goal;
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
  // Low on health with packs in store (the HUD counts them): spend one.
  if (gm->playerHealth < healthToHeal && gm->playertotalHealth && gm->playertotalHealth->text != "0" &&
      gm->playertotalHealth->object().parent() && world().time().time >= nextHeal_) {
    nextHeal_ = world().time().time + 1.0;
    if (clickButtonIn(world(), *gm->playertotalHealth->object().parent())) {
      lastAction = "heal";
      return;
    }
  }
  const glm::vec3 here = robot->transform().position();
  // The nearest enemy it can hurt now; a turret waits while the kick recharges.
  const bool kickReady = world().time().time >= nextKick_ && buttonReady(*robot, "Kick");
  engine::Object* nearest = nullptr;
  Kind kind = Kind::Other;
  float best = std::numeric_limits<float>::max();
  for (const char* tag : kFoeTags) {
    for (engine::Object* e : world().findAllWithTag(tag)) {
      if (!e->activeInHierarchy()) continue;
      const Kind k = kindOf(*e);
      if (k == Kind::Other || (k == Kind::Turret && !kickReady)) continue;
      const float d = glm::length(flat(e->transform().position() - here));
      if (d < best) best = d, nearest = e, kind = k;
    }
  }
  lastTarget = nearest ? nearest->name() : std::string();
  if (!nearest) {
    lastAction = "wait";
    return;
  }
  const glm::vec3 to = nearest->transform().position() - here;
  if (kind == Kind::Gunner) {
    lastAction = "trample";
    steer(*robot, nextCorner(world(), here, nearest->transform().position()) - here, 1.0f);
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
    steer(*robot, nextCorner(world(), here, nearest->transform().position()) - here, 1.0f);
    return;
  }
  // Close in: face it with a gentle push, then strike.
  const glm::vec3 facing = flat(robot->transform().forward());
  const float cosine = glm::dot(glm::normalize(facing + glm::vec3(1e-6f, 0, 0)), glm::normalize(flat(to)));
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
