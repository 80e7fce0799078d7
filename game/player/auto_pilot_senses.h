#pragma once
// What the automated player sees and how it finds its way, shared by the mech, lion and croc brains: the
// kinds of enemy as their looks tell them apart, the nearest one worth going for, the next
// corner of the walkable path, and the buttons as they show on screen.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "player/auto_pilot_sight.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace ironshift::autopilot {

// The ground-plane and path helpers are the car and dragon drivers' own.
using pilot::flat;
using pilot::nextCorner;

// What an enemy is, as its look tells the player: a robot to fight, a turret, a foot soldier,
// zombie, small car or tank to walk over and through, or nothing to fight.
enum class Kind { Robot, Turret, Gunner, Other };

// The tags of what the player fights.
inline constexpr const char* kFoeTags[] = {"Enemy", "Vehicle", "EnemyTank"};

Kind kindOf(engine::Object& e);

struct Sighting {
  engine::Object* enemy = nullptr;
  Kind kind = Kind::Other;
  float distance = 0;  // along the ground
};

// The nearest active foe that `wanted` accepts, given the foe and its kind. Walks the tagged
// objects.
Sighting nearestEnemy(engine::World& world, const glm::vec3& here,
                      const std::function<bool(engine::Object&, Kind)>& wanted);

// The signed angle in degrees from `facing` to `towards` about the up axis (positive: to the right).
float bearing(const glm::vec3& facing, const glm::vec3& towards);
// Clicks the first button under `panel` where it shows, as a finger would.
bool clickButtonIn(engine::World& world, engine::Object& panel);
// Whether the button object can be pressed now as the player sees it: shown, lit and not
// covered by a lock or recharge overlay.
bool buttonReady(engine::Object* button);
// The on-screen button a form's key map presses for the virtual button `name`, or null.
engine::Object* formButton(engine::Object& form, const std::string& name);

}  // namespace ironshift::autopilot
