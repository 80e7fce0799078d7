/*
 * Drives the UI with pointer events and direct clicks and checks what buttons, their bindings and
 * sliders do in return. Scenes hold a Recorder component whose operations are named in the
 * bindings, so the calls it has noted show which widget answered and with what argument. A pointer
 * event is hit-tested against the canvases from the top down, the button or slider found handles
 * it, and its bindings then call the Recorder. Bindings are checked in three stages: their syntax
 * at load, their target at wake and their call on click.
 */
#include <gmock/gmock.h>

#include "ui/canvas.h"
#include "log/log.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/slider.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Two buttons side by side and a third over the right one; a panel can cover the left one.
// Canvas units are screen pixels here (constant pixel size).
constexpr const char* kMenu = R"J([
  {"name": "Target", "components": [{"type": "Recorder"}]},
  {"name": "Menu", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
    {"name": "Left", "components": [
      {"type": "RectTransform", "anchoredPosition": [-100, 0], "sizeDelta": [150, 60]},
      {"type": "Image"}, {"type": "Button", "onClick": ["/Target:Recorder.Say(\"left\")"]}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [100, 30]},
                                                   {"type": "Text", "text": "Play", "raycastTarget": true}]}]},
    {"name": "Right", "components": [
      {"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [150, 60]},
      {"type": "Image"}, {"type": "Button", "onClick": ["/Target:Recorder.Say(\"right\")"]}]},
    {"name": "OverRight", "components": [
      {"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [60, 60]},
      {"type": "Image"}, {"type": "Button", "onClick": ["/Target:Recorder.Say(\"over\")"]}]},
    {"name": "Cover", "active": false, "components": [
      {"type": "RectTransform", "anchoredPosition": [-100, 0], "sizeDelta": [400, 200]}, {"type": "Image", "color": [0, 0, 0, 0.5]}]}
  ]}
])J";

// Loads the menu before each test; a test that needs another scene or a fresh menu calls load
// again.
struct PointerTest : UiFixture {
  void SetUp() override {
    UiFixture::SetUp();
    load(kMenu);
  }
  // Hands over the recorded calls and leaves the record empty, so each expectation covers only
  // what happened since the last one.
  std::vector<std::string> clicks() { return std::exchange(recorder("/Target").calls, {}); }
  glm::vec2 centreOf(const std::string& p) { return rectOf(p).centre(); }
};

TEST_F(PointerTest, ClickReachesTheTopmostReceivingWidget) {
  ui->click(centreOf("/Menu/Left"));
  ui->click(centreOf("/Menu/Right"));                                // under OverRight
  // Right reaches 75 pixels from its centre and OverRight only 30, so an offset of 60 lands on
  // Right alone.
  ui->click(centreOf("/Menu/Right") + glm::vec2(60, 0));            // the part of Right left uncovered
  // The label takes raycasts itself and lies on top, so the hit is on the text and the click has
  // to pass up to the button that is its parent.
  ui->click(centreOf("/Menu/Left/Label"));                          // a label inside the button
  ui->click({5, 5});                                                 // nothing there
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Say left", "Say over", "Say right", "Say left"}));
}

TEST_F(PointerTest, UninteractableCoveredOrInactiveButtonsDoNothing) {
  struct Case {
    const char* what;
    std::function<void(World&)> setUp;
  };
  const Case cases[] = {
      {"uninteractable", [](World& w) { w.find("/Menu/Left")->getComponent<Button>()->interactable = false; }},
      {"covered by a panel", [](World& w) { w.find("/Menu/Cover")->setActive(true); }},
      {"button component disabled", [](World& w) { w.find("/Menu/Left")->getComponent<Button>()->setEnabled(false); }},
      {"object inactive", [](World& w) { w.find("/Menu/Left")->setActive(false); }},
  };
  for (const auto& c : cases) {
    // Each case changes the scene, so it is loaded afresh to keep one case from hiding the result
    // of the next.
    load(kMenu);
    // The point is taken before the case is set up, while the button is still active and in place.
    const glm::vec2 at = centreOf("/Menu/Left");
    c.setUp(world);
    ui->click(at);
    EXPECT_TRUE(clicks().empty()) << c.what;
  }
  // A cover that does not receive touches lets the click through.
  load(kMenu);
  // Cover comes after Left in the scene and its 400 × 200 area has the same centre, so it lies
  // over the whole button.
  world.find("/Menu/Cover")->setActive(true);
  world.find("/Menu/Cover")->getComponent<Image>()->raycastTarget = false;
  ui->click(centreOf("/Menu/Left"));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Say left"}));
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  // Two halves of a click that must not add up: pressed on the button and let go elsewhere, then
  // pressed elsewhere and let go on the button.
  ui->pointerDown(0, centreOf("/Menu/Left"));
  ui->pointerUp(0, {5, 5});  // dragged off
  ui->pointerDown(0, {5, 5});
  ui->pointerUp(0, centreOf("/Menu/Left"));  // dragged on
  EXPECT_TRUE(clicks().empty());
  Button& b = *world.find("/Menu/Left")->getComponent<Button>();
  // A pointer id other than 0 works the same way. Between press and release the button reports
  // itself pressed and uses its pressed colour.
  ui->pointerDown(3, centreOf("/Menu/Left"));
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(b.tint(), b.pressedColor);
  ui->pointerUp(3, centreOf("/Menu/Left"));
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Say left"}));
}

// A held button is drawn smaller about its centre with its label; it still takes the release
// at its old edge, so the press animation never loses a click.
TEST_F(PointerTest, AHeldButtonShrinksAsDrawnButNotAsTouched) {
  // Reads the rectangle from the draw list, where rectOf gives the laid-out one; the two differ
  // while a button is held. Asking for Graphic finds either the Image or the Text. If nothing is
  // drawn it records a failure and returns an empty rectangle.
  auto drawnRect = [&](const std::string& path) {
    const Component* want = world.find(path)->getComponent<Graphic>();
    for (const DrawItem& d : ui->drawList())
      if (d.widget == want) return d.rect;
    ADD_FAILURE() << path << " is not drawn";
    return Rect{};
  };
  const Rect laidOut = rectOf("/Menu/Left");
  const Rect label = drawnRect("/Menu/Left/Label");
  const Button& b = *world.find("/Menu/Left")->getComponent<Button>();
  ui->pointerDown(0, laidOut.centre());
  const Rect held = drawnRect("/Menu/Left");
  EXPECT_NEAR(held.width, laidOut.width * b.pressedScale, 1e-3f);
  EXPECT_NEAR(held.height, laidOut.height * b.pressedScale, 1e-3f);
  // An unchanged centre shows that the button shrinks evenly on all sides and does not move
  // towards a corner.
  EXPECT_NEAR(held.centre().x, laidOut.centre().x, 1e-3f);
  EXPECT_NEAR(held.centre().y, laidOut.centre().y, 1e-3f);
  EXPECT_LT(drawnRect("/Menu/Left/Label").width, label.width) << "the label shrinks with it";
  EXPECT_EQ(rectOf("/Menu/Left").width, laidOut.width) << "the layout is untouched";
  ui->pointerUp(0, {laidOut.x + 1, laidOut.centre().y});  // let go just inside its real edge
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Say left"}));
  // The drawn size is back at once on release, with no frame run in between.
  EXPECT_EQ(drawnRect("/Menu/Left").width, laidOut.width);
}

TEST_F(PointerTest, HigherSortOrderCanvasIsOnTop) {
  load(std::string(R"J([
    {"name": "Target", "components": [{"type": "Recorder"}]},
    {"name": "Popup", "components": [{"type": "Canvas", "scaleMode": 0, "sortOrder": 10}], "children": [
      {"name": "Ok", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
        {"type": "Button", "onClick": ["/Target:Recorder.Say(\"popup\")"]}]}]},
    {"name": "Hud", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
      {"name": "Fire", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": ["/Target:Recorder.Say(\"hud\")"]}]}]}
  ])J"));
  // Ok and Fire share a centre, so this point hits both. Popup comes first in the scene and would
  // lose by scene order, so only its sort order of 10 can put it on top.
  ui->click(centreOf("/Hud/Fire"));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Say popup"}));
  // The sort order is changed on the live component and must count for the very next click,
  // without a reload.
  world.find("/Popup")->getComponent<Canvas>()->sortOrder = -1;
  ui->click(centreOf("/Hud/Fire"));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Say hud"}));
}

// Canvases of one sort order stack in scene order (later on top), however often they were
// switched off and on; a switched-off canvas takes nothing.
TEST_F(PointerTest, EqualSortOrderCanvasesStackInSceneOrder) {
  load(std::string(R"J([
    {"name": "Target", "components": [{"type": "Recorder"}]},
    {"name": "Popup", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
      {"name": "Ok", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
        {"type": "Button", "onClick": ["/Target:Recorder.Say(\"popup\")"]}]}]},
    {"name": "Hud", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
      {"name": "Fire", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": ["/Target:Recorder.Say(\"hud\")"]}]}]}
  ])J"));
  Object& popup = *world.find("/Popup");
  // Switching Popup off and on would move it to the top if canvases were stacked in the order they
  // were enabled; Hud must still win, being later in the scene.
  popup.setActive(false);
  popup.setActive(true);
  ui->click(centreOf("/Hud/Fire"));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Say hud"}));
  world.find("/Hud")->getComponent<Canvas>()->setEnabled(false);
  ui->click(centreOf("/Popup/Ok"));
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Say popup"}));
  // The reference to popup must not be used after this. With Hud's canvas disabled and Popup gone,
  // the click has no canvas to land on.
  world.destroy(popup);
  world.frame(1.0f / 60.0f);
  ui->click(centreOf("/Hud/Fire"));
  EXPECT_TRUE(clicks().empty()) << "no canvas is left on";
}

struct BindingTest : UiFixture {};

// Covers bindings with no argument, a whole number, a fraction, a flag and a text. The text holds
// a colon, a dot and brackets, which must not be taken for binding syntax, and the path "." means
// the button's own object.
TEST_F(BindingTest, BindingsCallOperationsWithTheirArgumentsAndListenersAfter) {
  load(R"J([
    {"name": "Target", "components": [{"type": "Recorder"}]},
    {"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [{"type": "Recorder"}, {"type": "Image"}, {"type": "Button", "onClick": [
        "/Target:Recorder.Hit", "/Target:Recorder.Add(3)", "/Target:Recorder.Volume(0.5)",
        "/Target:Recorder.Flag(true)", ".:Recorder.Say(\"a:b.c(d)\")"]}]}]}
  ])J");
  Button& b = *world.find("/C/B")->getComponent<Button>();
  std::vector<std::string> order;
  b.onClick.addListener([&] { order.push_back("listener"); });
  // Calls the click directly, so no pointer, layout or hit test is involved. The bindings run in
  // the order listed.
  b.Click();
  EXPECT_EQ(recorder("/Target").calls, (std::vector<std::string>{"Hit", "Add 3", "Volume 0.500000", "Flag true"}));
  EXPECT_EQ(recorder("/C/B").calls, (std::vector<std::string>{"Say a:b.c(d)"}));
  EXPECT_EQ(order, (std::vector<std::string>{"listener"}));
}

TEST_F(BindingTest, MalformedBindingsAreRejectedAtLoadNamingTheField) {
  // In turn: no object path, no operation, an unclosed bracket, two arguments, a space in the type
  // name and a text without its closing quote.
  const char* bad[] = {"Recorder.Hit", "/T:Recorder", "/T:Recorder.Hit(", "/T:Recorder.Hit(1, 2)", "/T:Reco rder.Hit",
                       "/T:Recorder.Say(\"x)"};
  for (const char* b : bad) {
    std::string escaped;
    // Puts a backslash before each quote so that the JSON stays valid and the bare quote reaches
    // the binding parser; otherwise the JSON itself would be at fault.
    for (char ch : std::string(b)) escaped += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    const std::string text =
        R"({"objects": [{"name": "B", "components": [{"type": "Button", "onClick": [")" + escaped + R"("]}]}]})";
    // No object T exists in the scene, yet the error has to name the field, since the syntax is
    // checked before any target is looked up.
    EXPECT_THAT([&] { world.scenes().loadFromText("menu.json", text); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("Button.onClick")));
  }
}

TEST_F(BindingTest, UnresolvableBindingsAreReportedAtWakeAndSkippedOnClick) {
  load(R"J([
    {"name": "Target", "components": [{"type": "Recorder"}]},
    {"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [{"type": "Button", "onClick": [
        "/Nowhere:Recorder.Hit", "/Target:Nope.Hit", "/Target:Recorder.Missing", "/Target:Recorder.Hit"]}]}]}
  ])J");
  // These three are well formed but lead nowhere: a missing object, an unknown type and a missing
  // operation. The scene still loads, and each one is logged with the button's path and the
  // binding's text.
  EXPECT_TRUE(log::recordContains("/C/B: Button.onClick binding \"/Nowhere:Recorder.Hit\": no object at \"/Nowhere\""));
  EXPECT_TRUE(log::recordContains("/C/B: Button.onClick binding \"/Target:Nope.Hit\": unknown component type \"Nope\""));
  EXPECT_TRUE(log::recordContains(
      "/C/B: Button.onClick binding \"/Target:Recorder.Missing\": Recorder has no operation Missing taking no argument"));
  // The working binding is last in the list, so it runs only if the three dead ones before it are
  // passed over.
  world.find("/C/B")->getComponent<Button>()->Click();
  EXPECT_EQ(recorder("/Target").calls, (std::vector<std::string>{"Hit"})) << "the good binding still runs";
}

TEST_F(BindingTest, TemplateCopiesKeepBindingsRelativeToTheCopy) {
  load(R"J([{"name": "C", "components": [{"type": "Canvas"}], "children": [
    {"name": "Row", "components": [{"type": "Recorder"}], "children": [
      {"name": "B", "components": [{"type": "Button", "onClick": ["..:Recorder.Hit"]}]}]}]}])J");
  Object& row = *world.find("/C/Row");
  Object& copy = world.instantiate(row, {}, glm::quat(1, 0, 0, 0), world.find("/C"));
  // The path ".." is the parent of the button, so from the copy it must lead to the copied row. A
  // target carried over from the original would add the call to the first row, which has to stay
  // empty.
  copy.find("B")->getComponent<Button>()->Click();
  EXPECT_EQ(copy.getComponent<Recorder>()->calls.size(), 1u);
  EXPECT_TRUE(row.getComponent<Recorder>()->calls.empty());
}

struct SliderTest : UiFixture {
  void SetUp() override {
    UiFixture::SetUp();
    // The value of 12 lies above the maximum on purpose, to show what happens to bad data. The
    // binding gives no argument, so the operation receives the slider's new value, and fillRect
    // names the child that shows it.
    load(R"J([
      {"name": "Target", "components": [{"type": "Recorder"}]},
      {"name": "C", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
        {"name": "S", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"},
          {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 12, "wholeNumbers": true,
           "onValueChanged": ["/Target:Recorder.Volume"], "fillRect": "Fill:RectTransform"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}]}
    ])J");
    // The slider belongs to the loaded scene, so the pointer is good only as long as that scene
    // is.
    slider = world.find("/C/S")->getComponent<Slider>();
  }
  Slider* slider = nullptr;
};

TEST_F(SliderTest, ValueIsClampedRoundedAndReportedOnChange) {
  EXPECT_EQ(slider->value(), 10) << "data values are settled at wake, silently";
  EXPECT_TRUE(recorder("/Target").calls.empty());
  struct Case {
    float in, want;
  };
  // With a range of 0 to 10 and whole numbers, 3.4 becomes 3, -5 is clamped to 0 and 6.6 becomes
  // 7.
  for (Case c : {Case{3.4f, 3}, Case{-5, 0}, Case{6.6f, 7}}) {
    slider->setValue(c.in);
    EXPECT_EQ(slider->value(), c.want) << c.in;
  }
  slider->setValue(7);  // unchanged: no callback
  std::string err;
  // Setting the reflected field must go the same way as setValue, so it reports the change and
  // moves the fill too.
  ASSERT_TRUE(slider->type().field("value")->set(*slider, Value(2), err));  // as a script's `set`
  // Four entries for five writes: the repeated 7 is missing, and so is the correction of 12 to 10
  // at wake.
  EXPECT_EQ(recorder("/Target").calls,
            (std::vector<std::string>{"Volume 3.000000", "Volume 0.000000", "Volume 7.000000", "Volume 2.000000"}));
  // The fill follows the value through its right anchor: 2 of 10 is 0.2 of the slider's width.
  EXPECT_FLOAT_EQ(world.find("/C/S/Fill")->getComponent<RectTransform>()->anchorMax.x, 0.2f);
}

TEST_F(SliderTest, DraggingAlongItSetsTheValue) {
  const Rect r = rectOf("/C/S");
  // The press alone sets the value, without a move: a quarter of the way along a range of 10 is
  // 2.5.
  ui->pointerDown(0, {r.x + r.width * 0.25f, r.centre().y});
  EXPECT_EQ(slider->value(), 3);  // 2.5 rounds up
  ui->pointerMove(0, {r.x + r.width + 50, r.centre().y + 100});  // captured even off the slider
  EXPECT_EQ(slider->value(), 10);
  // Letting go only ends the drag. The point is far to the left and would give 0 if the release
  // set the value, yet it is still 10 below.
  ui->pointerUp(0, {0, 0});
  slider->interactable = false;
  // The left edge stands for 0, so a value still at 10 shows that the press was ignored.
  ui->pointerDown(0, {r.x, r.centre().y});
  EXPECT_EQ(slider->value(), 10);
}

}  // namespace
}  // namespace engine::test
