#include "player/auto_pilot_sight.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "enemies/enemy_car.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/tank.h"
#include "enemies/zombies.h"
#include "input/input.h"
#include "level/power_up_rotation.h"
#include "navigation/navigation_world.h"
#include "physics/collider.h"
#include "player/power_keys.h"
#include "scene/transform.h"
#include "scene/object.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_system.h"
#include "weapons/damage_message.h"

namespace ironshift::pilot {

glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

engine::Object* HealthBoxes::nearest(engine::World& world, const glm::vec3& here, float& distance) {
  if (!looked_) {
    looked_ = true;
    for (PowerUpRotation* box : world.findActiveComponents<PowerUpRotation>()) boxes_.emplace_back(&box->object());
  }
  std::erase_if(boxes_, [](const engine::Handle<engine::Object>& h) { return !h || h->destroyPending(); });
  engine::Object* best = nullptr;
  distance = std::numeric_limits<float>::max();
  for (const auto& h : boxes_) {
    const float d = glm::length(flat(h->transform().position() - here));
    if (d < distance) best = h.get(), distance = d;
  }
  return best;
}

// Where the enemy's body is, as its shape shows it: its first collider's centre (a flying one
// stands on the ground but flies well above it).
float bodyHeight(const engine::Object& e) {
  if (auto* c = e.getComponentInChildren<engine::Collider>(true))
    return c->transform().transformPoint(c->center).y;
  return e.transform().position().y;
}

bool hurtByWeapons(const engine::Object& e) {
  for (const auto& c : e.components())
    if (c->type().hasOp(weapons::kApplyDamage)) return true;
  return false;
}

Kind kindOf(engine::Object& e) {
  if (e.getComponent<EnemyFireGroundedRobot>()) return Kind::Robot;
  if (e.getComponent<TurretFireGrounded>()) return Kind::Turret;
  if (auto* t = e.getComponent<EnemyTank>()) return t->dead ? Kind::Other : Kind::Gunner;
  if (auto* g = e.getComponent<EnemyFireGrounded>()) return g->dead ? Kind::Other : Kind::Gunner;
  if (auto* z = e.getComponent<ZombieAI>()) return z->dead ? Kind::Other : Kind::Gunner;
  if (auto* c = e.getComponent<CarDamageAi>()) return c->dead ? Kind::Other : Kind::Gunner;
  return Kind::Other;
}

Sighting nearestEnemy(engine::World& world, const glm::vec3& here,
                      const std::function<bool(engine::Object&, Kind)>& wanted) {
  Sighting best;
  best.distance = std::numeric_limits<float>::max();
  for (const char* tag : kFoeTags) {
    for (engine::Object* e : world.findAllWithTag(tag)) {
      if (!e->activeInHierarchy() || e->destroyPending()) continue;
      // One no nearer than the best so far cannot win, whatever it is: its kind (a cast per
      // component) is asked only of nearer ones.
      const float d = glm::length(flat(e->transform().position() - here));
      if (!(d < best.distance)) continue;
      const Kind k = kindOf(*e);
      if (k == Kind::Other || !wanted(*e, k)) continue;
      best = {e, k, d};
    }
  }
  return best;
}

engine::Object* shownWidget(engine::Object* root, const std::string& name) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  engine::Object* found = nullptr;
  engine::forEachInTree(*root, [&](engine::Object& o) {
    if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
  });
  return found;
}

bool tapWidget(engine::World& world, engine::Object* widget) {
  auto* ui = world.system<engine::UiSystem>();
  if (!ui || !widget) return false;
  const auto rect = ui->screenRectOf(*widget);
  if (!rect) return false;
  ui->click(rect->centre());
  return true;
}

bool holdWidget(engine::World& world, engine::Object* widget, int finger, bool down) {
  auto* ui = world.system<engine::UiSystem>();
  if (!ui || !widget) return false;
  const auto rect = ui->screenRectOf(*widget);
  if (!rect) return false;
  if (down) ui->pointerDown(finger, rect->centre());
  else ui->pointerUp(finger, rect->centre());
  return true;
}

bool clickButtonIn(engine::World& world, engine::Object& panel) {
  auto* button = panel.getComponentInChildren<engine::Button>();
  return button && tapWidget(world, &button->object());
}

bool buttonReady(engine::Object* found) {
  auto* button = found ? found->getComponent<engine::Button>() : nullptr;
  if (!button || !found->activeInHierarchy() || !button->interactable) return false;
  for (size_t i = 0; i < found->childCount(); ++i) {
    engine::Object* over = found->child(i);
    auto* image = over->getComponent<engine::Image>();
    if (over->activeSelf() && image && image->raycastTarget) return false;
  }
  return true;
}

engine::Object* formButton(engine::Object& form, const std::string& name) {
  auto* keys = form.getComponent<PowerKeys>();
  if (!keys) return nullptr;
  for (size_t i = 0; i < keys->names.size() && i < keys->buttons.size(); ++i)
    if (keys->names[i] == name) return keys->buttons[i].get();
  return nullptr;
}

float turnTowards(const glm::vec3& forward, const glm::vec3& to) {
  const glm::vec3 f = flat(forward), t = flat(to);
  return std::atan2(f.z * t.x - f.x * t.z, f.x * t.x + f.z * t.z);
}

glm::vec3 nextCorner(engine::World& world, const glm::vec3& here, const glm::vec3& goal) {
  auto* nav = world.system<engine::NavigationWorld>();
  if (!nav || !nav->hasMesh()) return goal;
  for (const glm::vec3& corner : nav->findPath(here, goal))
    if (glm::length(flat(corner - here)) > 1.0f) return corner;
  return goal;
}

void pushStick(const engine::Object* view, const glm::vec3& towards, float push, const std::string& source) {
  glm::vec3 forward(0, 0, 1), right(1, 0, 0);
  if (view) {
    const glm::vec3 f = flat(view->transform().forward());
    if (glm::length(f) > 1e-4f) {
      forward = glm::normalize(f);
      right = glm::vec3(forward.z, 0, -forward.x);
    }
  }
  glm::vec3 d = flat(towards);
  const float l = glm::length(d);
  if (l < 1e-4f) return;
  d /= l;
  engine::Input::setAxis("Horizontal", glm::dot(d, right) * push, source);
  engine::Input::setAxis("Vertical", glm::dot(d, forward) * push, source);
}

}  // namespace ironshift::pilot
