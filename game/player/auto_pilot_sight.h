#pragma once
// What the automated player sees and touches, shared by every form's brain: the kinds of enemy
// as their looks tell them apart, the nearest one worth going for, the next corner of the
// walkable path, the on-screen widgets it presses and the stick it pushes.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/handle.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace ironshift::pilot {

glm::vec3 flat(glm::vec3 v);

// What an enemy is, as its look tells the player: a robot to fight, a turret, a foot soldier,
// zombie, small car or tank to walk over and through, or nothing to fight (wrecked, dead, or
// of no kind a melee form knows).
enum class Kind { Robot, Turret, Gunner, Other };

// The tags of what the player fights.
inline constexpr const char* kFoeTags[] = {"Enemy", "Vehicle", "EnemyTank"};

Kind kindOf(engine::Object& e);

struct Sighting {
  engine::Object* enemy = nullptr;
  Kind kind = Kind::Other;
  float distance = 0;  // along the ground; the largest float when nothing is seen
};

// The one sighting every brain uses: the nearest active foe (not about to be destroyed, of a
// kind other than Other) that `wanted` accepts, given the foe and its kind. Walks the objects
// with the foe tags.
Sighting nearestEnemy(engine::World& world, const glm::vec3& here,
                      const std::function<bool(engine::Object&, Kind)>& wanted);

// The health boxes lying about as the level began, as the player sees them from the start:
// a pack each, spent when worn down.
class HealthBoxes {
 public:
  // The nearest one still lying there, or null; its distance along the ground in `distance`.
  // The first call looks over the level once.
  engine::Object* nearest(engine::World& world, const glm::vec3& here, float& distance);

 private:
  std::vector<engine::Handle<engine::Object>> boxes_;
  bool looked_ = false;
};

// Where the enemy's body is, as its shape shows it: its first collider's centre's height.
float bodyHeight(const engine::Object& e);
// Whether the weapons' hits reach its health (it takes their "ApplyDamage").
bool hurtByWeapons(const engine::Object& e);

// The widget named `name` under `root`, when it shows on screen.
engine::Object* shownWidget(engine::Object* root, const std::string& name);
// A finger's tap on the widget (press and release where it shows); false when it does not show.
bool tapWidget(engine::World& world, engine::Object* widget);
// A finger held on the widget, or lifted from it.
bool holdWidget(engine::World& world, engine::Object* widget, int finger, bool down);
// Taps the first button under `panel` where it shows.
bool clickButtonIn(engine::World& world, engine::Object& panel);
// Whether the button object can be pressed now as the player sees it: shown, lit and not
// covered by a lock or recharge overlay.
bool buttonReady(engine::Object* button);
// The on-screen button a form's key map presses for the virtual button `name`, or null.
engine::Object* formButton(engine::Object& form, const std::string& name);

// The signed turn from `forward` to `to` about the up axis, radians, right positive.
float turnTowards(const glm::vec3& forward, const glm::vec3& to);

// Where to head for `goal` along the walkable surface: the next corner of the path.
glm::vec3 nextCorner(engine::World& world, const glm::vec3& here, const glm::vec3& goal);

// Pushes the stick so that `towards` (world space) is where it points as seen by `view`.
void pushStick(const engine::Object* view, const glm::vec3& towards, float push, const std::string& source);

}  // namespace ironshift::pilot
