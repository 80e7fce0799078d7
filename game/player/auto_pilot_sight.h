#pragma once
// What the automated player sees and touches, shared by each form's driving: the enemies its
// weapons hurt, the on-screen widgets it presses, the stick it pushes.

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class World;
class Object;
}  // namespace engine

namespace ironshift::pilot {

glm::vec3 flat(glm::vec3 v);

// The nearest active enemy whose health the weapons' hits reach (its bar drops when shot), or
// null; `skip` is passed over, and so is what flies more than `maxRise` above `here`. Walks the
// objects tagged "Enemy", "Vehicle" and "EnemyTank".
engine::Object* nearestShootable(engine::World& world, const glm::vec3& here, float* distance,
                                 const engine::Object* skip = nullptr, float maxRise = 1e9f);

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

// The signed turn from `forward` to `to` about the up axis, radians, right positive.
float turnTowards(const glm::vec3& forward, const glm::vec3& to);

// Where to head for `goal` along the walkable surface: the next corner of the path.
glm::vec3 nextCorner(engine::World& world, const glm::vec3& here, const glm::vec3& goal);

// Pushes the stick so that `towards` (world space) is where it points as seen by `view`.
void pushStick(const engine::Object* view, const glm::vec3& towards, float push, const std::string& source);

}  // namespace ironshift::pilot
