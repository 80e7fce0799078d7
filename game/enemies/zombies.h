#pragma once
// Zombies: they walk at the player in range, stop and strike on touch, and die after enough
// damage; a limb trigger does the hurting, and a spawner makes them around itself, with a
// second kind joining after the first minute.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"
#include "schedule/routine.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace ironshift {

class ZombieAI final : public engine::Component {
 public:
  // The zombie whose first frame came last.
  static engine::Handle<ZombieAI> instance;
  static constexpr float kBloodSeconds = 2;
  static constexpr float kRemoveDelay = 3;
  // Health above this shows no hit reaction.
  static constexpr float kHitReactionCeiling = 5000;

  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> anim;
  std::shared_ptr<engine::Template> bloodeffect;
  engine::Handle<engine::Object> target;
  float enemyHealth = 100;
  float maxRange = 900;  // squared units
  bool continousAttack = false;
  bool isInRange = true;  // false while it touches the player
  int destroyPoints = 50;
  bool dead = false;

  void ReduceEnemyHealth(float damage);

  void onFirstFrame() override;
  void onFrame() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onCollisionExit(const engine::Collision& c) override;

  static void reflect(engine::Reflector<ZombieAI>& r);
};

// The striking limb: each touch of the player hurts by `damage`, unless the newest zombie is dead.
class ZombieCombat : public engine::Component {
 public:
  float damage = 2;

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<ZombieCombat>& r) { r.field("damage", &ZombieCombat::damage); }
};

class Zombie_Respawn : public engine::Component {
 public:
  static engine::Handle<Zombie_Respawn> instance;
  static constexpr float kSecondKindFrom = 30;
  static constexpr float kBothKindsFrom = 60;

  std::vector<std::shared_ptr<engine::Template>> enemies;  // element 1 joins after a minute
  glm::vec3 SpawnValues{10.0f, 0.0f, 10.0f};  // half-widths of the area, x and z
  int StartWait = 5;
  float LeastWait = 4;
  float MostWait = 8;
  float SpawnWait = 0;  // the next pause, drawn every frame
  bool Stop = false;
  float myTime = 0;
  int value = 0;  // kinds in the draw

  engine::Routine SpawnWaves();

  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<Zombie_Respawn>& r);
};

}  // namespace ironshift
