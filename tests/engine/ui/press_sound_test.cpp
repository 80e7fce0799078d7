// Every kind of button clicks once as a finger presses it, through a source of its own; a
// button whose scene plays its own sound stays silent, and so does one that cannot be pressed.

#include <string>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "audio/install.h"
#include "input/install.h"
#include "ui/button.h"
#include "ui/press_sound.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

constexpr const char* kPanel = R"J([
  {"name": "Panel", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
    {"name": "Plain", "components": [
      {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
      {"type": "Button"}, {"type": "AudioSource", "playOnAwake": false, "clip": "sounds/coin.ogg"}]},
    {"name": "Quiet", "components": [
      {"type": "RectTransform", "anchoredPosition": [-150, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
      {"type": "Button", "pressSound": false}]},
    {"name": "Off", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
      {"type": "Button", "interactable": false}]},
    {"name": "Gas", "components": [
      {"type": "RectTransform", "anchoredPosition": [150, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
      {"type": "HoldButton"}]},
    {"name": "Jump", "components": [
      {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
      {"type": "TouchButton", "buttonName": "Jump"}]}
  ]}
])J";

// The UI with audio and input, reading the game's content (the click is a file of it).
struct PressSoundTest : ::testing::Test {
  World world{WorldOptions{IRONSHIFT_CONTENT_DIR}};
  UiSystem* ui = nullptr;
  AudioSystem* audio = nullptr;
  void SetUp() override {
    installUi(world);
    installAudio(world);
    installInput(world);
    ui = world.system<UiSystem>();
    audio = world.system<AudioSystem>();
    world.scenes().loadFromText("test scene", std::string("{\"objects\": ") + kPanel + "}");
    world.frame(0);
    audio->markRecord();
  }
  Rect rectOf(const std::string& path) { return *ui->screenRectOf(*world.find(path)); }
  // Presses `path` with finger 1 (and `more` fingers besides), lets go, and gives how many
  // press clicks it made.
  int clicks(const std::string& path, int more = 0) {
    const glm::vec2 at = rectOf(path).centre();
    for (int f = 1; f <= 1 + more; ++f) ui->pointerDown(f, at);
    for (int f = 1; f <= 1 + more; ++f) ui->pointerUp(f, at);
    int n = 0;
    for (const auto& r : audio->played()) n += r.path == kPressSound;
    audio->markRecord();
    return n;
  }
};

TEST_F(PressSoundTest, EachKindOfButtonClicksOncePerPressAndOnlyWhenItCanBePressed) {
  struct Case {
    const char* path;
    int extraFingers;
    int clicks;
  };
  for (Case c : {Case{"/Panel/Plain", 0, 1}, Case{"/Panel/Plain", 1, 1}, Case{"/Panel/Quiet", 0, 0},
                 Case{"/Panel/Off", 0, 0}, Case{"/Panel/Gas", 1, 1}, Case{"/Panel/Jump", 1, 1}})
    EXPECT_EQ(clicks(c.path, c.extraFingers), c.clicks) << c.path << " with " << 1 + c.extraFingers << " finger(s)";
}

TEST_F(PressSoundTest, TheClickHasItsOwnSourceAndLeavesTheScenesSourceAlone) {
  Object& plain = *world.find("/Panel/Plain");
  AudioSource* own = plain.getComponent<AudioSource>();
  ASSERT_EQ(clicks("/Panel/Plain"), 1);
  ASSERT_EQ(clicks("/Panel/Plain"), 1);
  auto sources = plain.getComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u) << "one source made for the click, kept for the next presses";
  EXPECT_EQ(sources[0], own);
  EXPECT_FALSE(own->isPlaying()) << "the scene's own source did not play the click";
  EXPECT_TRUE(sources[1]->isPlaying());
  EXPECT_EQ(sources[1]->spatialBlend, 0.0f) << "the click is flat, wherever the button is";
}

}  // namespace
}  // namespace engine::test
