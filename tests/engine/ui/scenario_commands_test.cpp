/*
 * Runs the UI's scenario commands against small JSON scenes and checks the result through Recorder
 * components, which log the operations that buttons call on them. addUiScenarioCommands fills the
 * extension table, and the tests then take commands and built-in screen values from it by name. A
 * command's path argument is resolved through the world, so it must match an object in the loaded
 * scene. The base SetUp has to run first, because the scene text names types that it registers.
 */
#include "ui/button.h"
#include "scenario/extensions.h"
#include "ui/scenario_commands.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

struct UiScenarioTest : UiFixture {
  scenario::Extensions ext;
  scenario::RefResolver refs;
  void SetUp() override {
    UiFixture::SetUp();
    addUiScenarioCommands(ext);
    // The lookup happens at each call, so paths also resolve in a scene that a test loads after
    // SetUp.
    refs.object = [this](std::string_view r) { return world.find(r); };
    load(R"([
      {"name": "Target", "components": [{"type": "Recorder"}]},
      {"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
          "sizeDelta": [120, 50]}, {"type": "Image"}, {"type": "Button", "onClick": ["/Target:Recorder.Hit"]}]}]}
    ])");
  }
  void run(const std::string& cmd, std::string_view args) {
    scenario::CommandContext ctx{world, refs, "t.scn", 3};
    (*ext.command(cmd))(ctx, args);
  }
};

TEST_F(UiScenarioTest, ClickGoesThroughThePointerPathAtEveryScreenSize) {
  run("click", "/C/Go");
  ext.builtIn("Screen.width")->set(world, Value(720));
  ext.builtIn("Screen.height")->set(world, Value(1280));
  EXPECT_EQ(ext.builtIn("Screen.width")->get(world).as<int>(), 720);
  run("click", "/C/Go");
  // Two clicks have counted by now, one before and one after the size change; this third one must
  // add nothing, so the total stays at 2.
  world.find("/C/Go")->getComponent<Button>()->interactable = false;
  run("click", "/C/Go");
  EXPECT_EQ(recorder("/Target").calls.size(), 2u);
}

TEST_F(UiScenarioTest, AHiddenOrCoveredButtonTakesNoClickAndNothingElseDoes) {
  // A second button laid over the first, calling its own target.
  load(R"([
    {"name": "Target", "components": [{"type": "Recorder"}]},
    {"name": "Other", "components": [{"type": "Recorder"}]},
    {"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [120, 50]}, {"type": "Image"},
        {"type": "Button", "onClick": ["/Target:Recorder.Hit"]}]},
      {"name": "Cover", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
        {"type": "Button", "onClick": ["/Other:Recorder.Hit"]}]}]}
  ])");
  run("click", "/C/Go");
  EXPECT_TRUE(recorder("/Target").calls.empty());
  EXPECT_TRUE(recorder("/Other").calls.empty()) << "the cover is not pressed for a click aimed at Go";
  // The same click now succeeds, which shows that the cover alone stopped the first one.
  world.find("/C/Cover")->setActive(false);
  run("click", "/C/Go");
  EXPECT_EQ(recorder("/Target").calls.size(), 1u);
  // A hidden button is still a widget, so the click is dropped without a ScriptError.
  world.find("/C/Go")->setActive(false);
  run("click", "/C/Go");
  EXPECT_EQ(recorder("/Target").calls.size(), 1u) << "a hidden button";
}

TEST_F(UiScenarioTest, ClickOnWhatIsNoWidgetIsAScriptError) {
  EXPECT_THROW(run("click", "/Nope"), scenario::ScriptError);
  // This object exists but carries only a Recorder, so being found is not enough to be clickable.
  EXPECT_THROW(run("click", "/Target"), scenario::ScriptError);
  EXPECT_THROW(run("click", ""), scenario::ScriptError);
  EXPECT_THROW(ext.builtIn("Screen.width")->set(world, Value("wide")), scenario::ScriptError);
  EXPECT_THROW(ext.builtIn("Screen.width")->set(world, Value(0)), scenario::ScriptError);
}

}  // namespace
}  // namespace engine::test
