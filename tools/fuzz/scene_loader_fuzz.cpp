// libFuzzer target for the scene and template loader: any bytes must give either a loaded
// scene or one Error, never a crash, a hang or a leak.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/error.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/scene_builder.h"
#include "scene/scene_manager.h"

namespace {

// One world for the whole run, as in the game: each input replaces the scene the last left.
engine::World& fuzzWorld() {
  static engine::World* world = [] {
    auto* w = new engine::World(engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1});
    ironshift::installEngine(*w, ironshift::EngineOptions{});
    ironshift::installGame(*w);
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStderrLevel(engine::log::Level::error);
  fuzzWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks how the rest is read: as a scene or as a template file.
  const bool asTemplate = data[0] & 1;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  engine::World& world = fuzzWorld();
  try {
    if (asTemplate) {
      engine::SceneBuilder builder(world, "fuzz.json", text, true);
      builder.buildAll();
      builder.take();
    } else {
      // A scene that loads also wakes and runs a frame: its components must cope with any
      // values the loader accepts.
      world.scenes().loadFromText("fuzz.json", text);
      world.frame(1.0f / 60.0f);
    }
  } catch (const engine::Error&) {
  }
  engine::log::markRecord();  // the record would otherwise grow across runs
  return 0;
}
