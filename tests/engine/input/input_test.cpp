/*
 * Checks the path from raw input to the named axes and buttons that game code reads. SDL events,
 * direct pointer calls, named virtual sources and scenario commands all feed one InputSystem; a
 * call to frame() then turns what arrived into that frame's axis values and just-pressed or
 * just-released edges. So most tests send input, run a frame and then ask Input. Key maps are also
 * tested alone, for parsing, error text and smoothing, and the on-screen controls run through a
 * real UI canvas.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/world.h"
#include "input/bindings.h"
#include "input/input.h"
#include "input/input_system.h"
#include "input/install.h"
#include "input/key_hints.h"
#include "input/scenario_commands.h"
#include "input/touch_controls.h"
#include "scenario/extensions.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "ui/install.h"
#include "ui/ui_system.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct InputTest : ::testing::Test {
  World world{WorldOptions{}};
  InputSystem* in = nullptr;
  UiSystem* ui = nullptr;
  // The systems must be installed before they can be looked up in the world.
  void SetUp() override {
    installInput(world);
    installUi(world);
    in = world.system<InputSystem>();
    ui = world.system<UiSystem>();
  }
  void frame() { world.frame(kFrame); }
  // Sends a key through the SDL event route, so the mapping from scancode to key is tested along
  // with the rest. It takes effect as a press or release edge only at the next frame().
  void key(const char* name, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancodeOf(name));
    in->handleEvent(e);
  }
};

TEST_F(InputTest, AxesFromKeys) {
  struct Case {
    std::vector<const char*> keys;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{}, 0, 0},       {{"A"}, -1, 0},      {{"D"}, 1, 0},         {{"Left"}, -1, 0}, {{"A", "D"}, 0, 0},
      {{"W"}, 0, 1},    {{"S", "D"}, 1, -1}, {{"Up", "Right"}, 1, 1},
  };
  // Values are compared exactly after a single frame, so these axes jump to their target with no
  // smoothing. Opposite keys cancel: A and D give −1 + 1 = 0.
  for (const auto& c : cases) {
    for (const char* k : c.keys) key(k, true);
    frame();
    EXPECT_EQ(Input::getAxis("Horizontal"), c.horizontal) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(Input::getAxis("Vertical"), c.vertical) << ::testing::PrintToString(c.keys);
    // Every key is let go and a frame run, so that nothing held leaks into the next case.
    for (const char* k : c.keys) key(k, false);
    frame();
  }
  // An unknown name reads as 0 and does not throw.
  EXPECT_EQ(Input::getAxis("No Such Axis"), 0);
}

TEST_F(InputTest, KeysAreJustPressedForOneFrameAndHeldUntilReleased) {
  key("Escape", true);
  key("Escape", true);  // a second press while held is no new press
  // The held state changes as soon as the event is handled, while the edge waits for the frame.
  // Code that polls between frames can therefore see getKey true and getKeyDown false.
  EXPECT_TRUE(Input::getKey("Escape"));
  EXPECT_FALSE(Input::getKeyDown("Escape")) << "just pressed belongs to the next frame";
  frame();
  EXPECT_TRUE(Input::getKeyDown("Escape"));
  EXPECT_TRUE(Input::getButtonDown("Cancel")) << "Escape feeds the Cancel button of the key map";
  frame();
  EXPECT_FALSE(Input::getKeyDown("Escape"));
  EXPECT_TRUE(Input::getKey("Escape"));
  key("Escape", false);
  frame();
  EXPECT_TRUE(Input::getKeyUp("Escape"));
  EXPECT_FALSE(Input::getKey("Escape"));
  // The release edge, like the press edge, lasts exactly one frame.
  frame();
  EXPECT_FALSE(Input::getKeyUp("Escape"));

  // A tap between two frames is still seen: down and up in the same frame.
  key("Space", true);
  key("Space", false);
  frame();
  // Both edges are reported although the key is already up, so a quick tap is not lost at a low
  // frame rate. The held state below is false because it shows only how the frame ended.
  EXPECT_TRUE(Input::getKeyDown("Space"));
  EXPECT_TRUE(Input::getKeyUp("Space"));
  EXPECT_TRUE(Input::getButtonDown("Jump"));
  EXPECT_FALSE(Input::getButton("Jump"));
  EXPECT_FALSE(Input::getKey("NotAKey"));
}

TEST_F(InputTest, VirtualButtonIsHeldWhileAnySourceHoldsIt) {
  key("Space", true);
  // "pad" names the source. Jump now has two holders, this one and the Space key.
  Input::setButtonDown("Jump", "pad");
  frame();
  EXPECT_TRUE(Input::getButtonDown("Jump"));
  key("Space", false);
  frame();
  EXPECT_TRUE(Input::getButton("Jump"));
  // Space has gone but the pad still holds, so no release edge may appear; it comes only when the
  // last holder lets go.
  EXPECT_FALSE(Input::getButtonUp("Jump"));
  Input::setButtonUp("Jump", "pad");
  frame();
  EXPECT_TRUE(Input::getButtonUp("Jump"));
  EXPECT_FALSE(Input::getButton("Jump"));
}

TEST_F(InputTest, GamepadStickAndButtonsFeedTheSameNames) {
  auto axisEvent = [&](SDL_GameControllerAxis a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // The same device id is used in all of this test's events, so that the removal below applies
    // to this pad.
    e.caxis.which = 7;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = v;
    in->handleEvent(e);
  };
  axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767 / 10);  // inside the dead zone
  frame();
  EXPECT_EQ(Input::getAxis("Horizontal"), 0);
  // What lies beyond the dead zone is stretched over the whole range, so the value does not jump
  // at its edge. With a zone of 0.2, 0.6 becomes (0.6 − 0.2) / (1 − 0.2) = 0.5, and full tilt
  // still gives 1.
  axisEvent(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(32767 * 0.6f));
  axisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up: SDL's y grows downwards
  frame();
  EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-3);
  EXPECT_NEAR(Input::getAxis("Vertical"), 1.0f, 1e-3);

  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.which = 7;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  in->handleEvent(b);
  frame();
  EXPECT_TRUE(Input::getButtonDown("Jump"));
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = 7;
  in->handleEvent(gone);  // unplugged mid-press: nothing stays stuck
  frame();
  // Removal counts as a release, edge included, so code waiting for button-up still gets it. The
  // stick's last value is dropped too.
  EXPECT_TRUE(Input::getButtonUp("Jump"));
  EXPECT_EQ(Input::getAxis("Horizontal"), 0);
}

TEST_F(InputTest, MouseMotionIsThisFramesDeltaScaled) {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 110;
  m.motion.y = 95;
  m.motion.xrel = 10;
  m.motion.yrel = -5;
  // Sent twice to show that motion adds up within a frame: x is 2 × 10 = 20 and y is 2 × −5 = −10.
  // The y sign is flipped, since SDL counts downwards.
  in->handleEvent(m);
  in->handleEvent(m);
  frame();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 2.0f);  // 20 pixels × 0.1, not clamped
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 1.0f);  // moved up
  // A frame without motion reads 0; the last delta is not kept.
  frame();
  EXPECT_EQ(Input::getAxis("Mouse X"), 0);
}

TEST_F(InputTest, FocusLossLetsGoOfEverything) {
  key("D", true);
  // Held by a named source and not by a key, to show that focus loss clears both kinds.
  Input::setButtonDown("FireBullets", "touch");
  frame();
  SDL_Event f{};
  f.type = SDL_WINDOWEVENT;
  f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in->handleEvent(f);
  frame();
  EXPECT_EQ(Input::getAxis("Horizontal"), 0);
  // The release is reported as a normal edge and not silently wiped.
  EXPECT_TRUE(Input::getButtonUp("FireBullets"));
  EXPECT_FALSE(Input::getKey("D"));
}

TEST(InputBindingsTest, SmoothedAxisMovesAtItsSensitivity) {
  World world{WorldOptions{}};
  // Sensitivity is the speed towards the target and gravity the speed back to zero, both in units
  // per second.
  auto b = InputBindings::parse("b.json", R"({"axes": {"Steer": {"negative": ["Q"], "positive": ["E"], "sensitivity": 3, "gravity": 6}}})");
  auto& in = world.addSystem(std::make_unique<InputSystem>(world, std::move(b)));
  in.pressKey(scancodeOf("E"));
  // Six frames of 1/60 s at 3 per second make 0.3. One frame of release then takes off 6/60 = 0.1,
  // leaving 0.2.
  for (int i = 0; i < 6; ++i) world.frame(kFrame);
  EXPECT_NEAR(in.axis("Steer"), 0.3f, 1e-4);
  in.releaseKey(scancodeOf("E"));
  world.frame(kFrame);
  EXPECT_NEAR(in.axis("Steer"), 0.2f, 1e-4);
  in.pressKey(scancodeOf("Q"));
  // Without the snap this would be 0.2 − 0.05 = 0.15; from zero, one frame at 3 per second gives
  // −0.05.
  world.frame(kFrame);
  EXPECT_NEAR(in.axis("Steer"), -0.05f, 1e-4) << "reversing snaps through zero";
}

TEST(InputBindingsTest, BadKeyMapsAreRejectedNamingThePlace) {
  struct Case {
    const char* json;
    const char* where;
  };
  // The place is a dotted path with array indexes, such as axes.Horizontal.negative[0], so that a
  // typo can be found in a long map. A number too large to represent is reported as malformed
  // JSON, not turned into infinity.
  const Case cases[] = {
      {R"({"axes": {"Horizontal": {"negative": ["Lfet"]}}})", "axes.Horizontal.negative[0]: unknown key name \"Lfet\""},
      {R"({"axes": {"Horizontal": {"gamepadAxis": "stick"}}})", "axes.Horizontal.gamepadAxis: unknown gamepad axis"},
      {R"({"axes": {"Horizontal": {"speed": 3}}})", "axes.Horizontal.speed: unknown key"},
      {R"({"buttons": {"Jump": {"gamepad": ["z"]}}})", "buttons.Jump.gamepad[0]: unknown gamepad button"},
      {R"({"buttons": {"Jump": {"mouse": ["thumb"]}}})", "buttons.Jump.mouse[0]"},
      {R"({"buttons": {"Jump": {"keys": "Space"}}})", "buttons.Jump.keys: expected an array"},
      {R"({"keys": {}})", "keys: unknown key"},
      {R"({"axes": {"V": {"deadZone": 1.5}}})", "axes.V.deadZone: must be below 1"},
      {R"({"axes": [}})", "malformed JSON"},
      {R"({"axes": {"V": {"sensitivity": 1e99999}}})", "bindings.json: malformed JSON"},
  };
  for (const auto& c : cases) {
    try {
      InputBindings::parse("bindings.json", c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const Error& e) {
      const std::string msg = e.what();
      // rfind with position 0 matches only at the very start, so the message must begin with the
      // file name.
      EXPECT_EQ(msg.rfind("bindings.json:", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.where), std::string::npos) << msg;
    }
  }
}

TEST(InputBindingsTest, ShippedKeyMapMatchesTheBuiltInOne) {
  const auto shipped = InputBindings::load(IRONSHIFT_CONTENT_DIR);
  const auto builtIn = InputBindings::defaults();
  // Equal sizes, together with every built-in name being found below, mean that the shipped map
  // has no extra names either.
  ASSERT_EQ(shipped.axes.size(), builtIn.axes.size());
  ASSERT_EQ(shipped.buttons.size(), builtIn.buttons.size());
  for (const auto& [name, b] : builtIn.buttons) {
    // Asserted, not just expected, because at() on the next line would throw for a name that is
    // absent.
    ASSERT_TRUE(shipped.buttons.count(name)) << name;
    EXPECT_EQ(shipped.buttons.at(name).keys, b.keys) << name;
  }
  for (const auto& [name, a] : builtIn.axes) {
    ASSERT_TRUE(shipped.axes.count(name)) << name;
    EXPECT_EQ(shipped.axes.at(name).positive, a.positive) << name;
  }
}

TEST(InputBindingsTest, StickKeysReadUpLeftDownRight) {
  struct Case {
    const char* name;
    const char* map;
    const char* keys;
  };
  // The first key of each list is used, so ["Left", "A"] shows as Left. Single letters are joined
  // and longer names are separated by spaces. If either axis is absent or has no keys, the result
  // is empty.
  const Case cases[] = {
      {"letters as one word",
       R"({"axes": {"H": {"negative": ["A"], "positive": ["D"]}, "V": {"negative": ["S"], "positive": ["W"]}}})", "WASD"},
      {"longer names spaced",
       R"({"axes": {"H": {"negative": ["Left", "A"], "positive": ["Right"]},
                    "V": {"negative": ["Down"], "positive": ["Up"]}}})",
       "Up Left Down Right"},
      {"an axis without keys",
       R"({"axes": {"H": {"gamepadAxis": "leftx"}, "V": {"negative": ["S"], "positive": ["W"]}}})", ""},
      {"an axis not in the map", R"({"axes": {"H": {"negative": ["A"], "positive": ["D"]}}})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stickKeysOf(InputBindings::parse("test", c.map), "H", "V"), c.keys);
  }
}

// --- On-screen controls ---

// A stick at the bottom left and a fire button at the bottom right of a 1280 × 720 canvas.
constexpr const char* kHud = R"({"objects": [
  {"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
   "children": [
     {"name": "Stick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [200, -200], "sizeDelta": [240, 240]},
        {"type": "Image"}, {"type": "TouchJoystick", "movementRange": 100, "handle": "Knob:RectTransform"}],
      "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}]}]},
     {"name": "Fire", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-150, -150], "sizeDelta": [160, 160]},
        {"type": "Image"}, {"type": "TouchButton", "buttonName": "FireBullets"}]}
   ]}
]})";

TEST_F(InputTest, OnScreenStickGivesTheSameAxesAtEveryScreenSize) {
  world.scenes().loadFromText("hud", kHud);
  // The same finger offsets, measured in canvas units, must give the same axes at scales 1, 2 and
  // 1.5.
  for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2560, 1440), glm::vec2(1920, 1080)}) {
    ui->setScreenSize(screen);
    const float s = screen.y / 720;  // matches the height
    const glm::vec2 c = ui->screenRectOf(*world.find("/Hud/Stick"))->centre();
    struct Case {
      glm::vec2 offset;  // canvas units, y down
      float h, v;
    };
    // The offset is divided by the movement range of 100: 50 gives 0.5, and 300 is held at 1.
    // Vertical is the negated y, so 40 units down give −0.4.
    for (Case k : {Case{{50, 0}, 0.5f, 0}, Case{{0, -100}, 0, 1}, Case{{300, 0}, 1, 0}, Case{{-30, 40}, -0.3f, -0.4f}}) {
      in->pointerPress(0, c);
      // Multiplying by s turns canvas units into pixels: 50 units are 100 pixels at 2560 × 1440.
      in->pointerMove(0, c + k.offset * s);  // beyond the rectangle too: the finger is followed
      frame();
      SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " offset " << k.offset.x << "," << k.offset.y);
      EXPECT_NEAR(Input::getAxis("Horizontal"), k.h, 1e-4);
      EXPECT_NEAR(Input::getAxis("Vertical"), k.v, 1e-4);
      in->pointerRelease(0, c + k.offset * s);
      frame();
      EXPECT_EQ(Input::getAxis("Horizontal"), 0);
      EXPECT_EQ(Input::getAxis("Vertical"), 0);
    }
  }
  // The knob follows the finger within the range, and comes back.
  const glm::vec2 c = ui->screenRectOf(*world.find("/Hud/Stick"))->centre();
  const float s = ui->screenSize().y / 720;
  // Here the mouse stands in for a finger and must drive the stick the same way.
  in->pointerPress(kMouseFinger, c);
  in->pointerMove(kMouseFinger, c + glm::vec2(0, 400) * s);
  frame();
  // The finger is 400 units down, but the knob stops at the range of 100. The knob's position is
  // in canvas units, so the screen's scale does not enter into it.
  EXPECT_NEAR(world.find("/Hud/Stick/Knob")->getComponent<RectTransform>()->anchoredPosition.y, 100, 1e-3);
  EXPECT_NEAR(Input::getAxis("Vertical"), -1, 1e-4);
}

TEST_F(InputTest, TwoFingersWorkTheStickAndAButtonTogether) {
  world.scenes().loadFromText("hud", kHud);
  const glm::vec2 stick = ui->screenRectOf(*world.find("/Hud/Stick"))->centre();
  const glm::vec2 fire = ui->screenRectOf(*world.find("/Hud/Fire"))->centre();
  // Each finger has its own id, so the stick and the button can tell their pointers apart. An
  // offset of 100 is the full range, hence an axis of exactly 1.
  in->pointerPress(0, stick + glm::vec2(100, 0));
  in->pointerPress(1, fire);
  frame();
  EXPECT_EQ(Input::getAxis("Horizontal"), 1);
  EXPECT_TRUE(Input::getButtonDown("FireBullets"));
  EXPECT_TRUE(Input::getPointer());
  EXPECT_EQ(Input::pointerPosition(), stick + glm::vec2(100, 0)) << "the first finger is the primary pointer";
  in->pointerRelease(1, fire);
  frame();
  EXPECT_TRUE(Input::getButtonUp("FireBullets"));
  EXPECT_EQ(Input::getAxis("Horizontal"), 1) << "the stick's finger is still down";
  // Hiding the controls lets go of what they held.
  in->pointerPress(1, fire);
  frame();
  // No release event follows for either finger, so the controls themselves must drop their input
  // when they are hidden.
  world.find("/Hud")->setActive(false);
  frame();
  EXPECT_FALSE(Input::getButton("FireBullets"));
  EXPECT_EQ(Input::getAxis("Horizontal"), 0);
}

TEST_F(InputTest, FingersFromSdlReachTheOnScreenButton) {
  world.scenes().loadFromText("hud", kHud);
  const glm::vec2 fire = ui->screenRectOf(*world.find("/Hud/Fire"))->centre();
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = 99;
  // SDL reports touch positions as fractions of the window, from 0 to 1, so the pixel position is
  // divided by the screen's size.
  e.tfinger.x = fire.x / 1280;
  e.tfinger.y = fire.y / 720;
  in->handleEvent(e);
  frame();
  EXPECT_TRUE(Input::getButton("FireBullets"));
  // The same event is reused, so the touch and finger ids match those of the press; a release is
  // paired with its press through them.
  e.type = SDL_FINGERUP;
  in->handleEvent(e);
  frame();
  EXPECT_FALSE(Input::getButton("FireBullets"));
  // This was the only finger down, so its release also ends the primary pointer.
  EXPECT_TRUE(Input::getPointerUp());
}

// --- Scenario words ---

TEST_F(InputTest, ScenarioPressReleaseAndAxis) {
  scenario::Extensions ext;
  addInputScenarioCommands(ext);
  scenario::RefResolver refs;
  scenario::CommandContext ctx{world, refs, "t.scn", 1};
  // Looks a command up by its word and runs it with the rest of the line as its argument, as a
  // script line would.
  auto run = [&](const char* cmd, std::string_view args) { (*ext.command(cmd))(ctx, args); };
  // press takes either kind of name: Escape is a key, while FireMissile and Jump are buttons.
  run("press", "Escape");
  run("press", "FireMissile");
  run("press", "Jump");
  frame();
  EXPECT_TRUE(Input::getKeyDown("Escape"));
  EXPECT_TRUE(Input::getButtonDown("FireMissile"));
  EXPECT_TRUE(Input::getButtonDown("Jump"));
  EXPECT_FALSE(Input::getKey("Space")) << "Jump is a button of the key map, not a key";
  run("release", "FireMissile");
  frame();
  EXPECT_TRUE(Input::getButtonUp("FireMissile"));

  run("axis", "Horizontal = -0.5");
  // The quotes let an axis name contain a space. The value 3 also shows that a scripted axis is
  // not clamped to 1.
  run("axis", "\"Mouse X\" = 3");
  // D alone would make Horizontal 1, so reading −0.5 proves that the script's value wins over the
  // keyboard.
  key("D", true);
  frame();
  EXPECT_EQ(Input::getAxis("Horizontal"), -0.5f) << "a scripted axis holds until changed";
  EXPECT_EQ(Input::getAxis("Mouse X"), 3.0f);
  // "none" removes the scripted value. D is still held, so the axis goes back to 1 without a new
  // key event.
  run("axis", "Horizontal = none");
  frame();
  EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f);

  // Bad lines are refused when the script is read, before any frame, and again if run anyway.
  for (const char* bad : {"Horizontal", "Horizontal = fast", "= 1", "Horizontal = 1e99"}) {
    // commandCheck gets only the argument text, so it can refuse a line before there is a world to
    // run it in. The cases are a lone name, a value that is no number, an absent name and a number
    // too large for the axis.
    EXPECT_THROW((*ext.commandCheck("axis"))(bad), scenario::ScriptError) << bad;
    EXPECT_THROW(run("axis", bad), scenario::ScriptError) << bad;
  }
  for (const char* cmd : {"press", "release"}) {
    // Blank text counts as no name, just as empty text does.
    EXPECT_THROW((*ext.commandCheck(cmd))("  "), scenario::ScriptError) << cmd;
    EXPECT_THROW(run(cmd, ""), scenario::ScriptError) << cmd;
  }
  // The check must also accept the quoted name and "none", or valid scripts would be refused.
  EXPECT_NO_THROW((*ext.commandCheck("axis"))("\"Mouse X\" = none"));
}

}  // namespace
}  // namespace engine::test
