#pragma once
// The flying dragon: it flies at the player's form, hovers facing it while the form is in its
// attack zone with its attack switched on, and falls to the ground when killed. Only the
// weapons' hit message hurts it.

#include <memory>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
class NavMeshAgent;
}  // namespace engine

namespace ironshift {

class DragonArtificialIntelligence : public engine::Component {
 public:
  engine::Handle<engine::NavMeshAgent> Navigator;
  bool NotFoundPlayer = true;  // chasing: the form is not in the attack zone
  engine::Handle<engine::Object> missileai;
  engine::Handle<engine::AudioSource> flyingsound;
  std::shared_ptr<engine::AudioClip> wingsup;

  // Animation event of the wing beat.
  void Dragonwingsup();

  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  static void reflect(engine::Reflector<DragonArtificialIntelligence>& r);

 private:
  engine::Handle<engine::Animator> animator_;
};

class DamageManager_Dragon : public engine::Component {
 public:
  static constexpr float kFullBar = 500;
  static constexpr float kFallingMass = 80;
  static constexpr float kRemoveDelay = 3;

  engine::Handle<DragonArtificialIntelligence> dragonartificial;
  float health = 500;
  engine::Handle<engine::Image> healthbar;
  engine::Handle<engine::Object> healthCanvas;
  engine::Handle<engine::Animator> dragonanimator;
  int rewardpoint = 300;
  bool isDead = false;

  // The weapons' hit message, the only way to hurt a flying dragon.
  void ApplyDamage(int damage, engine::Handle<engine::Object> owner);
  void DestroyDragon();

  void onFrame() override;

  static void reflect(engine::Reflector<DamageManager_Dragon>& r);

 private:
  void die();
};

// The dragon's attack: while its object is active it breathes a fireball at the player's form
// every `interval` seconds, the first at once. Switched off and on again (a form at the edge of
// the dragon's zone goes in and out of it), it keeps its pace: no breath comes sooner than
// `interval` after the one before.
class DragonBreath : public engine::Component {
 public:
  std::shared_ptr<engine::Template> fireball;
  float interval = 2;
  float lastBreath = -1e9f;  // game time of the latest fireball

  void Breathe();

  void onEnable() override;
  void onDisable() override;

  static void reflect(engine::Reflector<DragonBreath>& r) {
    r.field("fireball", &DragonBreath::fireball)
        .field("interval", &DragonBreath::interval)
        .field("lastBreath", &DragonBreath::lastBreath);
    r.op("Breathe", &DragonBreath::Breathe);
  }
};

}  // namespace ironshift
