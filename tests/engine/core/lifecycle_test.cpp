#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world.h"
#include "scene/component.h"
#include "scene/object.h"

namespace engine {
namespace {

// Records every callback it receives, with its object's name.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string label() const { return object().name(); }
  void onWake() override { log->push_back("wake " + label()); }
  void onEnable() override { log->push_back("enable " + label()); }
  void onFirstFrame() override { log->push_back("first " + label()); }
  void onPhysicsStep() override { log->push_back("physics " + label()); }
  void onFrame() override { log->push_back("frame " + label()); }
  void onAfterFrame() override { log->push_back("after " + label()); }
  void onDisable() override { log->push_back("disable " + label()); }
  void onDestroy() override { log->push_back("destroy " + label()); }
};

struct LifecycleTest : ::testing::Test {
  World world{WorldOptions{}};
  std::vector<std::string> log;
  void SetUp() override { world.types().add<Recorder>("Recorder"); }
  Object& make(const std::string& name) {
    Object& o = world.createObject(name);
    o.setActive(false);
    o.addComponent<Recorder>().log = &log;
    o.setActive(true);
    return o;
  }
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
  Object& a = make("A");
  world.frame(0.02f);
  world.destroy(a);
  world.frame(0.02f);
  std::vector<std::string> want = {"wake A", "enable A", "first A", "physics A", "frame A", "after A",
                                   "physics A", "frame A", "after A", "disable A", "destroy A"};
  EXPECT_EQ(log, want);
}

}  // namespace
}  // namespace engine
