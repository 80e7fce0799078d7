#pragma once
// A content folder of scene files and a world that reads it, for the loader tests.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content_dir.h"
#include "probe.h"
#include "scene/scene_manager.h"

namespace engine::test {

struct SceneFilesTest : ::testing::Test {
  ContentDir content;
  std::unique_ptr<World> world;

  // Once scenes/build.json and the files are written.
  void startWorld() {
    world = std::make_unique<World>(WorldOptions{content.path()});
    registerTestTypes(*world);
    world->scenes().readBuildOrder();
  }
  // Loads a scene and runs the frame at whose end it switches in.
  void loadNow(const std::string& name) {
    world->scenes().load(name);
    world->frame(1.0f / 60.0f);
  }
};

}  // namespace engine::test
