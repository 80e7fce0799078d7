/*
 * Sorts tagged objects into kinds of foe by the components they carry, finds the nearest one a
 * caller accepts, and finds, checks and clicks on-screen buttons. nearestEnemy asks kindOf about
 * each active tagged object before its own filter and the distance test. formButton may return
 * null, which buttonReady takes as not ready, so the two can be chained. Nothing here keeps state
 * between calls.
 */
#include "player/auto_pilot_senses.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "enemies/enemy_car.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/tank.h"
#include "enemies/zombies.h"
#include "player/power_keys.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_system.h"

namespace ironshift::autopilot {

Kind kindOf(engine::Object& e) {
  // The order of these tests settles an object with several of the components, and the first one
  // found has the last word: a dead tank gives Other without the later types being asked.
  if (e.getComponent<EnemyFireGroundedRobot>()) return Kind::Robot;
  if (e.getComponent<TurretFireGrounded>()) return Kind::Turret;
  if (auto* t = e.getComponent<EnemyTank>()) return t->dead ? Kind::Other : Kind::Gunner;
  if (auto* g = e.getComponent<EnemyFireGrounded>()) return g->dead ? Kind::Other : Kind::Gunner;
  if (auto* z = e.getComponent<ZombieAI>()) return z->dead ? Kind::Other : Kind::Gunner;
  if (auto* c = e.getComponent<CarDamageAi>()) return c->dead ? Kind::Other : Kind::Gunner;
  return Kind::Other;
}

Sighting nearestEnemy(engine::World& world, const glm::vec3& here, const std::function<bool(engine::Object&, Kind)>& wanted) {
  Sighting best;
  best.distance = std::numeric_limits<float>::max();
  for (const char* tag : kFoeTags) {
    for (engine::Object* e : world.findAllWithTag(tag)) {
      if (!e->activeInHierarchy()) continue;
      const Kind k = kindOf(*e);
      if (k == Kind::Other || !wanted(*e, k)) continue;
      const float d = glm::length(flat(e->transform().position() - here));
      // Strictly nearer, so of two foes at equal distance the one met first stays.
      if (d < best.distance) best = {e, k, d};
    }
  }
  return best;
}

float bearing(const glm::vec3& facing, const glm::vec3& towards) {
  const glm::vec3 f = flat(facing), t = flat(towards);
  // A direction with no length on the ground, such as straight up, has no bearing and counts as
  // dead ahead.
  if (glm::length(f) < 1e-5f || glm::length(t) < 1e-5f) return 0;
  // Left-handed, +Z forward and +X right: a target on the right is a positive angle.
  return glm::degrees(std::atan2(f.z * t.x - f.x * t.z, f.x * t.x + f.z * t.z));
}

bool clickButtonIn(engine::World& world, engine::Object& panel) {
  auto* button = panel.getComponentInChildren<engine::Button>();
  auto* ui = world.system<engine::UiSystem>();
  if (!button || !ui) return false;
  const auto rect = ui->screenRectOf(button->object());
  if (!rect) return false;
  ui->click(rect->centre());
  return true;
}

bool buttonReady(engine::Object* found) {
  auto* button = found ? found->getComponent<engine::Button>() : nullptr;
  if (!button || !found->activeInHierarchy() || !button->interactable) return false;
  // Only direct children count as covers; an image deeper down does not block the button.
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
  // Names and buttons pair up by index, and the shorter list ends the search.
  for (size_t i = 0; i < keys->names.size() && i < keys->buttons.size(); ++i)
    if (keys->names[i] == name) return keys->buttons[i].get();
  return nullptr;
}

}  // namespace ironshift::autopilot
