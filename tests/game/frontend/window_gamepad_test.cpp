// The game played with a gamepad as SDL delivers one: a virtual game controller (SDL's virtual
// joystick, with a game-controller mapping) attached under Xvfb. The D-pad walks the focus
// through the main menu, the map, mode and level screens and A picks; in the level BACK closes
// the objective box, the left stick walks the robot, A jumps, BACK pauses, and the pause
// dialog's MENU goes back to the main menu.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/world.h"
#include "presentation/menu_navigator.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/text.h"
#include "ui/ui_system.h"
#include "window_events.h"

namespace ironshift::test {
namespace {

namespace fs = std::filesystem;

// The virtual pad's layout, which the mapping below names.
enum PadButton { kA = 0, kB, kX, kY, kBack, kGuide, kStart, kLeftStick, kRightStick, kLeftShoulder, kRightShoulder,
                 kDpUp, kDpDown, kDpLeft, kDpRight, kButtonCount };
enum PadAxis { kLeftX = 0, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger, kAxisCount };
constexpr const char* kMapping =
    "a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,"
    "dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5";

enum class Act { Choose, Press, Walk, Jump };

// Wait until `waitFor` is shown, let it settle, then act: Choose moves the focus with the
// D-pad to `target` and presses A; Press presses `button`; Walk holds the stick forward for a
// second and a half; Jump presses A and watches the robot rise.
struct Step {
  const char* waitFor;
  Act act;
  const char* target = nullptr;
  int button = kA;
};

struct PadPlayer : engine::Component {
  std::vector<Step> steps;
  size_t at = 0;
  std::string trouble;
  SDL_Joystick* pad = nullptr;
  double shownSince = -1;
  double actSince = -1;
  int releaseIn = -1;  // frames until the held button is let go
  int heldButton = -1;
  double pressedAt = -1;
  int moves = 0;
  float lastDistance = -1;
  bool crosswise = false;  // the last step along the longer way did not bring the focus closer
  std::string visited;
  glm::vec3 startedAt{0.0f};
  float walked = 0, rose = 0;
  std::string levelLabel;

  static void reflect(engine::Reflector<PadPlayer>&) {}

  // Attached at the first frame, when SDL's game-controller subsystem is up: the game hears
  // of the pad through SDL's device-added event like any other.
  void onFirstFrame() override {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = kAxisCount;
    desc.nbuttons = kButtonCount;
    desc.name = "Ironshift test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
      trouble = std::string("no virtual joystick: ") + SDL_GetError();
      return;
    }
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    if (SDL_GameControllerAddMapping((std::string(guid) + ",Ironshift test pad," + kMapping).c_str()) < 0)
      trouble = std::string("mapping refused: ") + SDL_GetError();
    pad = SDL_JoystickOpen(index);
    if (!pad) trouble = std::string("the virtual joystick does not open: ") + SDL_GetError();
  }

  void onDestroy() override {
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }

  void press(int button) {
    SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
    heldButton = button;
    releaseIn = 3;
    pressedAt = world().time().realTime;
  }

  engine::Object* robot() const { return world().find("/Forms/RobotPlayer"); }

  void onFrame() override {
    const double now = world().time().realTime;
    if (releaseIn > 0 && --releaseIn == 0) {
      SDL_JoystickSetVirtualButton(pad, heldButton, SDL_RELEASED);
      return;
    }
    // A player's pace: a press every 0.15 s at most, each let go before the next.
    if (releaseIn > 0 || now - pressedAt < 0.15) return;
    if (at == steps.size() || !trouble.empty() || now > 150) {
      if (at != steps.size() && trouble.empty()) trouble = std::string("still at ") + steps[at].waitFor + " after 150 s";
      world().system<engine::Services>()->quit();
      return;
    }
    const Step& s = steps[at];
    engine::Object* shown = world().find(s.waitFor);
    if (actSince < 0) {
      if (!shown || !shown->activeInHierarchy()) {
        shownSince = -1;
        return;
      }
      if (shownSince < 0) shownSince = now;
      if (now - shownSince < 0.4) return;
      actSince = now;
      moves = 0;
      lastDistance = -1;
      crosswise = false;
      visited.clear();
      if (engine::Object* r = robot()) startedAt = r->transform().position();
    }
    if (act(s, now - actSince)) {
      ++at;
      actSince = shownSince = -1;
    }
  }

  // One frame of the step's action; true once it is done.
  bool act(const Step& s, double t) {
    switch (s.act) {
      case Act::Press:
        press(s.button);
        return true;
      case Act::Choose: return choose(s.target);
      case Act::Walk: {
        SDL_JoystickSetVirtualAxis(pad, kLeftY, t < 1.5 ? -32767 : 0);  // up on the stick is forward
        if (t < 1.6) return false;
        if (auto* label = world().find("/Canvas_HUD/General/LevelLabel"))
          if (auto* text = label->getComponent<engine::Text>()) levelLabel = text->text;
        const glm::vec3 d = robot()->transform().position() - startedAt;
        walked = std::sqrt(d.x * d.x + d.z * d.z);
        return true;
      }
      case Act::Jump:
        if (t == 0) press(kA);
        rose = std::max(rose, robot()->transform().position().y - startedAt.y);
        return t > 1.2;
    }
    return true;
  }

  bool choose(const char* target) {
    auto* nav = world().findComponent<MenuNavigator>();
    engine::Object* want = world().find(target);
    auto* ui = world().system<engine::UiSystem>();
    if (!nav || !want || !ui) {
      trouble = std::string("nothing to navigate to ") + target;
      return true;
    }
    engine::Button* focused = nav->focused.get();
    if (focused && &focused->object() == want) {
      press(kA);
      return true;
    }
    if (focused) visited += " " + focused->object().path();
    if (++moves > 24) {
      trouble = std::string("the D-pad does not reach ") + target + " by" + visited;
      return true;
    }
    if (!focused) {
      press(kDpDown);  // the first press lands on a button
      return false;
    }
    const auto from = ui->screenRectOf(focused->object()), to = ui->screenRectOf(*want);
    if (!from || !to) {
      trouble = std::string("not on screen: ") + target;
      return true;
    }
    // Along the longer way first, as a player would; across when that stopped bringing it closer.
    const glm::vec2 d = to->centre() - from->centre();
    const float distance = std::abs(d.x) + std::abs(d.y);
    if (lastDistance >= 0) crosswise = distance >= lastDistance ? !crosswise : false;
    lastDistance = distance;
    const bool vertical = (std::abs(d.y) > std::abs(d.x)) != crosswise;
    if (vertical && std::abs(d.y) > 0.5f) press(d.y > 0 ? kDpDown : kDpUp);
    else press(d.x > 0 ? kDpRight : kDpLeft);
    return false;
  }
};

struct WindowGamepad : testing::Test {
  fs::path data;
  std::unique_ptr<engine::World> world;

  void SetUp() override {
    std::random_device rd;
    data = fs::temp_directory_path() / ("ironshift-window-gamepad-" + std::to_string(rd()));
    world = makeGameWorld(data);
    world->types().add<PadPlayer>("PadPlayer");
  }
  void TearDown() override {
    world.reset();
    fs::remove_all(data);
  }
};

TEST_F(WindowGamepad, MenusAndALevelPlayedWithAGameController) {
  engine::Object& o = world->createObject("PadPlayer");
  world->keepAcrossLoads(o);
  PadPlayer& p = o.addComponent<PadPlayer>();
  p.steps = {
      {"/Canvas_Menu/Mainmenu", Act::Choose, "/Canvas_Menu/Mainmenu/Play"},
      {"/Canvas_Menu/SceneSelection/Scene_1", Act::Choose, "/Canvas_Menu/SceneSelection/Scene_1/Play"},
      {"/Canvas_Menu/ModeSelection", Act::Choose, "/Canvas_Menu/ModeSelection/Classic"},
      {"/Canvas_Menu/ModeSelection/Select", Act::Choose, "/Canvas_Menu/ModeSelection/Select"},
      {"/Canvas_Menu/levelSelection", Act::Choose, "/Canvas_Menu/levelSelection/Page_1/Level_03"},
      {"/Canvas_Menu/levelSelection/Play", Act::Choose, "/Canvas_Menu/levelSelection/Play"},
      {"/Canvas_HUD/General/ObjectiveBox", Act::Press, nullptr, kBack},
      {"/Canvas_HUD/General/Bars", Act::Walk},
      {"/Canvas_HUD/General/Bars", Act::Jump},
      {"/Canvas_HUD/General/Bars", Act::Press, nullptr, kBack},
      {"/Canvas_Dialogs/PauseDialog", Act::Choose, "/Canvas_Dialogs/PauseDialog/Menu"},
      {"/Canvas_Menu/Mainmenu", Act::Press, nullptr, kDpDown},
  };
  world->scenes().load("MainMenu");
  // Every frame is the same slice of game time, so a loaded machine holds A for as long as an
  // idle one and the jump rises as high.
  engine::WindowOptions options = testWindow();
  options.fixedStep = 1.0 / 30;
  ASSERT_EQ(engine::runWindowed(*world, options), 0);
  ASSERT_EQ(p.trouble, "");
  EXPECT_EQ(p.at, p.steps.size());
  EXPECT_EQ(p.levelLabel, "LEVEL: 3");
  EXPECT_EQ(world->prefs().getInt("CurrentLevel", -1), 2);
  EXPECT_GT(p.walked, 2.0f) << "the stick walks the robot";
  EXPECT_GT(p.rose, 0.5f) << "A jumps";
  EXPECT_EQ(world->time().timeScale, 1.0f) << "the menu runs at normal speed after the paused level";
}

}  // namespace
}  // namespace ironshift::test
