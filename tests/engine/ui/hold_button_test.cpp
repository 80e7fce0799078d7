// A held button: two fingers hold it until the last lets go, its bindings run once per hold,
// code can force it, and hiding it lets go without running the release.

#include "ui/hold_button.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// The raw string uses the delimiter J because the bindings contain )" themselves, which would end
// a plain raw literal early.
constexpr const char* kPad = R"J([
  {"name": "Target", "components": [{"type": "Recorder"}]},
  {"name": "Pad", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
    {"name": "Gas", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [120, 120]}, {"type": "Image"},
      {"type": "HoldButton", "onPress": ["/Target:Recorder.Say(\"down\")"], "onRelease": ["/Target:Recorder.Say(\"up\")"]}]}
  ]}
])J";

struct HoldButtonTest : UiFixture {
  HoldButton* gas = nullptr;
  glm::vec2 at{0.0f};
  // The base fixture must be set up before the scene loads, and the button and its centre can be
  // looked up only once the scene exists.
  void SetUp() override {
    UiFixture::SetUp();
    load(kPad);
    world.frame(0);
    gas = world.find("/Pad/Gas")->getComponent<HoldButton>();
    at = rectOf("/Pad/Gas").centre();
  }
  // Empties the recorder as it reads, so each check sees only the calls made since the previous
  // one.
  std::vector<std::string> calls() { return std::exchange(recorder("/Target").calls, {}); }
};

TEST_F(HoldButtonTest, HeldWhileAnyFingerIsOnItAndEachHoldRunsItsBindingsOnce) {
  ui->pointerDown(1, at);
  EXPECT_TRUE(gas->pressing);
  // An offset of 10 still lands on the button, while the 300 used further down lies beside it.
  ui->pointerDown(2, at + glm::vec2(10, 0));
  ui->pointerUp(1, at);
  EXPECT_TRUE(gas->pressing) << "the second finger still holds it";
  ui->pointerUp(2, at);
  EXPECT_FALSE(gas->pressing);
  EXPECT_EQ(calls(), (std::vector<std::string>{"Say down", "Say up"}));
  ui->pointerDown(1, at + glm::vec2(300, 300));
  ui->pointerUp(1, at + glm::vec2(300, 300));
  EXPECT_FALSE(gas->pressing) << "a finger beside it holds nothing";
}

TEST_F(HoldButtonTest, CodeForcesTheStateAndHidingLetsGoQuietly) {
  gas->pressing = true;
  EXPECT_TRUE(calls().empty()) << "forcing the flag runs no bindings";
  // Cleared so that the finger below starts a new hold and its press binding is recorded.
  gas->pressing = false;
  ui->pointerDown(1, at);
  world.find("/Pad/Gas")->setActive(false);
  EXPECT_FALSE(gas->pressing);
  // Only the press is recorded: hiding the button clears the flag but does not run onRelease.
  EXPECT_EQ(calls(), (std::vector<std::string>{"Say down"}));
  gas->Press();
  EXPECT_FALSE(gas->pressing) << "a hidden button cannot be pressed";
  world.find("/Pad/Gas")->setActive(true);
  ui->pointerUp(1, at);
  // The recorder was last emptied before Press() on the hidden button, so this covers that call as
  // well as the late lift.
  EXPECT_TRUE(calls().empty()) << "the finger that went down before it hid lifts nothing";
}

}  // namespace
}  // namespace engine::test
