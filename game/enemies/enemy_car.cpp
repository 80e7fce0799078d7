/*
 * EnemyCarAI sends its navigator after the player's form until a "Player" collider enters its
 * trigger. From then on the navigator is off, and each stay call turns the car and fires when the
 * reload timer allows; leaving the trigger hands control back to the navigator. CarDamageAi keeps
 * the health, and on death it requests a replacement, pays the reward and leaves a wreck. It reads
 * the droid flag from the EnemyCarAI on its own object to decide on the replacement.
 */
#include "enemies/enemy_car.h"

#include "animation/animator.h"
#include "audio/audio_source.h"
#include "core/world.h"
#include "enemies/facing.h"
#include "level/checkpoints.h"
#include "level/game_manager.h"
#include "level/spawn_location.h"
#include "level/ui_manager.h"
#include "navigation/nav_mesh_agent.h"
#include "physics/collider.h"
#include "ui/image.h"

namespace ironshift {

engine::Handle<EnemyCarAI> EnemyCarAI::instance;

namespace {
constexpr int kEffectBlastChoices = 7;
const glm::vec3 kBlastRaise{0, 1.5f, 0};
const glm::vec3 kEffectOffset{0, 4, -2};
}  // namespace

// --- EnemyCarAI ---

void EnemyCarAI::onWake() {
  if (!instance) instance = this;
}

void EnemyCarAI::onFirstFrame() {
  // This replaces any navigator set in the scene; without an agent on its own object the car does
  // not drive.
  Navigator = getComponent<engine::NavMeshAgent>();
  SetTarget();
}

void EnemyCarAI::SetTarget() {
  GameManager* gm = GameManager::instance.get();
  // With no GameManager the target is cleared, which also stops the chase in onFrame.
  TargetPlayer = gm ? gm->activePlayer : engine::Handle<engine::Object>();
}

void EnemyCarAI::onFrame() {
  // The form moves, so the destination is renewed every frame. While the form is inactive no new
  // destination is given.
  if (Navigator && Navigator->isOnNavMesh() && TargetPlayer && TargetPlayer->activeInHierarchy())
    Navigator->setDestination(TargetPlayer->transform().position());
}

void EnemyCarAI::wheelsFollowPlayer(bool follow) {
  if (droid) return;
  if (FrontWheelAnimator) FrontWheelAnimator->setEnabled(!follow);
  // The first two children must be the front wheels; a child without a LookAtTargetController is
  // passed over.
  for (size_t i = 0; i < 2; ++i) {
    engine::Object* wheel = object().child(i);
    auto* look = wheel ? wheel->getComponent<LookAtTargetController>() : nullptr;
    if (!look) continue;
    // The target is set before the controller is enabled, so it starts on the form currently
    // chased.
    look->Target = TargetPlayer;
    look->setEnabled(follow);
  }
}

void EnemyCarAI::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (Navigator) Navigator->setEnabled(false);
  wheelsFollowPlayer(true);
}

void EnemyCarAI::onTriggerStay(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // Comes before the reload check, so the car keeps facing the form between shots.
  if (TargetPlayer) faceFlat(transform(), TargetPlayer->transform().position());
  if (!CanFire) return;
  if (GunAnimator) GunAnimator->setTrigger("FireGun");
  if (EnemyMissile && EnemyMissileLocation)
    world().instantiate(*EnemyMissile, EnemyMissileLocation->transform().position(),
                        EnemyMissileLocation->transform().rotation());
  if (raysound)
    if (auto* source = getComponent<engine::AudioSource>()) source->PlayOneShot(raysound);
  // Stay calls repeat while the player is inside, so without this flag each would launch a
  // missile. NextFireReady sets it again after EnemyMissileFireRate, 1.5 seconds by default.
  CanFire = false;
  invoke("NextFireReady", EnemyMissileFireRate);
}

void EnemyCarAI::onTriggerExit(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (Navigator) Navigator->setEnabled(true);
  wheelsFollowPlayer(false);
}

void EnemyCarAI::reflect(engine::Reflector<EnemyCarAI>& r) {
  r.singleton(&EnemyCarAI::instance);
  r.field("TargetPlayer", &EnemyCarAI::TargetPlayer)
      .field("Navigator", &EnemyCarAI::Navigator)
      .field("EnemyMissile", &EnemyCarAI::EnemyMissile)
      .field("EnemyMissileLocation", &EnemyCarAI::EnemyMissileLocation)
      .field("EnemyMissileFireRate", &EnemyCarAI::EnemyMissileFireRate)
      .field("CanFire", &EnemyCarAI::CanFire)
      .field("GunAnimator", &EnemyCarAI::GunAnimator)
      .field("FrontWheelAnimator", &EnemyCarAI::FrontWheelAnimator)
      .field("raysound", &EnemyCarAI::raysound)
      .field("droid", &EnemyCarAI::droid);
  r.op("SetTarget", &EnemyCarAI::SetTarget).op("NextFireReady", &EnemyCarAI::NextFireReady);
}

// --- CarDamageAi ---

void CarDamageAi::onFrame() {
  // The bar is measured against 100, so a health of 40 fills 0.4 of it.
  if (healthbar) healthbar->fillAmount = health / 100.0f;
  // Once the level is complete the car just disappears, with no blast, reward or wreck.
  if (UIManager* ui = UIManager::instance.get(); ui && ui->iscomplete) world().destroy(object());
}

void CarDamageAi::ReduceEnemyHealth(float damage) {
  health -= damage;
  if (healthbar) healthbar->fillAmount = health / 100.0f;
  if (health > 0) return;
  engine::World& w = world();
  const glm::vec3 at = transform().position();
  const glm::quat none(1, 0, 0, 0);
  if (!blast.empty() && blast[0]) w.instantiate(*blast[0], at + kBlastRaise, none);
  // The pick is an index from 0 to 6, so a list shorter than seven plays no effect at all.
  if (Effectblast.size() >= static_cast<size_t>(kEffectBlastChoices)) {
    const auto r = static_cast<size_t>(w.random().range(0, kEffectBlastChoices));
    if (Effectblast[r]) w.instantiate(*Effectblast[r], at + kEffectOffset, none);
  }
  // A car already dead is not replaced, paid for or wrecked a second time.
  if (dead) return;
  auto* brain = getComponent<EnemyCarAI>();
  GameManager* gm = GameManager::instance.get();
  // A car without an EnemyCarAI counts as no droid and is replaced too.
  if (gm && !(brain && brain->droid)) gm->SpawnEnemyCarAi();
  if (UIManager* ui = UIManager::instance.get()) {
    // carenemy only selects how the reward is paid; the replacement above depends on droid alone.
    // The other form of the call passes the car's spawn index, or 0 when it has no SpawnLocation.
    if (carenemy) {
      ui->AddToReward(kPoints);
    } else {
      auto* where = getComponent<SpawnLocation>();
      ui->AddToReward(kPoints, where ? where->GetIndex() : 0);
    }
  }
  dead = true;
  // Unlike the blasts, the wreck keeps the car's exact position and rotation.
  if (destroyedCar) w.instantiate(*destroyedCar, at, transform().rotation());
  w.destroy(object());
}

void CarDamageAi::reflect(engine::Reflector<CarDamageAi>& r) {
  r.field("health", &CarDamageAi::health)
      .field("healthbar", &CarDamageAi::healthbar)
      .field("blast", &CarDamageAi::blast)
      .field("Effectblast", &CarDamageAi::Effectblast)
      .field("destroyedCar", &CarDamageAi::destroyedCar)
      .field("carenemy", &CarDamageAi::carenemy)
      .field("dead", &CarDamageAi::dead);
  r.op("ReduceEnemyHealth", &CarDamageAi::ReduceEnemyHealth);
}

}  // namespace ironshift
