// The whole windowed run: --screenshot opens the window, runs frames until that much game
// time has passed, saves what the window shows and quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <stb_image.h>

#include "core/world.h"
#include "minimap/install.h"
#include "model/install.h"
#include "render/install.h"
#include "scene/scene_manager.h"
#include "ui/install.h"
#include "test_graphics.h"
#include "window/main_loop.h"
#include "window/window_options.h"

namespace engine {
namespace {

TEST(ScreenshotRun, SavesTheWindowOnceTheGameTimeHasPassedThenQuits) {
  WorldOptions wo;
  wo.contentDir = IRONSHIFT_TEST_CONTENT_DIR;
  World world(wo);
  installModel(world);
  installUi(world);
  installRender(world);
  installMinimap(world);
  world.scenes().loadFromText("shot", R"({"objects": [
    {"name": "Cam", "position": [0, 0, -5], "components": [{"type": "Camera", "clearColor": [0, 0, 0, 1]}]},
    {"name": "Box", "components": [{"type": "Renderer", "shape": "box", "size": [2, 2, 2],
      "materials": ["materials/red.json"]}]}]})");
  // The process id keeps runs at the same time apart. The test does not create the folder, so
  // saving must not depend on finding it there.
  const auto file = std::filesystem::temp_directory_path() / ("ironshift_shot_test-" + std::to_string(::getpid())) / "shot.png";
  // A stale picture would let the read below succeed even if nothing had been saved.
  std::filesystem::remove(file);
  WindowOptions o;
  o.gles = test::testOnGles();
  o.size = {320, 200};
  o.screenshotAfter = 0.25;
  o.screenshotFile = file;
  ASSERT_EQ(runWindowed(world, o), 0);
  EXPECT_GE(world.time().time, 0.25);
  // The clock moves in whole frames, so some overshoot is allowed: up to 1/3 s, which puts the
  // limit at about 0.583 s.
  EXPECT_LT(world.time().time, 0.25 + 1.0 / 3.0 + 1e-6) << "it quits right after the screenshot";
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, so the offsets below can
  // count four bytes per pixel; n receives the file's own channel count.
  unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr) << "no readable PNG at " << file;
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  // For 320×200 this is row 100, column 160: (100 × 320 + 160) × 4 = 128640 bytes in.
  const unsigned char* centre = px + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
  EXPECT_GT(centre[0], 100);  // red, lit by the default sun
  EXPECT_LT(centre[1], 60);
  const unsigned char* corner = px;
  EXPECT_LT(corner[0] + corner[1] + corner[2], 10);
  stbi_image_free(px);
  std::filesystem::remove_all(file.parent_path());
}

TEST(ScreenshotRun, AFileThatCannotBeWrittenIsOneClearError) {
  World world{WorldOptions{}};
  installModel(world);
  installUi(world);
  installRender(world);
  world.scenes().loadFromText("shot", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  // A plain file stands where the folder should be, so no file can be created beneath it, whatever
  // rights the test runs with. The braces around the stream close it before the run starts.
  const auto blocker = std::filesystem::temp_directory_path() / ("ironshift_shot_blocker-" + std::to_string(::getpid()));
  std::filesystem::remove_all(blocker);
  { std::ofstream(blocker) << "a file where a folder should be"; }
  WindowOptions o;
  o.gles = test::testOnGles();
  o.size = {160, 120};
  o.screenshotAfter = 0;
  o.screenshotFile = blocker / "shot.png";
  // Capture has to begin before the run, and fetching the text also ends it. The failure is
  // expected as exit code 1 plus a message naming the file, not as an exception.
  testing::internal::CaptureStderr();
  EXPECT_EQ(runWindowed(world, o), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("shot.png"), std::string::npos) << err;
  EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
  std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace engine
