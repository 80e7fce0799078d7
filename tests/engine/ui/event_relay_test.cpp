// A relay passes a call made on its object (as an animation event makes it) on to its
// bindings elsewhere, only while it is enabled on an active object.

#include "ui/event_relay.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

constexpr const char* kCue = R"J([
  {"name": "Target", "components": [{"type": "Recorder"}]},
  {"name": "Cue", "components": [
    {"type": "EventRelay", "onRaise": ["/Target:Recorder.Hit", "/Target:Recorder.Say(\"shown\")"]}]}
])J";

struct EventRelayTest : UiFixture {
  void SetUp() override {
    UiFixture::SetUp();
    load(kCue);
    world.frame(0);
  }
  Object& cue() { return *world.find("/Cue"); }
  std::vector<std::string> calls() { return std::exchange(recorder("/Target").calls, {}); }
};

TEST_F(EventRelayTest, ACallOnItsObjectRunsTheBindingsInOrder) {
  EXPECT_EQ(cue().sendMessage("Raise"), 1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"Hit", "Say shown"}));
}

TEST_F(EventRelayTest, DisabledOrHiddenItPassesNothingOn) {
  cue().getComponent<EventRelay>()->setEnabled(false);
  cue().getComponent<EventRelay>()->Raise();
  EXPECT_TRUE(calls().empty());
  cue().getComponent<EventRelay>()->setEnabled(true);
  cue().setActive(false);
  cue().getComponent<EventRelay>()->Raise();
  EXPECT_TRUE(calls().empty());
  cue().setActive(true);
  cue().getComponent<EventRelay>()->Raise();
  EXPECT_EQ(calls().size(), 2u);
}

}  // namespace
}  // namespace engine::test
