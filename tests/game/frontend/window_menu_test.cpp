// The front end in the real window, played with clicks as SDL delivers them: from the first
// screen through the consent, the main menu, classic mode and level 3 into the level with its
// HUD, then Escape pauses and MENU returns to the main menu. A screenshot of every screen is
// kept in the test's output folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "log/log.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "schedule/routine.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/text.h"
#include "ui/ui_system.h"
#include "window/main_loop.h"
#include "window/screenshot.h"
#include "window/window_options.h"
#include "window_events.h"

namespace ironshift::test {
namespace {

namespace fs = std::filesystem;

// With None a step just waits for its object and keeps its screenshot, which suits screens that
// pass without input.
enum class Act { None, Click, Escape };

// Wait until `waitFor` is shown, let it settle, keep a screenshot, then act.
struct Step {
  // Scene path of an object that must be active in the hierarchy; existing while hidden does not
  // count.
  const char* waitFor;
  // Counted from the first frame the object was seen shown, and started again if it disappears in
  // between.
  double settle;  // seconds of real time
  // File name without the extension; null keeps no screenshot for this step.
  const char* shot;
  Act act;
  // Scene path of the object to click. It is read for Act::Click alone, so the other steps pass
  // null.
  const char* target;
};

// Plays the steps like a player: one pointer press and release per click, as SDL events.
struct MenuWalker : engine::Component {
  std::vector<Step> steps;
  fs::path shots;
  // Index of the step being waited for. It equals steps.size() once the script has been played to
  // its end.
  size_t at = 0;
  // Real time at which the current step's object was first seen shown, or -1 while it is not.
  double shownSince = -1;
  bool releasePending = false;
  glm::vec2 releaseAt{};
  // Why the walk stopped early, empty while it goes well. A non-empty text makes the next frame
  // quit.
  std::string trouble;
  // Last text read from the HUD's level label, copied because the walk ends in the menu, after the
  // HUD.
  std::string levelLabel;

  static void reflect(engine::Reflector<MenuWalker>&) {}

  // A frame either finishes a click, quits, waits or plays one step. With a settle of 0.3 and the
  // object first seen at 10.0 s, the press goes out on the first frame at or after 10.3 s, the
  // release on the next frame, and the following step is looked for on the one after.
  void onFrame() override {
    const double now = world().time().realTime;
    // The button stays down from one frame to the next, and the early return keeps the following
    // step from starting before the click is complete.
    if (releasePending) {
      pushMouseButton(SDL_MOUSEBUTTONUP, releaseAt);
      releasePending = false;
      return;
    }
    // The 120 s limit is on the world's real time, so a screen that does not come up ends the run
    // instead of hanging it.
    if (at == steps.size() || !trouble.empty() || now > 120) {
      // Steps left over without any trouble can mean nothing but the time limit; an earlier reason
      // is kept as it is.
      if (at != steps.size() && trouble.empty())
        trouble = std::string("still waiting for ") + steps[at].waitFor + " after 120 s";
      world().system<engine::Services>()->quit();
      return;
    }
    const Step& s = steps[at];
    // Looked up by path on each waiting frame and not stored, since a scene load replaces the
    // objects.
    engine::Object* shown = world().find(s.waitFor);
    if (!shown || !shown->activeInHierarchy()) {
      shownSince = -1;
      return;
    }
    if (shownSince < 0) shownSince = now;
    if (now - shownSince < s.settle) return;
    // Read before the step acts. On screens without a HUD the lookup gives null and the last text
    // stays.
    if (auto* label = world().find("/Canvas_HUD/General/LevelLabel"))
      if (auto* text = label->getComponent<engine::Text>()) levelLabel = text->text;
    // This merely starts the routine; the picture is read at the end of the frame.
    if (s.shot) startRoutine(screenshot(shots / (std::string(s.shot) + ".png")));
    act(s);
    // The index moves on even if act() has just set trouble, so the tests check trouble as well as
    // the index.
    ++at;
    shownSince = -1;
  }

  // Escape goes down and up at once, while a click sends the press here and leaves the release to
  // onFrame().
  void act(const Step& s) {
    if (s.act == Act::Escape) {
      pushKey(SDL_KEYDOWN);
      pushKey(SDL_KEYUP);
    } else if (s.act == Act::Click) {
      engine::Object* target = world().find(s.target);
      auto* ui = world().system<engine::UiSystem>();
      // A missing UI system, a missing target and a target without a rectangle all end in the same
      // trouble text, and no click is sent.
      auto rect = ui && target ? ui->screenRectOf(*target) : std::nullopt;
      if (!rect) {
        trouble = std::string("no button ") + s.target;
        return;
      }
      // Kept for the release, so that both halves of the click fall on the same point even if the
      // button moves.
      releaseAt = rect->centre();
      pushMouseButton(SDL_MOUSEBUTTONDOWN, releaseAt);
      releasePending = true;
    }
  }

  // After this frame is drawn, before it is shown.
  engine::Routine screenshot(fs::path file) {
    co_await engine::wait::endOfFrame();
    int w = 0, h = 0;
    // The drawable size is in pixels, as the framebuffer is; on a high-density display it can
    // exceed the window size.
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    engine::savePng(engine::readFramebuffer(w, h), file);
  }
};

// Gives a test its own world, data folder and screenshot folder. Call walker() before run(), which
// blocks until the walker quits.
struct WindowMenus : testing::Test {
  fs::path data;
  fs::path shots;
  std::unique_ptr<engine::World> world;

  void SetUp() override {
    std::random_device rd;
    // A random suffix keeps runs apart, so the preferences saved by one do not reach another.
    data = fs::temp_directory_path() / ("ironshift-window-menu-" + std::to_string(rd()));
    shots = fs::path(IRONSHIFT_SHOTS_DIR) / testing::UnitTest::GetInstance()->current_test_info()->name();
    // Pictures of an earlier run are removed first, so a file found afterwards was written by this
    // one.
    fs::remove_all(shots);
    fs::create_directories(shots);
    world = makeGameWorld(data);
    world->types().add<MenuWalker>("MenuWalker");
  }
  // The object outlives scene loads, because run() loads a scene and the walk then passes through
  // others. The reference stays valid after run(), until TearDown() destroys the world.
  MenuWalker& walker(std::vector<Step> steps) {
    engine::Object& o = world->createObject("Walker");
    world->keepAcrossLoads(o);
    auto& w = o.addComponent<MenuWalker>();
    w.steps = std::move(steps);
    w.shots = shots;
    return w;
  }
  // From the first scene of the build order unless told, as `ironshift` with no options starts.
  int run(const std::string& scene = {}) {
    if (scene.empty())
      world->scenes().load(0);
    else
      world->scenes().load(scene);
    return engine::runWindowed(*world, testWindow());
  }
  void TearDown() override {
    // The world goes first, so nothing in it still uses the folder when that is deleted.
    world.reset();
    fs::remove_all(data);
  }
};

TEST_F(WindowMenus, FromTheFirstScreenIntoLevel3AndBackToTheMenu) {
  MenuWalker& w = walker({
      {"/ConsentScript/Dialog", 0.3, "01-consent", Act::Click, "/ConsentScript/Dialog/Accept"},
      {"/Canvas_StartUp", 0.5, "02-start-up", Act::None, nullptr},
      {"/Canvas_Loading", 0.8, "03-loading", Act::None, nullptr},
      {"/Canvas_Menu/Mainmenu", 0.5, "04-main-menu", Act::Click, "/Canvas_Menu/Mainmenu/Play"},
      {"/Canvas_Menu/SceneSelection/Scene_1", 0.3, "05-maps", Act::Click, "/Canvas_Menu/SceneSelection/Scene_1/Play"},
      {"/Canvas_Menu/ModeSelection", 0.2, nullptr, Act::Click, "/Canvas_Menu/ModeSelection/Classic"},
      {"/Canvas_Menu/ModeSelection/Select", 0.2, "06-modes", Act::Click, "/Canvas_Menu/ModeSelection/Select"},
      {"/Canvas_Menu/levelSelection", 0.2, nullptr, Act::Click, "/Canvas_Menu/levelSelection/Page_1/Level_03"},
      {"/Canvas_Menu/levelSelection/Play", 0.2, "07-levels", Act::Click, "/Canvas_Menu/levelSelection/Play"},
      {"/Canvas_HUD/General/ObjectiveBox", 1.0, "08-level-objective", Act::Click,
       "/Canvas_HUD/General/ObjectiveBox/Close"},
      {"/Canvas_HUD/General/Bars", 1.0, "09-level-hud", Act::Escape, nullptr},
      {"/Canvas_Dialogs/PauseDialog", 0.3, "10-paused", Act::Click, "/Canvas_Dialogs/PauseDialog/Menu"},
      {"/Canvas_Menu/Mainmenu", 0.5, "11-main-menu-again", Act::None, nullptr},
  });
  ASSERT_EQ(run(), 0);
  // Comparing with the empty text makes a failure print which step was stuck.
  ASSERT_EQ(w.trouble, "");
  EXPECT_EQ(w.at, w.steps.size());
  EXPECT_EQ(w.levelLabel, "LEVEL: 3");
  EXPECT_EQ(world->prefs().getInt("IsFirstTime", 0), 1);
  // The saved level counts from zero: the button Level_03 stores 2, while the label shows 3.
  EXPECT_EQ(world->prefs().getInt("CurrentLevel", -1), 2);
  EXPECT_EQ(world->time().timeScale, 1.0f) << "the menu runs at normal speed after a paused level";
  // The last step takes this picture and the walker quits one frame later, which leaves the
  // routine time to write it.
  EXPECT_TRUE(fs::exists(shots / "11-main-menu-again.png"));
}

// The robot screen pages with its arrows, the daily-reward calendar grants the day's golds, and
// the settings panel opens over the menu.
TEST_F(WindowMenus, RobotScreenAndTheDailyReward) {
  const std::string store = "/Canvas_Menu/robotSelectionStore";
  MenuWalker& w = walker({
      {"/Canvas_Menu/Mainmenu", 0.3, nullptr, Act::Click, "/Canvas_Menu/Mainmenu/Robots"},
      {"/RobotStage/Robot_0", 1.5, "01-robot-0", Act::Click, "/Canvas_Menu/robotSelection/Right"},
      {"/RobotStage/Robot_1", 0.5, "02-robot-1", Act::Click, "/Canvas_Menu/robotSelection/Right"},
      {"/RobotStage/Robot_2", 0.5, "03-robot-2", Act::Click, "/Canvas_Menu/robotSelectionStore/DailyReward"},
      {"/Canvas_Menu/robotSelectionStore/DailyRewards", 0.3, "04-daily-rewards", Act::Click,
       "/Canvas_Menu/robotSelectionStore/DailyRewards/Dialog/Claim"},
      {"/Canvas_Menu/robotSelectionStore/DailyRewards/Dialog/Day_1/Taken", 0.3, "05-claimed", Act::Click,
       "/Canvas_Menu/robotSelectionStore/DailyRewards/Dialog/Close"},
      {"/Canvas_Menu/robotSelection/Next", 0.3, "06-after-claim", Act::Escape, nullptr},
      {"/Canvas_Menu/Mainmenu", 0.3, "07-menu", Act::Click, "/Canvas_Menu/Mainmenu/Settings"},
      {"/Canvas_Menu/Settings", 0.3, "08-settings", Act::Click, "/Canvas_Menu/Settings/Dialog/Quality/Level_3"},
      {"/Canvas_Menu/Settings/Dialog/Close", 0.3, "09-quality-high", Act::Click, "/Canvas_Menu/Settings/Dialog/Close"},
      {"/Canvas_Menu/Mainmenu/Settings", 0.3, nullptr, Act::None, nullptr},
  });
  // Starting at the menu scene skips the consent and start-up screens.
  ASSERT_EQ(run("MainMenu"), 0);
  ASSERT_EQ(w.trouble, "");
  EXPECT_EQ(w.at, w.steps.size());
  // Two presses of Right lead from Robot_0 to Robot_2.
  EXPECT_EQ(world->prefs().getInt("VehicleIndex", -1), 2);
  EXPECT_EQ(world->prefs().getInt("totalGolds", 0), 200);
  // The quality number is stored as the button names it, 3 for Level_3, with no shift as for
  // levels.
  EXPECT_EQ(world->prefs().getInt("QualityLevel", -1), 3);
}

}  // namespace
}  // namespace ironshift::test
