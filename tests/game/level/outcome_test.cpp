// Level outcome: kill points and golds, the timed win, progress, the loss paths, pause and
// the scene loads of the dialog buttons.

#include <ostream>
#include <gtest/gtest.h>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "level/game_manager.h"
#include "level/level_stats.h"
#include "level/outcome_companions.h"
#include "level/point_system.h"
#include "level/ui_manager.h"
#include "level_world.h"
#include "physics/character_controller.h"
#include "physics/shape_colliders.h"
#include "ui/image.h"
#include "ui/sprite.h"
#include "progress/progress_keys.h"

namespace ironshift::test {
namespace {

UIManager& ui() { return *UIManager::instance; }

// There is no SetUp here: each test calls start() itself, because the mode, index and unlock
// progress have to be stored before the scene loads.
struct Outcome : ::testing::Test {
  LevelWorld lw;
  // Classic level `index` with the given unlock progress, after its first frame.
  void start(int index, int unlocked = 0, int mode = kClassic) {
    lw.prefs().setInt(keys::kMode, mode);
    // The key lookups return nothing for a mode that keeps no progress, and then nothing is
    // stored. The free mode test depends on this, since it checks that the progress keys do not
    // exist at all.
    if (auto key = currentLevelKey(mode)) lw.prefs().setInt(*key, index);
    if (auto key = unlockedLevelsKey(mode)) lw.prefs().setInt(*key, unlocked);
    lw.load("GamePlay");
    lw.frames(1);
  }
  int target() { return gm().levelStats->pointsToWin; }
  bool shown(const char* path) { return lw.active(path); }
};

TEST_F(Outcome, AKillPaysItsPointsAsGoldsAndRefreshesTheBars) {
  start(5);
  // Written after the start so that the wallet has a known base: 40 golds plus 250 for the kill
  // make 290, while the level's own points count from 0.
  lw.prefs().setInt(keys::kTotalGolds, 40);
  ui().AddToReward(250);
  EXPECT_EQ(ui().currentPoints, 250);
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalGolds, 0), 290);
  EXPECT_EQ(ui().gainedPTS->text, "250");
  EXPECT_EQ(ui().freemodePTS->text, "250");
  EXPECT_EQ(ui().totalPTS->text, std::to_string(target()));
  // A total of 250 is below the target, so no victory may be waiting.
  EXPECT_FALSE(ui().isInvoking("PlayerVictory"));
}

TEST_F(Outcome, ReachingTheTargetWinsWithTheVictoryImageThenTheDialog) {
  start(5, 5);
  // Stops 500 points short, so the next kill lands exactly on the target and shows that reaching
  // it is enough.
  ui().AddToReward(target() - 500, 1);
  EXPECT_FALSE(shown("/LevelCompleteBarrier"));
  ui().AddToReward(500, 2);
  // The barrier comes up and the controls go away in the same call, before any frame runs. Only
  // the image and the dialog wait.
  EXPECT_TRUE(shown("/LevelCompleteBarrier"));
  EXPECT_FALSE(shown("/Canvas_RobotControls"));
  EXPECT_FALSE(shown("/Canvas_RobotLion"));
  // The checks at 0.95 s and 1.05 s enclose the victory image's delay of 1 s.
  lw.seconds(0.95);
  EXPECT_FALSE(shown("/Canvas_Dialogs/VictoryImage"));
  lw.seconds(0.1);
  EXPECT_TRUE(shown("/Canvas_Dialogs/VictoryImage"));
  EXPECT_FLOAT_EQ(lw.world().system<engine::AudioSystem>()->masterVolume(), 0.0f);
  // The dialog follows 5 s after the image: at 5.95 s in total it must still be hidden, and at
  // 6.05 s it must be open.
  lw.seconds(4.9);
  EXPECT_FALSE(shown("/Canvas_Dialogs/WinDialog"));
  lw.seconds(0.1);
  EXPECT_TRUE(shown("/Canvas_Dialogs/WinDialog"));
  EXPECT_TRUE(ui().iscomplete);
  EXPECT_TRUE(shown("/Sounds/LevelCompleteSound"));
  // The store held no level points before, so one win leaves exactly the target there. The unlock
  // moves from 5 to 6 because the level won was the furthest one unlocked.
  EXPECT_EQ(lw.prefs().getInt(keys::kLevelPoints, 0), target());
  EXPECT_EQ(lw.prefs().getInt(keys::kUnlockedLevels, 0), 6);
  EXPECT_EQ(ui().totalcoins->text, std::to_string(lw.prefs().getInt(keys::kTotalGolds, 0)));
  EXPECT_TRUE(lw.sent("Level 5 Won"));
  EXPECT_TRUE(shown("/Canvas_Dialogs/WinDialog/Next"));
  // The win does not stop time.
  EXPECT_EQ(lw.world().time().timeScale, 1.0f);
}

// Every report at the target would run the victory again and pay the level's points into
// "LevelPoints" twice; the level is won once.
TEST_F(Outcome, TwoKillsWithinASecondAtTheTargetWinOnce) {
  start(5, 5);
  ui().AddToReward(target(), 1);
  // Half a second falls inside the 1 s wait for the victory image, so the second kill arrives
  // while the win is already pending.
  lw.seconds(0.5);
  ui().AddToReward(500, 2);
  lw.seconds(7);
  // The points are recorded when the win dialog opens, so the late 500 are included. A second run
  // of the victory would add the same sum again.
  EXPECT_EQ(lw.prefs().getInt(keys::kLevelPoints, 0), target() + 500);
  EXPECT_EQ(lw.prefs().getInt(keys::kUnlockedLevels, 0), 6);
  EXPECT_EQ(lw.sentCount("Level 5 Won"), 1);
  // Points past the target stay in the count and the golds.
  EXPECT_EQ(ui().currentPoints, target() + 500);
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalGolds, 0), target() + 500);
}

// One win: the mode, the level index played and the unlocked index stored before it, then the
// unlocked index afterwards and whether the dialog offers the next level.
struct ProgressCase {
  const char* name;
  int mode, index, unlocked;
  int unlockedAfter;
  bool nextShown;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << c.name << ": mode " << c.mode << ", index " << c.index << ", unlocked " << c.unlocked << " -> " << c.unlockedAfter;
}

class WinProgress : public Outcome, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(WinProgress, RecordsTheUnlockAndOffersTheNextLevel) {
  const ProgressCase& c = GetParam();
  start(c.index, c.unlocked, c.mode);
  // Called directly, which skips both the kills and the 6 s that the victory sequence takes.
  ui().GameOverUI(true);
  if (auto key = unlockedLevelsKey(c.mode)) {
    EXPECT_EQ(lw.prefs().getInt(*key, 0), c.unlockedAfter);
  }
  EXPECT_EQ(lw.at("/Canvas_Dialogs/WinDialog/Next").activeSelf(), c.nextShown);
}

// Winning index 4 with 4 unlocked raises the unlock to 5. Replaying index 2 with 5 unlocked leaves
// it at 5, so an old level never lowers it. Index 49 is the last level: the unlock stays at 49 and
// no next level is offered.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinProgress,
    ::testing::Values(ProgressCase{"classicFrontier", kClassic, 4, 4, 5, true},
                      ProgressCase{"classicReplay", kClassic, 2, 5, 5, true},
                      ProgressCase{"classicLast", kClassic, 49, 49, 49, false},
                      ProgressCase{"mechFrontier", kMechRobot, 10, 10, 11, true},
                      ProgressCase{"mechLast", kMechRobot, 49, 49, 49, false},
                      ProgressCase{"customFrontier", kCustom, 0, 0, 1, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Outcome, FreeModeWinRecordsPointsButNoProgress) {
  start(0, 0, kFreeMode);
  EXPECT_EQ(target(), 100000);
  // Set by hand, far below the target of 100000, since only the recording of the points matters
  // here.
  ui().currentPoints = 1200;
  ui().GameOverUI(true);
  EXPECT_EQ(lw.prefs().getInt(keys::kLevelPoints, 0), 1200);
  // Asks for the keys' existence rather than their values, so even writing a 0 into one of them
  // would fail.
  for (auto key : {keys::kCurrentLevel, keys::kUnlockedLevels, keys::kCurrentLevelMechrobot,
                   keys::kUnlockedLevelsMechRobot, keys::kCurrentLevelCustomMode, keys::kUnlockedLevelsCustomMode})
    EXPECT_FALSE(lw.prefs().hasKey(key)) << key;
  // Free mode plays level object 0, hence the index in the event.
  EXPECT_TRUE(lw.sent("Level 0 Won"));
}

TEST_F(Outcome, DeathAfterTheTargetFreezesThePendingWin) {
  start(5, 5);
  ui().AddToReward(target());
  // The target has been reached, so the win dialog is due in 6 s. The death has to overtake it.
  gm().ReducePlayerHealth(200);
  // Three seconds are enough for the lose dialog and well short of the pending win.
  lw.seconds(3);
  EXPECT_TRUE(shown("/Canvas_Dialogs/LoseDialog"));
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  // Ten seconds of real time pass, but game time stands still, so the pending win never comes due
  // and the unlock stays at 5.
  lw.seconds(10);
  EXPECT_FALSE(shown("/Canvas_Dialogs/WinDialog"));
  EXPECT_EQ(lw.prefs().getInt(keys::kUnlockedLevels, 0), 5);
}

// timeover() and LoseDelay() are the two ways to lose, and only the second sends the event. The
// check for its absence therefore has to come before the LoseDelay() call.
TEST_F(Outcome, LossByTimeSendsNoEventLossByDeathDoes) {
  start(7);
  ui().timeover();
  EXPECT_TRUE(shown("/Canvas_Dialogs/LoseDialog"));
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  EXPECT_FALSE(lw.sent("Level 7 Lost"));
  EXPECT_TRUE(lw.world().system<engine::AudioSystem>()->wasPlayed("lose"));
  ui().LoseDelay();
  EXPECT_TRUE(lw.sent("Level 7 Lost"));
  EXPECT_TRUE(shown("/Sounds/LevelFailedSound"));
}

TEST_F(Outcome, PauseMutesThePlayersSoundsExceptAfterDeath) {
  start(5);
  auto* robotSound = lw.at("/Forms/RobotPlayer").addComponent<engine::AudioSource>().getComponent<engine::AudioSource>();
  auto* music = lw.at("/Sounds/Music").getComponent<engine::AudioSource>();
  // Pause mutes the sources of the objects in this list, so the robot has to be in it before Pause
  // is called.
  ui().players.push_back(&lw.at("/Forms/RobotPlayer"));
  ui().Pause();
  EXPECT_TRUE(shown("/Canvas_Dialogs/PauseDialog"));
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  EXPECT_TRUE(music->mute);
  EXPECT_TRUE(robotSound->mute);
  ui().Resume();
  EXPECT_FALSE(shown("/Canvas_Dialogs/PauseDialog"));
  EXPECT_EQ(lw.world().time().timeScale, 1.0f);
  EXPECT_FALSE(music->mute);
  EXPECT_FALSE(robotSound->mute);
  EXPECT_FLOAT_EQ(lw.world().system<engine::AudioSystem>()->masterVolume(), 1.0f);
  // The flag is set by hand in place of a real death. With it set, Pause still mutes the music but
  // leaves the player's sounds alone.
  gm().gameOver = true;
  ui().Pause();
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(robotSound->mute);
}

struct LoadCase {
  const char* button;
  int currentAfter;  // "CurrentLevel" once the scene reloaded
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.button << " -> CurrentLevel " << c.currentAfter; }

class DialogLoads : public Outcome, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DialogLoads, RestartAndNextLevelReloadTheGameScene) {
  const LoadCase& c = GetParam();
  start(8);
  // Kept only to notice when another manager has taken over. The object goes with the old scene,
  // so it must not be dereferenced later.
  GameManager* before = GameManager::instance.get();
  const auto* type = lw.world().types().find("UIManager");
  // The operation is looked up by name with no arguments, so one test body serves both buttons.
  callOp(*type->op(c.button, 0), ui(), {});
  EXPECT_TRUE(shown("/Canvas_Dialogs/LoadingDialog"));
  // How many frames the load takes is not fixed, so the loop waits for the manager to change. The
  // limit of 600 frames, 10 s, turns a load that never finishes into a failed assertion instead of
  // a hang.
  for (int i = 0; i < 600 && GameManager::instance.get() == before; ++i) lw.frames(1);
  // The new scene needs its own first frame before the level label is written.
  lw.frames(1);
  ASSERT_NE(GameManager::instance.get(), before);
  EXPECT_EQ(lw.prefs().getInt(keys::kCurrentLevel, 0), c.currentAfter);
  EXPECT_EQ(gm().levelnotext->text, "LEVEL: " + std::to_string(c.currentAfter + 1));
  EXPECT_EQ(lw.world().time().timeScale, 1.0f);
}

// Starting from index 8, Restart keeps it and shows "LEVEL: 9"; NextLevel stores 9 and shows
// "LEVEL: 10".
INSTANTIATE_TEST_SUITE_P(Buttons, DialogLoads, ::testing::Values(LoadCase{"Restart", 8}, LoadCase{"NextLevel", 9}),
                         [](const auto& p) { return std::string(p.param.button); });

// The menu scene comes with the front end; until it exists the load fails and the level must
// not stay covered by the loading dialog.
TEST_F(Outcome, AFailedLoadTakesTheLoadingDialogAway) {
  start(2);
  // The dialog must be gone two frames later, and the old scene has to go on with its manager in
  // place.
  ui().Loading("NoSuchScene");
  lw.frames(2);
  EXPECT_FALSE(shown("/Canvas_Dialogs/LoadingDialog"));
  EXPECT_NE(GameManager::instance.get(), nullptr);
}

TEST_F(Outcome, ControlSetsSwitchByIndex) {
  start(5);
  // Everything is switched off first, so a control set left on by the level start cannot satisfy
  // the checks below.
  ui().DisableAllControls();
  for (const auto& c : ui().Controls) EXPECT_FALSE(c->activeSelf());
  ui().EnableCrocControls();
  EXPECT_TRUE(ui().Controls[1]->activeSelf());
  ui().EnablercccanvasControls();
  EXPECT_TRUE(ui().Controls[2]->activeSelf());
  ui().EnableRobotControls();
  EXPECT_TRUE(ui().Controls[0]->activeSelf());
}

// The box is still there for the rest of the frame in which it is touched, so a second touch can
// arrive before it goes. It must pay 50, not 100.
TEST_F(Outcome, AGiftBoxPaysFiftyOnceAndGoes) {
  start(5);
  engine::Object* box = gm().activeLevel->find("GiftBox_1");
  ASSERT_NE(box, nullptr);
  auto* gift = box->getComponent<GiftCollect>();
  auto* body = lw.at("/Forms/RobotPlayer").getComponent<engine::CharacterController>();
  gift->onTriggerEnter(*body);
  gift->onTriggerEnter(*body);
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalGolds, 0), 50);
  // The removal shows after the next frame. From here on the box and gift pointers must not be
  // used.
  lw.frames(1);
  EXPECT_EQ(gm().activeLevel->find("GiftBox_1"), nullptr);
}

TEST_F(Outcome, TheBarrierSwitchesOffEnemiesAndBulletsOnly) {
  start(5);
  auto* barrier = lw.at("/LevelCompleteBarrier").getComponent<levelcompleteenemyhide>();
  // The tag has to match exactly: "RobotEnemy" contains "Enemy" and still stays on.
  for (auto [tag, off] : {std::pair{"Enemy", true}, std::pair{"FlyingBullet", true}, std::pair{"Player", false},
                          std::pair{"RobotEnemy", false}}) {
    engine::Object& o = lw.world().createObject(std::string("Thing_") + tag);
    o.setTag(tag);
    barrier->onTriggerEnter(o.addComponent<engine::SphereCollider>());
    EXPECT_EQ(o.activeSelf(), !off) << tag;
  }
}

TEST_F(Outcome, TheWinDialogCountsTheLevelUp) {
  start(5, 5);
  ui().GameOverUI(true);
  auto* number = lw.at("/Canvas_Dialogs/WinDialog/LevelUp/Number").getComponent<engine::Text>();
  // Shown with the dialog, the number counts up from 0 to the level just won (index + 1).
  EXPECT_EQ(number->text, "0");
  // The number reaches 6 before the badge appears. Only after the badge does it move on to 7, the
  // level that comes next.
  lw.seconds(0.55);
  EXPECT_EQ(number->text, "6");
  EXPECT_FALSE(shown("/Canvas_Dialogs/WinDialog/LevelUp/Badge"));
  lw.seconds(1.5);
  EXPECT_TRUE(shown("/Canvas_Dialogs/WinDialog/LevelUp/Badge"));
  lw.seconds(0.6);
  EXPECT_EQ(number->text, "7");
}

TEST(OutcomeCompanions, KillPictureFollowsTheAlternateListsLevel) {
  // The saved level picks the picture, and several levels may lie between two pictures. The -1 for
  // level 9 stands for no picture at all, so the image must stay empty.
  for (auto [saved, picture] : {std::pair{0, 0}, std::pair{3, 1}, std::pair{6, 2}, std::pair{7, 3}, std::pair{9, -1}}) {
    LevelWorld lw;
    lw.prefs().setInt(keys::kLevel, saved);
    // Blank sprites are registered under the paths the scene names, before it loads, so no picture
    // files are needed. Each is a separate object, so comparing pointers tells them apart.
    for (int i = 0; i < 4; ++i)
      lw.world().assets().put(typeid(engine::Sprite), "sprites/k" + std::to_string(i) + ".png", std::make_shared<engine::Sprite>());
    lw.loadText(R"({"objects": [{"name": "Kills", "components": [{"type": "Image"},
        {"type": "TotalKilledImages", "totalKilled": ["sprites/k0.png", "sprites/k1.png", "sprites/k2.png", "sprites/k3.png"]}]}]})");
    auto* image = lw.at("/Kills").getComponent<engine::Image>();
    auto* kills = lw.at("/Kills").getComponent<TotalKilledImages>();
    lw.frames(1);
    EXPECT_EQ(image->sprite, picture < 0 ? nullptr : kills->totalKilled[static_cast<size_t>(picture)]) << saved;
  }
}

}  // namespace
}  // namespace ironshift::test

namespace ironshift::test {
namespace {

TEST(WinEffects, FirstFrameHidesThemAndTheEventsShowTheDrawnOne) {
  LevelWorld lw;
  lw.loadText(R"({"objects": [{"name": "Fx", "components": [{"type": "LevelCompletedEffects",
      "GoodEffect": ["A", "B", "C"], "LevelCompleted": "Done"}],
      "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "Done"}]}]})");
  lw.frames(1);
  auto* fx = LevelCompletedEffects::instance.get();
  ASSERT_NE(fx, nullptr);
  // All four objects are on in the scene text, so finding them off shows that the first frame hid
  // them.
  for (const char* n : {"/Fx/A", "/Fx/B", "/Fx/C", "/Fx/Done"}) EXPECT_FALSE(lw.at(n).activeSelf()) << n;
  // Asserted because the drawn number indexes the list of three effects below.
  ASSERT_GE(fx->ran, 0);
  ASSERT_LT(fx->ran, 3);
  fx->showEffect();
  EXPECT_TRUE(engine::log::recordContains("Random " + std::to_string(fx->ran)));
  // The draw was made before showEffect(), so exactly the effect with that index is on and the
  // other two stay off.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fx->GoodEffect[static_cast<size_t>(i)]->activeSelf(), i == fx->ran);
  fx->ShowCompleteEffect();
  EXPECT_TRUE(lw.at("/Fx/Done").activeSelf());
  fx->hideAll();
  EXPECT_FALSE(lw.at("/Fx/Done").activeSelf());
}

// The points-only controller on the game scene's managers: the saved classic level, a first
// wave 2 s in, 30 golds and a new enemy per kill below the target.
TEST(PointsOnlyController, PaysThirtyGoldsAndReplacesKillsBelowTheTarget) {
  LevelWorld lw;
  // The mode is mech robot but the index is stored under the classic key, and the controller reads
  // that one: index 1 plays L1 and shows "LEVEL: 2".
  lw.prefs().setInt(keys::kMode, kMechRobot);
  lw.prefs().setInt(keys::kCurrentLevel, 1);
  // The scene starts out opposite to what is checked: the bar at 0.2, and C2, the counter and the
  // value off. The checks after the first frame can pass only if the controller has changed them.
  lw.loadText(R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager", "robotPlayer": "/Player", "levelnotext": "/Label",
       "healthbar": "/Bar", "canvas": ["/C0", "/C1", "/C2"]}]},
    {"name": "UI", "components": [{"type": "UIManager"}]},
    {"name": "Clock", "components": [{"type": "TimerUI"}]},
    {"name": "Points", "components": [{"type": "PointSystem", "Levels": "/Levels", "playerPosition": "/Starts",
       "spawnPoints": "/Spawns", "enemies": ["templates/enemy_placeholder_robot.json"], "alwaysActiveEnemies": 2,
       "gained": "/Gained", "totalPTS": "/Total", "pointcounterbg": "/Counter", "value": "/Value"}]},
    {"name": "Player", "tag": "Player"},
    {"name": "Label", "components": [{"type": "Text"}]},
    {"name": "Gained", "components": [{"type": "Text"}]},
    {"name": "Total", "components": [{"type": "Text"}]},
    {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0.2}]},
    {"name": "Counter", "active": false}, {"name": "Value", "active": false},
    {"name": "C0"}, {"name": "C1"}, {"name": "C2", "active": false},
    {"name": "Starts", "children": [{"name": "S", "position": [3, 0, 4]}]},
    {"name": "Spawns", "children": [{"name": "P0", "position": [80, 0, 0]}, {"name": "P1", "position": [90, 0, 0]}]},
    {"name": "Levels", "active": false, "children": [
      {"name": "L0", "active": false, "components": [{"type": "LevelStats", "time": 100, "pointsToWin": 60}]},
      {"name": "L1", "active": false, "components": [{"type": "LevelStats", "time": 200, "pointsToWin": 90}]}]}]})");
  lw.frames(1);
  auto& ps = *PointSystem::instance;
  EXPECT_TRUE(lw.at("/Levels").activeSelf());
  EXPECT_EQ(ps.activeLevel.get(), &lw.at("/Levels/L1"));
  EXPECT_EQ(lw.at("/Label").getComponent<engine::Text>()->text, "LEVEL: 2");
  // Level L1's time of 200, not L0's 100.
  EXPECT_FLOAT_EQ(gm().targetTime, 200);
  EXPECT_FLOAT_EQ(lw.at("/Bar").getComponent<engine::Image>()->fillAmount, 1.0f);
  EXPECT_TRUE(lw.at("/C2").activeSelf());
  EXPECT_TRUE(lw.at("/Counter").activeSelf());
  EXPECT_EQ(ps.totalPTS->text, "90");
  EXPECT_TRUE(engine::log::recordContains("CurrentPoints0"));
  // Mech robot mode puts the controller's active form on the start.
  EXPECT_FLOAT_EQ(lw.at("/Player").transform().position().z, 4);
  // The first wave is due at 2 s and brings two enemies, as many as the controller is told to keep
  // active.
  lw.seconds(2.05);
  EXPECT_EQ(lw.waveEnemies().size(), 2u);

  ps.AddToReward(500);  // the points count; the golds are always 30
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalGolds, 0), 30);
  EXPECT_EQ(ps.gained->text, "500");
  EXPECT_EQ(ps.gained->color, glm::vec4(0, 1, 0, 1));
  EXPECT_TRUE(lw.at("/Value").activeSelf());
  // At the target no replacement comes.
  EXPECT_EQ(lw.waveEnemies().size(), 2u);
  // The gained label turns green on a reward and is white again within 0.35 s.
  lw.seconds(0.35);
  EXPECT_EQ(ps.gained->color, glm::vec4(1.0f));

  // Puts the count back under the target of 90: 0 + 30 stays below it, so one replacement joins
  // the two enemies that were never removed. The golds grow by another 30 to 60.
  ps.currentPoints = 0;
  ps.AddToReward(30);
  EXPECT_EQ(lw.waveEnemies().size(), 3u);
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalGolds, 0), 60);
}

}  // namespace
}  // namespace ironshift::test
