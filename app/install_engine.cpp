#include "app/install_engine.h"

#include <filesystem>

#include "animation/install.h"
#include "audio/install.h"
#include "core/world.h"
#include "input/install.h"
#include "mech_kit/install.h"
#include "minimap/install.h"
#include "model/install.h"
#include "navigation/install.h"
#include "physics/install.h"
#include "render/install.h"
#include "render/render_system.h"
#include "services/install.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/install.h"
#include "weapon_effects/install.h"
#include "car_physics/install.h"
#include "character_controller/third_person.h"

// Each concern adds its include and its install call below, in frame-hook order: input first
// (it reads devices at the start of the frame), physics, navigation, animation, audio, UI.

namespace ironshift {

void installEngine(engine::World& world, const EngineOptions& options) {
  (void)world;
  (void)options;
  engine::installInput(world, !options.headless);
  engine::installPhysics(world);
  engine::installNavigation(world);
  engine::installModel(world);
  engine::installAnimation(world);
  engine::installAudio(world, !options.headless);
  engine::installUi(world);
  // Drawing: cameras, lights, effects; the minimap package draws its markers through it.
  engine::installRender(world);
  engine::installMinimap(world);
  weapons::installWeaponEffects(world);
  mech::installMechKit(world);
  car_physics::installCarPhysics(world);
  character_controller::installCharacterController(world);
  // ads.json in the data directory overrides the shipped one; the store knows where that is.
  std::filesystem::path dataDir;
  bool saves = true;
  try {
    dataDir = world.prefs().filePath().parent_path();
    saves = world.prefs().saves();
  } catch (const engine::Error&) {
    // No store opened yet: the shipped settings alone; analytics finds the folder later.
  }
  engine::installServices(world, !options.headless, dataDir);
  // Where nothing can be saved analytics writes nothing either: its events go to the log alone.
  if (!saves) world.system<engine::Services>()->analytics().setDataDirectory({});
  followQualityLevel(world);
}

void followQualityLevel(engine::World& world) {
  auto* services = world.system<engine::Services>();
  if (!services) return;
  auto* render = world.system<engine::RenderSystem>();
  // The store may be opened after the install (tests): looked up at each change.
  auto store = [&world]() -> engine::PreferenceStore* {
    try {
      return &world.prefs();
    } catch (const engine::Error&) {
      return nullptr;
    }
  };
  auto& quality = services->quality();
  quality.onChange = [render, store](int level) {
    if (render) render->setQuality(engine::renderQualityForLevel(level));
    // Kept under a key of the engine's own, so the choice survives a restart.
    if (auto* prefs = store()) prefs->setInt(kQualityLevelKey, level);
  };
  auto* prefs = store();
  quality.setLevel(prefs ? prefs->getInt(kQualityLevelKey, quality.level()) : quality.level());
}

}  // namespace ironshift
