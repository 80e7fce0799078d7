/*
 * Gives each test its own complete game world that it can fill from JSON and step by hand. The
 * constructor installs the systems and game types, so a test starts with scene(), fetches objects
 * and components by path, and then calls handlers directly or advances time with frames(). Lookups
 * throw when something is absent, so a mistyped path ends the test with a message naming it.
 */
#pragma once
// A headless world with everything the robot and its enemies use: the engine concerns, level
// play, the enemies and the player side, a fresh store and the real content/ folder.

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "animation/install.h"
#include "audio/install.h"
#include "core/world.h"
#include "enemies/install.h"
#include "game_types.h"
#include "input/install.h"
#include "log/log.h"
#include "mech_kit/install.h"
#include "minimap/install.h"
#include "model/install.h"
#include "navigation/install.h"
#include "physics/collider.h"
#include "physics/install.h"
#include "player/install.h"
#include "presentation/install.h"
#include "render/install.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "services/install.h"
#include "store/preference_store.h"
#include "ui/install.h"
#include "weapon_effects/install.h"
#include "car_physics/install.h"
#include "character_controller/third_person.h"

namespace ironshift::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class RobotWorld {
 public:
  // The default seed is fixed, so worlds start from the same seed on every run unless a test
  // passes another.
  explicit RobotWorld(std::uint64_t seed = 1) : world_(engine::WorldOptions{IRONSHIFT_CONTENT_DIR, seed}) {
    engine::log::setStderrLevel(engine::log::Level::error);
    // The store sits in this instance's own directory, so saved values do not leak from one test
    // into the next.
    world_.setPrefs(engine::PreferenceStore::open(dir_.path));
    engine::installInput(world_, false);
    engine::installPhysics(world_);
    engine::installNavigation(world_);
    engine::installModel(world_);
    engine::installAnimation(world_);
    engine::installAudio(world_, false);
    engine::installUi(world_);
    engine::installRender(world_);
    engine::installMinimap(world_);
    weapons::installWeaponEffects(world_);
    mech::installMechKit(world_);
    car_physics::installCarPhysics(world_);
    character_controller::installCharacterController(world_);
    engine::installServices(world_, false, {});
    registerGameTypes(world_);
    installEnemies(world_);
    installPlayer(world_);
    installPresentation(world_);
  }

  engine::World& world() { return world_; }

  // Builds a scene from JSON text now; its objects are awake when this returns.
  void scene(const std::string& json) {
    world_.scenes().loadFromText("test scene", json);
    // A frame of zero length adds no game time, so a later frames(n) measures its n / 60 seconds
    // from here.
    world_.frame(0);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_.frame(kFrame);
  }
  engine::Object& object(const std::string& path) {
    engine::Object* o = world_.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // The first collider on the object at `path`.
  engine::Collider& collider(const std::string& path) {
    // Looks on the object itself and not its children; a body part's collider needs the part's own
    // path, such as "/B/Arm".
    auto* c = object(path).getComponent<engine::Collider>();
    if (!c) throw std::runtime_error("no collider on " + path);
    return *c;
  }
  template <typename T> T& get(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  // How many live objects carry this name.
  int countNamed(const std::string& name) {
    int n = 0;
    // Objects already marked for destruction are left out even though the world still visits them.
    world_.forEachObject([&](engine::Object& o) { n += o.name() == name && !o.destroyPending(); });
    return n;
  }

 private:
  // Ties the folder's life to the object: made on construction, removed with its contents on
  // destruction. Two random numbers in the name keep tests running side by side apart.
  struct Dir {
    Dir() {
      std::random_device rd;
      path = std::filesystem::temp_directory_path() / ("ironshift-robot-" + std::to_string(rd()) + std::to_string(rd()));
      std::filesystem::create_directories(path);
    }
    ~Dir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
  };
  // Must stay declared before world_: members are built in order and destroyed in reverse, so the
  // folder exists before the world and outlives it.
  Dir dir_;
  engine::World world_;
};

}  // namespace ironshift::test
