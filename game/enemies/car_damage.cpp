/*
 * Three health components share one entry point, ReduceEnemyHealth, which subtracts the damage and
 * acts once health is zero or less. CarDamage keeps its object: it shows burnt materials and
 * freezes the body until a timed call restores look, physics and health. CarDamageNew pays, leaves
 * a replacement and destroys itself at once. MuscleCarHealthFunctionality pays nothing; tagged
 * "Vehicle" it is swapped for a wreck straight away, otherwise it explodes, switches its parts off
 * and is removed after a delay.
 */
#include "enemies/car_damage.h"

#include "audio/audio_source.h"
#include "core/world.h"
#include "enemies/enemy_car.h"
#include "level/ui_manager.h"
#include "model/renderer.h"
#include "navigation/nav_mesh_obstacle.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"

namespace ironshift {

namespace {
// Without a UIManager the points are dropped and the destruction goes on as usual.
void payPoints(int points) {
  if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(points);
}
}  // namespace

// --- CarDamage ---

void CarDamage::onWake() {
  auto& box = object().addComponent<engine::BoxCollider>();
  // Fitted to the car's look, as a box added to a model fits its mesh.
  if (auto* look = getComponent<engine::Renderer>()) {
    // Bounds from (-1, 0, -2) to (1, 2, 2) give the center (0, 1, 0) and the size (2, 2, 4).
    box.center = (look->boundsMin() + look->boundsMax()) * 0.5f;
    box.size = look->boundsMax() - look->boundsMin();
  }
  // Kept so that SetTrigger changes this box and not another collider on the object.
  added_ = &box;
}

void CarDamage::onFirstFrame() {
  invoke("SetTrigger", kTriggerDelay);
  auto* look = getComponent<engine::Renderer>();
  if (!look) return;
  // The unburnt list is saved before any entry is replaced, because ChangePosition puts it back.
  // The burnt list starts as a copy, so entries past the third keep their normal look, and with no
  // damageMat the car burns without changing its look.
  tempMaterial = look->sharedMaterials();
  carMaterials = tempMaterial;
  if (!damageMat.empty())
    for (size_t i = 0; i < kBurntEntries && i < carMaterials.size(); ++i) carMaterials[i] = damageMat[0];
}

void CarDamage::SetTrigger() {
  if (added_) added_->isTrigger = true;
}

void CarDamage::setKinematic(bool on) {
  // The car's body: on its parent, or on its own object when it is the car's root.
  if (auto* body = object().getComponentInParent<engine::RigidBody>()) body->isKinematic = on;
}

void CarDamage::ReduceEnemyHealth(float damage) {
  health -= damage;
  // From 40, a hit of 25 leaves 15 and a second leaves -10, which starts the burn. Hits during the
  // burn still lower health, but they pay nothing and are forgotten when ChangePosition resets it.
  if (health > 0 || dead) return;
  setKinematic(true);
  payPoints(destroyPoints);
  dead = true;
  // The new blast object is handed straight to a delayed destroy, so it needs no lifetime of its
  // own.
  if (blast) world().destroy(world().instantiate(*blast, transform().position(), transform().rotation()), kBlastSeconds);
  if (auto* look = getComponent<engine::Renderer>()) look->setMaterials(carMaterials);
  invoke("ChangePosition", kBurnSeconds);
}

// Ends the burn by undoing its steps; clearing dead is what lets the car burn and pay again. The
// car stays where it is.
void CarDamage::ChangePosition() {
  if (auto* look = getComponent<engine::Renderer>()) look->setMaterials(tempMaterial);
  setKinematic(false);
  health = kFullHealth;
  dead = false;
}

void CarDamage::reflect(engine::Reflector<CarDamage>& r) {
  r.field("health", &CarDamage::health)
      .field("blast", &CarDamage::blast)
      .field("damageMat", &CarDamage::damageMat)
      .field("destroyPoints", &CarDamage::destroyPoints)
      .field("dead", &CarDamage::dead)
      .field("carMaterials", &CarDamage::carMaterials)
      .field("tempMaterial", &CarDamage::tempMaterial);
  // invoke passes "SetTrigger" and "ChangePosition" as text, so a renamed op needs the same change
  // in those calls.
  r.op("ReduceEnemyHealth", &CarDamage::ReduceEnemyHealth)
      .op("SetTrigger", &CarDamage::SetTrigger)
      .op("ChangePosition", &CarDamage::ChangePosition);
}

// --- CarDamageNew ---

void CarDamageNew::ReduceEnemyHealth(float damage) {
  health -= damage;
  if (health > 0) return;
  engine::World& w = world();
  // The blast appears one unit above the car with no rotation, as the quaternion takes w first.
  if (blast) w.instantiate(*blast, transform().position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  // Payment, wreck and removal below happen once, however many hits follow.
  if (dead) return;
  payPoints(destroyPoints);
  dead = true;
  if (destroyedCar) w.instantiate(*destroyedCar, transform().position(), transform().rotation());
  w.destroy(object());
}

void CarDamageNew::reflect(engine::Reflector<CarDamageNew>& r) {
  r.field("health", &CarDamageNew::health)
      .field("blast", &CarDamageNew::blast)
      .field("destroyedCar", &CarDamageNew::destroyedCar)
      .field("destroyPoints", &CarDamageNew::destroyPoints)
      .field("dead", &CarDamageNew::dead);
  r.op("ReduceEnemyHealth", &CarDamageNew::ReduceEnemyHealth);
}

// --- MuscleCarHealthFunctionality ---

void MuscleCarHealthFunctionality::onWake() {
  // A "Vehicle" is replaced without a sound, so only the other kinds look up their audio source.
  if (!object().compareTag("Vehicle")) audio_ = getComponent<engine::AudioSource>();
}

void MuscleCarHealthFunctionality::ReduceEnemyHealth(float damage) {
  if (Dead) return;
  EnemyHealth -= damage;
  if (EnemyHealth > 0) return;
  engine::World& w = world();
  if (object().compareTag("Vehicle")) {
    if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* obstacle = getComponent<engine::NavMeshObstacle>()) obstacle->setEnabled(false);
    // The health may sit deep in the vehicle's hierarchy, so the climb finds the topmost object.
    // Its renderer is hidden and the wreck takes its position and rotation, while the object
    // destroyed is the one holding this component.
    engine::Object* root = &object();
    while (root->parent()) root = root->parent();
    if (auto* look = root->getComponent<engine::Renderer>()) look->setEnabled(false);
    if (DestroyedCar) w.instantiate(*DestroyedCar, root->transform().position(), root->transform().rotation());
    w.destroy(object());
    return;
  }
  // A tower gun explodes at its own position even when BlastLocation is set; the others use
  // BlastLocation if there is one.
  const engine::Transform& at = TowerGun || !BlastLocation ? transform() : BlastLocation->transform();
  if (BlastObject) w.destroy(w.instantiate(*BlastObject, at.position(), at.rotation()), kBlastSeconds);
  if (HealthCanvas) HealthCanvas->setActive(false);
  Dead = true;
  if (TriggerCollider) TriggerCollider->setEnabled(false);
  if (BodyCollider) BodyCollider->setEnabled(false);
  // The object stays in the scene for kRemoveDelay, so its driving logic is switched off now.
  if (!RobotEnemy)
    if (auto* brain = getComponent<EnemyCarAI>()) brain->setEnabled(false);
  if (once) return;
  once = true;
  if (audio_ && BlastSound) {
    // A random pitch, 0.8 to 1.2 by default, makes blasts sound different from one another.
    audio_->pitch = w.random().range(LowPitch, HighPitch);
    audio_->PlayOneShot(BlastSound, kBlastVolume);
  }
  if (RobotEnemy && DestructionObjectB) DestructionObjectB->setActive(false);
  // The audio source sits on this object, so removing it at once would cut the sound off. The
  // blast goes after 1.5 seconds, before the object does at 2.5.
  w.destroy(object(), kRemoveDelay);
}

void MuscleCarHealthFunctionality::reflect(engine::Reflector<MuscleCarHealthFunctionality>& r) {
  r.field("EnemyHealth", &MuscleCarHealthFunctionality::EnemyHealth)
      .field("HealthCanvas", &MuscleCarHealthFunctionality::HealthCanvas)
      .field("BlastObject", &MuscleCarHealthFunctionality::BlastObject)
      .field("BlastLocation", &MuscleCarHealthFunctionality::BlastLocation)
      .field("TowerGun", &MuscleCarHealthFunctionality::TowerGun)
      .field("RobotEnemy", &MuscleCarHealthFunctionality::RobotEnemy)
      .field("DestructionObjectB", &MuscleCarHealthFunctionality::DestructionObjectB)
      .field("TriggerCollider", &MuscleCarHealthFunctionality::TriggerCollider)
      .field("BodyCollider", &MuscleCarHealthFunctionality::BodyCollider)
      .field("DestroyedCar", &MuscleCarHealthFunctionality::DestroyedCar)
      .field("BlastSound", &MuscleCarHealthFunctionality::BlastSound)
      .field("LowPitch", &MuscleCarHealthFunctionality::LowPitch)
      .field("HighPitch", &MuscleCarHealthFunctionality::HighPitch)
      .field("Dead", &MuscleCarHealthFunctionality::Dead)
      .field("once", &MuscleCarHealthFunctionality::once);
  r.op("ReduceEnemyHealth", &MuscleCarHealthFunctionality::ReduceEnemyHealth);
}

}  // namespace ironshift
