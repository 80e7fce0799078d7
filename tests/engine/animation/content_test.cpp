/*
 * Runs the content tree named by IRONSHIFT_CONTENT_DIR through the engine's own loaders. One test
 * loads the controllers found on disk; the other plays the door from closed to open and back. Both
 * use a world where the model, animation and script types are installed before a load names them.
 * A trigger is set first and the frames after it carry it out, so the checks follow the frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "animation/animator.h"
#include "animation/controller.h"
#include "animation/install.h"
#include "core/world.h"
#include "model/install.h"
#include "model/material.h"
#include "scene/object.h"
#include "scene/scene_manager.h"

namespace engine::test {
namespace {

// What a door's own script would be: it hears the door clip's events.
struct DoorScript : Component {
  std::vector<std::string> heard;
  void DoorOpened() { heard.push_back("opened"); }
  void DoorClosed() { heard.push_back("closed"); }
  void DoorSound(const std::string& s) { heard.push_back(s); }
  static void reflect(Reflector<DoorScript>& r) {
    r.op("DoorOpened", &DoorScript::DoorOpened).op("DoorClosed", &DoorScript::DoorClosed).op("DoorSound", &DoorScript::DoorSound);
  }
};

struct ShippedContent : ::testing::Test {
  World world{WorldOptions{IRONSHIFT_CONTENT_DIR}};
  ShippedContent() {
    installModel(world);
    installAnimation(world);
    world.types().add<DoorScript>("DoorScript");
  }
};

TEST_F(ShippedContent, EveryControllerLoads) {
  const auto root = std::filesystem::path(IRONSHIFT_CONTENT_DIR);
  // Counted so that an empty folder or a changed suffix fails the test instead of passing with
  // nothing loaded.
  int controllers = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "animation")) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".controller.json")) continue;
    // Assets are named relative to the content root with forward slashes, such as
    // "animation/door/door.controller.json".
    const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
    SCOPED_TRACE(path);
    EXPECT_NO_THROW(world.assets().load<AnimatorController>(path));
    ++controllers;
  }
  EXPECT_GT(controllers, 0);
}

TEST_F(ShippedContent, TheDoorOpensAndClosesWithItsEvents) {
  // Hinge sits at x -0.5 and Leaf at +0.5 inside it, so the leaf, 1 wide, is centred on the door
  // and turning Hinge swings it about its edge.
  world.scenes().loadFromText("scenes/Door.json", R"({"objects": [{"name": "Door", "components": [
      {"type": "Animator", "controller": "animation/door/door.controller.json"}, {"type": "DoorScript"}],
      "children": [{"name": "Frame", "components": [{"type": "Renderer", "size": [1.2, 2.2, 0.1],
                     "materials": ["materials/dark_metal.json"]}]},
                   {"name": "Hinge", "position": [-0.5, 0, 0], "children": [{"name": "Leaf", "position": [0.5, 1, 0],
                     "components": [{"type": "Renderer", "size": [1, 2, 0.05], "materials": ["materials/steel.json"]}]}]}]}]})");
  Object& door = *world.find("/Door");
  Animator& anim = *door.getComponent<Animator>();
  DoorScript& script = *door.getComponent<DoorScript>();
  Object& hinge = *world.find("/Door/Hinge");
  auto yaw = [&] { return glm::degrees(glm::eulerAngles(hinge.transform().localRotation()).y); };

  for (int i = 0; i < 10; ++i) world.frame(0.1f);
  EXPECT_EQ(anim.currentStateName(), "Closed");
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f);

  anim.setTrigger("Open");
  // Twelve steps of 0.1 make about 1.2 s, within which the hinge must reach -90 degrees and both
  // opening events must fire.
  for (int i = 0; i < 12; ++i) world.frame(0.1f);
  EXPECT_EQ(anim.currentStateName(), "Opening");
  EXPECT_NEAR(yaw(), -90.0f, 1e-2f);
  EXPECT_EQ(script.heard, (std::vector<std::string>{"creak", "opened"}));

  anim.setTrigger("Close");
  for (int i = 0; i < 12; ++i) world.frame(0.1f);
  EXPECT_EQ(anim.currentStateName(), "Closed");
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
  // The list is not cleared between the halves, so it also holds the opening events and checks the
  // order across both.
  EXPECT_EQ(script.heard, (std::vector<std::string>{"creak", "opened", "thud", "closed"}));
}

}  // namespace
}  // namespace engine::test
