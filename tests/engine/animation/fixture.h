#pragma once
// A world with the model and animation concerns, a throwaway content folder, and components
// that note the animation events they hear.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/animator.h"
#include "animation/install.h"
#include "core/content_dir.h"
#include "core/world.h"
#include "model/install.h"
#include "scene/object.h"
#include "scene/scene_manager.h"

namespace engine::test {

// A frame step exact in binary, so clip times land on keys exactly.
inline constexpr float kStep = 0.25f;

// Notes each call as "Name" or "Name:arg".
struct Listener : Component {
  std::vector<std::string> heard;
  void Hit() { heard.push_back("Hit"); }
  void Count(int n) { heard.push_back("Count:" + std::to_string(n)); }
  void Say(const std::string& s) { heard.push_back("Say:" + s); }
  void Bell() { heard.push_back("Bell"); }
  void Stop() {
    heard.push_back("Stop");
    getComponent<Animator>()->setEnabled(false);
  }
  static void reflect(Reflector<Listener>& r) {
    r.op("Hit", &Listener::Hit).op("Count", &Listener::Count).op("Say", &Listener::Say).op("Bell", &Listener::Bell)
        .op("Stop", &Listener::Stop);
  }
};

// A second kind of component that also answers "Hit".
struct OtherListener : Component {
  int hits = 0;
  void Hit() { ++hits; }
  static void reflect(Reflector<OtherListener>& r) { r.op("Hit", &OtherListener::Hit); }
};

struct AnimationTest : ::testing::Test {
  ContentDir content;
  World world{WorldOptions{content.path()}};

  AnimationTest() {
    installModel(world);
    installAnimation(world);
    world.types().add<Listener>("Listener");
    world.types().add<OtherListener>("OtherListener");
  }

  void file(const std::string& path, const std::string& text) { content.write(path, text); }

  // A model "Rig" with parts Arm (child) and Arm/Hand, an Animator on `controller` and a
  // Listener; the scene is live when this returns.
  Animator& rig(const std::string& controller) {
    world.scenes().loadFromText("scenes/Test.json", R"({"objects": [{"name": "Rig", "components": [
        {"type": "Animator", "controller": ")" + controller + R"("}, {"type": "Listener"}],
        "children": [{"name": "Arm", "position": [0, 1, 0], "children": [{"name": "Hand"}]},
                     {"name": "Leg"}]}]})");
    return *world.find("/Rig")->getComponent<Animator>();
  }
  Object& part(const char* path) { return *world.find(path); }
  std::vector<std::string>& heard() { return world.find("/Rig")->getComponent<Listener>()->heard; }
  // Runs frames of exactly `dt` game seconds.
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

}  // namespace engine::test
