/*
 * Gives the automated player its eyes and fingers: it classifies and finds foes, remembers the
 * level's health boxes, steers along the navigation mesh, and turns decisions into taps, holds and
 * stick axes. A sighting runs from the foe tags through a distance test to the component ranking,
 * and only then to the caller's filter. Widget presses go through the UI system at the centre of
 * the widget's screen rectangle, while the stick writes input axes directly. Only HealthBoxes
 * keeps anything from one call to the next.
 */
#include "player/auto_pilot_sight.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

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
#include "reflect/type_info.h"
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
  // The flag is set even when the search finds nothing, so the scene is searched once per
  // HealthBoxes and boxes that become active later are not picked up.
  if (!looked_) {
    looked_ = true;
    for (PowerUpRotation* box : world.findActiveComponents<PowerUpRotation>()) boxes_.emplace_back(&box->object());
  }
  // Dead handles must go before the loop below, which dereferences each one without a check.
  std::erase_if(boxes_, [](const engine::Handle<engine::Object>& h) { return !h || h->destroyPending(); });
  engine::Object* best = nullptr;
  // Stays at the largest float when null is returned, so a caller's "closer than" test fails by
  // itself.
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
  // The collider's centre is in its own local space, so its own transform, not the enemy's, takes
  // it to the world. Without a collider the object's position serves.
  if (auto* c = e.getComponentInChildren<engine::Collider>(true))
    return c->transform().transformPoint(c->center).y;
  return e.transform().position().y;
}

bool hurtByWeapons(const engine::Object& e) {
  // Only components on the object itself are asked, not those of its children.
  for (const auto& c : e.components())
    if (c->type().hasOp(weapons::kApplyDamage)) return true;
  return false;
}

// The ranking below compares exact types, so an object of a derived class would rank as kNone and
// go unseen. This stops the build if one of these classes loses its final.
static_assert(std::is_final_v<EnemyFireGroundedRobot> && std::is_final_v<TurretFireGrounded> &&
              std::is_final_v<EnemyTank> && std::is_final_v<EnemyFireGrounded> && std::is_final_v<ZombieAI> &&
              std::is_final_v<CarDamageAi>);

namespace {

// What each component type tells of an enemy, best first: a robot before a turret, before the
// walkers.
enum Rank { kRobot, kTurret, kTank, kGunner, kZombie, kCar, kNone };

// The enum's order is the priority: kindOf compares ranks with <, so a new type must be placed in
// the enum where it should win or lose.
Rank rankOfType(const std::type_info& t) {
  if (t == typeid(EnemyFireGroundedRobot)) return kRobot;
  if (t == typeid(TurretFireGrounded)) return kTurret;
  if (t == typeid(EnemyTank)) return kTank;
  if (t == typeid(EnemyFireGrounded)) return kGunner;
  if (t == typeid(ZombieAI)) return kZombie;
  if (t == typeid(CarDamageAi)) return kCar;
  return kNone;
}

// The casts are unchecked and hold only when the rank came from this same component. Robots and
// turrets take the default and never read as dead here.
bool deadBy(Rank r, const engine::Component& c) {
  switch (r) {
    case kTank: return static_cast<const EnemyTank&>(c).dead;
    case kGunner: return static_cast<const EnemyFireGrounded&>(c).dead;
    case kZombie: return static_cast<const ZombieAI&>(c).dead;
    case kCar: return static_cast<const CarDamageAi&>(c).dead;
    default: return false;
  }
}

// The rank of each registered type met so far in one look over the enemies: they share a few
// dozen types, and a type name comparison per type and rank is paid once per type.
class TypeRanks {
 public:
  Rank of(const engine::Component& c) {
    // Keyed by the address of the type record, so a repeat costs a pointer comparison along a
    // short list.
    const engine::TypeInfo* t = &c.type();
    for (const auto& [type, rank] : seen_)
      if (type == t) return rank;
    const Rank r = rankOfType(typeid(c));
    seen_.emplace_back(t, r);
    return r;
  }

 private:
  std::vector<std::pair<const engine::TypeInfo*, Rank>> seen_;
};

// One look at each component; the first of the best rank decides, as a search by type would
// find it. The classes are final, so the exact type is the whole test.
Kind kindOf(engine::Object& e, TypeRanks& ranks) {
  Rank found = kNone;
  const engine::Component* decider = nullptr;
  for (const auto& c : e.components()) {
    const Rank r = ranks.of(*c);
    // Strictly better, so the first component of a rank is kept. With a ZombieAI (4) listed before
    // an EnemyTank (2), the tank takes over, and its dead flag alone decides.
    if (r < found) found = r, decider = c.get();
  }
  switch (found) {
    case kRobot: return Kind::Robot;
    case kTurret: return Kind::Turret;
    case kNone: return Kind::Other;
    // The decider is set whenever the rank falls below kNone, so it cannot be null here.
    default: return deadBy(found, *decider) ? Kind::Other : Kind::Gunner;
  }
}

}  // namespace

Kind kindOf(engine::Object& e) {
  TypeRanks ranks;
  return kindOf(e, ranks);
}

Sighting nearestEnemy(engine::World& world, const glm::vec3& here,
                      const std::function<bool(engine::Object&, Kind)>& wanted) {
  Sighting best;
  best.distance = std::numeric_limits<float>::max();
  // Shared across all the tags, so a type met under one tag is not ranked again under the next.
  TypeRanks ranks;
  for (const char* tag : kFoeTags) {
    for (engine::Object* e : world.findAllWithTag(tag)) {
      if (!e->activeInHierarchy() || e->destroyPending()) continue;
      // One no nearer than the best so far cannot win, whatever it is: its kind is asked only
      // of nearer ones.
      const float d = glm::length(flat(e->transform().position() - here));
      // Written as a negation so that a distance that is not a number is skipped too.
      if (!(d < best.distance)) continue;
      const Kind k = kindOf(*e, ranks);
      // The filter sees only foes nearer than the best so far, so it must not be used to count or
      // collect them all.
      if (k == Kind::Other || !wanted(*e, k)) continue;
      best = {e, k, d};
    }
  }
  return best;
}

engine::Object* shownWidget(engine::Object* root, const std::string& name) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  engine::Object* found = nullptr;
  // The walk is not cut short; the test on found keeps the first match.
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

// False means no pointer event was sent, for a press or a lift alike. A lift should name the same
// finger as its press.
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
    // A child that is switched on and whose image catches touches counts as a cover; a purely
    // decorative image does not.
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
  // Neither vector need be of unit length, since both arguments scale alike. Forward (0,0,1) and
  // to (2,0,0) give atan2(2, 0), a quarter turn right.
  return std::atan2(f.z * t.x - f.x * t.z, f.x * t.x + f.z * t.z);
}

glm::vec3 nextCorner(engine::World& world, const glm::vec3& here, const glm::vec3& goal) {
  auto* nav = world.system<engine::NavigationWorld>();
  if (!nav || !nav->hasMesh()) return goal;
  // Corners within one unit are passed over, or a walker standing on one would keep heading for
  // it. With no corner further off, or an empty path, the goal itself is returned.
  for (const glm::vec3& corner : nav->findPath(here, goal))
    if (glm::length(flat(corner - here)) > 1.0f) return corner;
  return goal;
}

void pushStick(const engine::Object* view, const glm::vec3& towards, float push, const std::string& source) {
  // World axes serve when there is no view or it looks straight up or down, where its flattened
  // forward has no direction.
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
  // With no direction to push in, both axes keep what was last set; this does not centre the
  // stick.
  if (l < 1e-4f) return;
  d /= l;
  // For a view facing +X, right is (0,0,-1), so a push towards +Z gives Horizontal -push and
  // Vertical 0: full left.
  engine::Input::setAxis("Horizontal", glm::dot(d, right) * push, source);
  engine::Input::setAxis("Vertical", glm::dot(d, forward) * push, source);
}

}  // namespace ironshift::pilot
