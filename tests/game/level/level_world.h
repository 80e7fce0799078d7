#pragma once
// A headless game world for level tests: the engine concerns the game scene uses, the game's
// types (level play, the enemies and the robot the scene places, the ads), a fresh preference store in a temporary folder, and the real content/ folder.

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/install.h"
#include "animation/install.h"
#include "audio/install.h"
#include "core/world.h"
#include "enemies/install.h"
#include "game_types.h"
#include "input/install.h"
#include "level/game_manager.h"
#include "log/log.h"
#include "mech_kit/install.h"
#include "minimap/install.h"
#include "model/install.h"
#include "navigation/install.h"
#include "physics/install.h"
#include "player/install.h"
#include "presentation/install.h"
#include "render/install.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "services/install.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/install.h"
#include "weapon_effects/install.h"
#include "car_physics/install.h"
#include "character_controller/third_person.h"

namespace ironshift::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The game scene's manager, once a scene with one has loaded.
inline GameManager& gm() { return *GameManager::instance; }

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("ironshift-level-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class LevelWorld {
 public:
  explicit LevelWorld(std::uint64_t seed = 1) : world_(engine::WorldOptions{contentDir(), seed}) {
    engine::log::setStderrLevel(engine::log::Level::error);
    world_.setPrefs(engine::PreferenceStore::open(data_.path()));
    world_.scenes().readBuildOrder();
    engine::installInput(world_, false);
    engine::installModel(world_);
    engine::installPhysics(world_);
    engine::installNavigation(world_);
    engine::installAnimation(world_);
    engine::installRender(world_);
    engine::installUi(world_);
    engine::installAudio(world_, false);
    engine::installServices(world_, false, {});
    engine::installMinimap(world_);
    weapons::installWeaponEffects(world_);
    mech::installMechKit(world_);
    car_physics::installCarPhysics(world_);
    character_controller::installCharacterController(world_);
    registerGameTypes(world_);
    installEnemies(world_);
    installPlayer(world_);
    installAds(world_);
    installPresentation(world_);
  }

  // The repository's content, or IRONSHIFT_TEST_CONTENT's folder when that is set (a copy
  // to try content changes against).
  static std::filesystem::path contentDir() {
    const char* other = std::getenv("IRONSHIFT_TEST_CONTENT");
    return other && *other ? std::filesystem::path(other) : std::filesystem::path(IRONSHIFT_CONTENT_DIR);
  }

  engine::World& world() { return world_; }
  engine::PreferenceStore& prefs() { return world_.prefs(); }

  // Loads a scene of content/scenes and runs frames until it has switched in (its objects
  // woke, nothing has had its first frame yet).
  void load(const std::string& scene) {
    world_.scenes().load(scene);
    while (world_.scenes().switchPending()) world_.frame(kFrame);
    engine::log::markRecord();
    if (auto* s = world_.system<engine::Services>()) s->analytics().markRecord();
  }
  // Builds a scene from JSON text and switches to it now.
  void loadText(const std::string& text) {
    world_.scenes().loadFromText("test", text);
    engine::log::markRecord();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_.frame(kFrame);
  }
  // Runs frames until `s` seconds of real time have passed.
  void seconds(double s) {
    const double end = world_.time().realTime + s - 1e-9;
    while (world_.time().realTime < end) world_.frame(kFrame);
  }
  engine::Object& at(const std::string& path) {
    engine::Object* o = world_.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool active(const std::string& path) { return at(path).activeInHierarchy(); }
  // The enemies the waves brought: tagged "Enemy" and not standing in a level of the level set.
  std::vector<engine::Object*> waveEnemies() {
    std::vector<engine::Object*> out;
    for (engine::Object* e : world_.findAllWithTag("Enemy")) {
      bool standing = false;
      for (engine::Object* p = e->parent(); p && !standing; p = p->parent()) standing = p->name() == "Levels";
      if (!standing) out.push_back(e);
    }
    return out;
  }
  bool sent(const std::string& event) {
    auto* s = world_.system<engine::Services>();
    return s && s->analytics().wasSent(event);
  }
  int sentCount(const std::string& event) {
    int n = 0;
    if (auto* s = world_.system<engine::Services>())
      for (const auto& e : s->analytics().sent()) n += e.name == event;
    return n;
  }

 private:
  TempDir data_;
  engine::World world_;
};

}  // namespace ironshift::test
