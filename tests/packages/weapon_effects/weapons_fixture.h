/*
 * Gives each test a fresh world and the helpers to fill it, step it and count what lives in it.
 * The constructor writes the template files first, then makes the world on that folder, installs
 * physics, audio and weapon effects, and registers the receiver type. A test can then ask for a
 * launcher, place boxes, run frames and read from the receivers how much damage arrived and from
 * whom.
 */
#pragma once
// A world with physics, silent audio and the weapon-effects package; shot templates in a
// throwaway content folder; targets that write down the hits they take.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "audio/install.h"
#include "content_dir.h"
#include "core/world.h"
#include "weapon_effects/install.h"
#include "log/log.h"
#include "weapon_effects/object_pool.h"
#include "physics/install.h"
#include "physics/shape_colliders.h"
#include "weapon_effects/projectile.h"
#include "scene/object.h"
#include "scene/template.h"
#include "weapon_effects/weapon_launcher.h"
#include "weapons/damage_message.h"

namespace weapons::test {

// Answers "ApplyDamage" as the enemies' adapters do, and keeps what it was given.
struct HitReceiver : engine::Component {
  int taken = 0;
  int hits = 0;
  engine::Handle<engine::Object> lastOwner;
  void ApplyDamage(int damage, engine::Handle<engine::Object> owner) {
    taken += damage;
    ++hits;
    lastOwner = owner;
  }
  static void reflect(engine::Reflector<HitReceiver>& r) { r.op("ApplyDamage", &HitReceiver::ApplyDamage); }
};

struct WeaponsTest : ::testing::Test {
  // Declared before the world, so it is destroyed after it: the folder outlives the world that
  // loads from it.
  engine::test::ContentDir content;
  std::unique_ptr<engine::World> world;

  WeaponsTest() {
    engine::log::setStderrLevel(engine::log::Level::error);
    content.write("templates/shot.json",
                  R"({"name": "Shot", "components": [{"type": "WeaponProjectile", "speed": 50, "lifetime": 2}]})");
    content.write("templates/pooled_shot.json", R"({"name": "PooledShot", "components": [
        {"type": "WeaponProjectile", "speed": 50, "lifetime": 2}, {"type": "PoolObject"}]})");
    content.write("templates/spark.json", R"({"name": "Spark", "components": [{"type": "PoolObject"}]})");
    world = std::make_unique<engine::World>(engine::WorldOptions{content.path()});
    engine::installPhysics(*world);
    engine::installAudio(*world, false);
    installWeaponEffects(*world);
    world->types().add<HitReceiver>("HitReceiver");
  }

  std::shared_ptr<engine::Template> tmpl(const std::string& name) {
    return world->assets().load<engine::Template>("templates/" + name + ".json");
  }

  // A static box; with `receiver`, it takes hits.
  engine::Object& box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, bool receiver = true,
                      engine::Object* parent = nullptr) {
    engine::Object& o = world->createObject(name, parent);
    // Kept inactive while the place, the collider's size and the receiver are set, so the box goes
    // live complete.
    o.setActive(false);
    o.transform().setLocalPosition(pos);
    o.addComponent<engine::BoxCollider>().size = size;
    if (receiver) o.addComponent<HitReceiver>();
    o.setActive(true);
    return o;
  }
  // A launcher on a gun of its own, facing +Z from `pos`.
  WeaponLauncher& launcher(const glm::vec3& pos = {0, 1, 0}, const std::string& shot = "shot") {
    engine::Object& gun = world->createObject("Gun");
    gun.transform().setLocalPosition(pos);
    auto& l = gun.addComponent<WeaponLauncher>();
    l.projectile = tmpl(shot);
    l.damage = 25;
    return l;
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame: 0.5 s runs 30 frames, 0.01 s gives 1.1 and
    // runs one.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world->frame(1.0f / 60.0f);
  }
  int live(const std::string& name) {
    int n = 0;
    // Counts exact name matches; an object that is switched off or already marked for destruction
    // does not count.
    world->forEachObject([&](engine::Object& o) { n += o.name() == name && o.activeInHierarchy() && !o.destroyPending(); });
    return n;
  }
  // The object must have a HitReceiver, since the pointer is used unchecked: not for a box made
  // with `receiver` false.
  static HitReceiver& receiver(engine::Object& o) { return *o.getComponent<HitReceiver>(); }
};

}  // namespace weapons::test
