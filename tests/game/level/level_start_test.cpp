// Starting a level of the game scene from the saved mode, custom form and level.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "level/level_stats.h"
#include "level/timer_ui.h"
#include "level/ui_manager.h"
#include "level_world.h"
#include "progress/progress_keys.h"
#include "ui/text.h"

namespace ironshift::test {
namespace {


// What the menus save before the game scene loads: the mode, the custom form and the level
// index of every mode's current-level key.
void saveChoices(LevelWorld& lw, int mode, int custom, int level) {
  // Call this before lw.load(): the level start takes its choices from the store, so a value
  // written afterwards comes too late for the level under test.
  lw.prefs().setInt(keys::kMode, mode);
  lw.prefs().setInt(keys::kCustom, custom);
  // The three keys get the same index so that a test row needs only one number, whichever key its
  // mode reads.
  for (auto key : {keys::kCurrentLevel, keys::kCurrentLevelMechrobot, keys::kCurrentLevelCustomMode})
    lw.prefs().setInt(key, level);
}

// Nothing is written to the store here, so every expectation is a default: mode 0 and level index
// 0. The index counts from zero while the label counts from one, hence "LEVEL: 1" beside "Level
// No0".
TEST(LevelStart, FreshStorePlaysClassicLevelOneAsTheRobot) {
  LevelWorld lw;
  lw.load("GamePlay");
  // load() returns once the objects have woken but before any of them has had a first frame. The
  // level start is checked after that frame, which is why nearly every test here runs exactly one.
  lw.frames(1);
  EXPECT_EQ(gm().mode, 0);
  EXPECT_EQ(gm().levelNo, 0);
  EXPECT_EQ(gm().levelnotext->text, "LEVEL: 1");
  EXPECT_EQ(gm().activeLevel.get(), lw.at("/Levels").child(0));
  EXPECT_EQ(gm().activePlayer.get(), &lw.at("/Forms/RobotPlayer"));
  EXPECT_TRUE(engine::log::recordContains("Mode0"));
  EXPECT_TRUE(lw.sent("Classic_ModeLevel No0 Start"));
  // The clock has already counted down by one frame, so one frame's delta is added back before
  // comparing it with the level's full time.
  EXPECT_FLOAT_EQ(TimerUI::instance->myTime + lw.world().time().deltaTime, gm().levelStats->time);
  EXPECT_FLOAT_EQ(gm().healthbar->fillAmount, 1.0f);
  // The level's points, not the wallet's golds that UIManager put there first.
  EXPECT_EQ(UIManager::instance->gainedPTS->text, "0");
  EXPECT_EQ(UIManager::instance->totalPTS->text, std::to_string(gm().levelStats->pointsToWin));
}

// One row of the mode table: the three saved choices, then what the start must make of them. The
// event carries the zero-based index and the label that index plus one.
struct ModeCase {
  const char* name;
  int mode, custom, level;
  const char* player;  // the form in play
  const char* event;   // the one progression event sent
  const char* label;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name << ": mode " << c.mode << ", custom " << c.custom << ", level index " << c.level; }

// The fixture holds no world of its own. Each test body builds one, because the store has to be
// filled between constructing the world and loading the scene.
class LevelStartByMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LevelStartByMode, StartsTheModesFormLabelAndEvent) {
  const ModeCase& c = GetParam();
  LevelWorld lw;
  saveChoices(lw, c.mode, c.custom, c.level);
  // UIManager writes the golds into the points label first; the level start must win.
  lw.prefs().setInt(keys::kTotalGolds, 777);
  lw.load("GamePlay");
  lw.frames(1);
  // at() throws on an unknown path, so a renamed form fails the row instead of comparing against
  // null.
  EXPECT_EQ(gm().activePlayer.get(), &lw.at(c.player));
  EXPECT_TRUE(gm().activePlayer->activeInHierarchy());
  EXPECT_EQ(gm().levelnotext->text, c.label);
  EXPECT_TRUE(lw.sent(c.event)) << c.event;
  auto* services = lw.world().system<engine::Services>();
  // Together with the check above, a count of one means that the expected event is the only one
  // sent.
  EXPECT_EQ(services->analytics().sent().size(), 1u);
  EXPECT_TRUE(lw.active("/Canvas_HUD/General/Bars"));
  EXPECT_EQ(UIManager::instance->gainedPTS->text, "0");
  // The minimap has to follow whichever form was chosen, so a target fixed to the robot would fail
  // the mech, dragon, car and lion rows.
  EXPECT_EQ(lw.at("/Minimap").getComponent<engine::Minimap>()->target.get(), gm().activePlayer.get());
}

// Index 5 gives "Level No5" and "LEVEL: 6". Custom form 9 matches no form and falls back to the
// robot while still sending the custom mode's event. Free mode is saved with index 30, yet neither
// its event nor its label shows a number; the trailing space in "FREE MODE " is part of the
// comparison. The row names become test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelStartByMode,
    ::testing::Values(ModeCase{"classic", 0, 0, 5, "/Forms/RobotPlayer", "Classic_ModeLevel No5 Start", "LEVEL: 6"},
                      ModeCase{"mech", 1, 0, 12, "/Forms/MacRobotPlayer", "Mech_ModeLevel No12 Start", "LEVEL: 13"},
                      ModeCase{"dragon", 2, 0, 3, "/Forms/DragonPlayer", "Custom_ModeLevel No3 Start", "LEVEL: 4"},
                      ModeCase{"car", 2, 1, 0, "/Forms/CarPlayer", "Custom_ModeLevel No0 Start", "LEVEL: 1"},
                      ModeCase{"lion", 2, 2, 49, "/Forms/LionPlayer", "Custom_ModeLevel No49 Start", "LEVEL: 50"},
                      ModeCase{"unknownForm", 2, 9, 1, "/Forms/RobotPlayer", "Custom_ModeLevel No1 Start", "LEVEL: 2"},
                      ModeCase{"free", 3, 0, 30, "/Forms/RobotPlayer", "Free_Mode", "FREE MODE "}),
    [](const auto& p) { return std::string(p.param.name); });

// The saved index 17 must be ignored: free mode plays level object 0 and swaps the level bar for
// its own bar.
TEST(LevelStart, FreeModePlaysLevelObjectZeroForAHundredThousandPoints) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kMode, kFreeMode);
  lw.prefs().setInt(keys::kCurrentLevel, 17);
  lw.load("GamePlay");
  lw.frames(1);
  EXPECT_EQ(gm().levelNo, 0);
  EXPECT_EQ(gm().activeLevel.get(), lw.at("/Levels").child(0));
  EXPECT_EQ(gm().levelStats->pointsToWin, 100000);
  EXPECT_FALSE(lw.active("/Canvas_HUD/General/Bars/LevelBar"));
  EXPECT_TRUE(lw.active("/Canvas_HUD/General/Bars/FreeModeBar"));
  EXPECT_TRUE(lw.active("/Canvas_HUD/General/ObjectiveBox"));
  // The objective box is open at this point, and the first wave waits for it to close, so no spawn
  // may be pending yet.
  EXPECT_FALSE(gm().isInvoking("SpawnEnemy"));
}

TEST(LevelStart, CarFormKeepsTheTransformationButtonsAndShowsTheCarControls) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kMode, kCustom);
  lw.prefs().setInt(keys::kCustom, 1);
  lw.load("GamePlay");
  lw.frames(1);
  // The car form brings its own camera, so the main camera has to go off along with the robot and
  // lion canvases.
  EXPECT_TRUE(lw.active("/Cameras/CarCamera"));
  EXPECT_FALSE(lw.active("/Cameras/MainCamera"));
  EXPECT_FALSE(lw.active("/Canvas_RobotControls"));
  EXPECT_FALSE(lw.active("/Canvas_RobotLion"));
  EXPECT_TRUE(lw.at("/Canvas_Car/CarControls").activeSelf());
}

TEST(LevelStart, DragonFormShowsOneMoveStick) {
  LevelWorld lw;
  // The dragon is custom form 0. The form is written out although it equals the default, so the
  // row does not lean on what a missing key means.
  lw.prefs().setInt(keys::kMode, kCustom);
  lw.prefs().setInt(keys::kCustom, 0);
  lw.load("GamePlay");
  lw.frames(1);
  EXPECT_TRUE(lw.active("/Canvas_Dragon/DragonControls/Stick"));
  EXPECT_FALSE(lw.active("/Canvas_RobotLion/PlayerControls")) << "the robot's stick lay under the dragon's";
}

TEST(LevelStart, MechModeHidesEveryControlSet) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kMode, kMechRobot);
  lw.load("GamePlay");
  lw.frames(1);
  // activeSelf() reads the object's own switch, so a control set left on beneath a switched-off
  // parent is still caught.
  for (const auto& c : UIManager::instance->Controls) EXPECT_FALSE(c->activeSelf()) << c->path();
  EXPECT_TRUE(lw.active("/Canvas_MacRobot"));
  EXPECT_TRUE(lw.active("/Forms/MacRobotController"));
  EXPECT_FALSE(lw.active("/Forms/RobotPlayer"));
}

// The two flags are opposites in every row: a level that opens the objective box holds its wave
// back, and one that does not schedules the wave at once.
struct WaveStartCase {
  int level;
  bool waveScheduled;  // "SpawnEnemy" pending right after the start
  bool objectiveShown;
};

void PrintTo(const WaveStartCase& c, std::ostream* os) { *os << "level index " << c.level << (c.waveScheduled ? ": wave at start" : ": wave after the box"); }

class FirstWaveSchedule : public ::testing::TestWithParam<WaveStartCase> {};

// Only the level index is saved, so these rows run in the default classic mode.
TEST_P(FirstWaveSchedule, FromIndexFiveTheWaveComesTwoSecondsAfterTheStart) {
  const WaveStartCase& c = GetParam();
  LevelWorld lw;
  lw.prefs().setInt(keys::kCurrentLevel, c.level);
  lw.load("GamePlay");
  lw.frames(1);
  EXPECT_EQ(gm().isInvoking("SpawnEnemy"), c.waveScheduled);
  EXPECT_EQ(lw.active("/Canvas_HUD/General/ObjectiveBox"), c.objectiveShown);
  // The wave is due 2 s after the start, and 2.1 s leaves a few frames of margin. In the boxed
  // levels nobody closes the box, so the count stays 0 however long the test waits. waveEnemies()
  // leaves out enemies that stand under "Levels", so enemies placed in the scene do not disturb
  // the count.
  lw.seconds(2.1);
  EXPECT_EQ(lw.waveEnemies().size(), c.waveScheduled ? 2u : 0u);
}

// Indices 4 and 5 sit on either side of the switch, and 0 and 49 are the ends of the level list.
INSTANTIATE_TEST_SUITE_P(Levels, FirstWaveSchedule,
                         ::testing::Values(WaveStartCase{0, false, true}, WaveStartCase{4, false, true},
                                           WaveStartCase{5, true, false}, WaveStartCase{49, true, false}),
                         [](const auto& p) { return "index" + std::to_string(p.param.level); });

TEST(LevelStart, PlayerStandsOnOneOfTheSpawnPoints) {
  // The seed drives the world's random draws. Several seeds let different points come up, and the
  // test accepts any of them without fixing which seed gives which point.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    LevelWorld lw(seed);
    lw.load("GamePlay");
    lw.frames(1);
    // Read after a single frame and compared within 1e-4, so the player must still stand where it
    // was placed.
    const glm::vec3 p = gm().activePlayer->transform().position();
    bool onPoint = false;
    engine::Object& points = lw.at("/PlayerSpawns");
    for (size_t i = 0; i < points.childCount(); ++i)
      onPoint |= glm::distance(points.child(i)->transform().position(), p) < 1e-4f;
    EXPECT_TRUE(onPoint) << "seed " << seed;
  }
}

// A stored index with no level object (a hand-edited store) plays the nearest level rather
// than reading past the level list.
TEST(LevelStart, SavedIndexOutsideTheLevelListPlaysTheNearestLevel) {
  // The list holds 50 levels, so 49 is the last valid index: 50 is the first one past the end and
  // 500 lies far beyond, and both play 49. The negative index -3 plays 0. Each pair needs a fresh
  // world because the index is read when the level starts.
  for (auto [saved, played] : {std::pair{50, 49}, std::pair{500, 49}, std::pair{-3, 0}}) {
    LevelWorld lw;
    lw.prefs().setInt(keys::kCurrentLevel, saved);
    lw.load("GamePlay");
    lw.frames(1);
    EXPECT_EQ(gm().levelNo, played) << saved;
    EXPECT_EQ(gm().activeLevel.get(), lw.at("/Levels").child(static_cast<size_t>(played)));
    EXPECT_EQ(gm().levelnotext->text, "LEVEL: " + std::to_string(played + 1));
  }
}

TEST(LevelSet, FiftyLevelsWhoseTimesAndTargetsRise) {
  LevelWorld lw;
  // No frame is run after the load. The first frame would switch the played level on, and the loop
  // below expects every level object to be off.
  lw.load("GamePlay");
  engine::Object& levels = lw.at("/Levels");
  ASSERT_EQ(levels.childCount(), 50u);
  // Both comparisons are strict and start from 0, so the first level needs a positive time and
  // target, and two neighbours with equal values fail.
  float lastTime = 0;
  int lastTarget = 0;
  for (size_t i = 0; i < levels.childCount(); ++i) {
    engine::Object& level = *levels.child(i);
    EXPECT_FALSE(level.activeSelf()) << i;
    auto* stats = level.getComponent<LevelStats>();
    // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(stats, nullptr) << i;
    EXPECT_GT(stats->time, lastTime) << i;
    EXPECT_GT(stats->pointsToWin, lastTarget) << i;
    EXPECT_FALSE(stats->showtext) << i << ": the mode's group sends the objective";
    EXPECT_FALSE(stats->message.empty()) << i;
    EXPECT_FALSE(stats->freemode.empty()) << i;
    lastTime = stats->time;
    lastTarget = stats->pointsToWin;
    bool hasHealth = false, hasGift = false;
    for (size_t k = 0; k < level.childCount(); ++k) {
      // rfind with position 0 tests for a prefix, so numbered objects such as "GiftBox_1" count as
      // well.
      hasHealth |= level.child(k)->name().rfind("HealthPickup", 0) == 0;
      hasGift |= level.child(k)->name().rfind("GiftBox", 0) == 0;
    }
    EXPECT_TRUE(hasHealth && hasGift) << i;
  }
}

// A level object's mode groups: only the saved mode's (and custom form's) stay, and nothing
// under another mode's group ever wakes (its message sender would open the box).
struct GroupCase {
  // The kept names must be listed in the order Classic, Mech, Fliers, AnyForm, since the test
  // collects them in that order and compares whole vectors.
  const char* name;
  int mode, custom;
  std::vector<std::string> kept;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name << ": mode " << c.mode << ", custom " << c.custom; }

class ModeGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ModeGroups, OnlyTheGroupsOfTheSavedModeWake) {
  const GroupCase& c = GetParam();
  LevelWorld lw;
  lw.prefs().setInt(keys::kMode, c.mode);
  lw.prefs().setInt(keys::kCustom, c.custom);
  // The level starts switched off so that its groups wake only when the test says so, after the
  // manager that the sender needs is already there. "Fliers" names a custom form; "AnyForm" names
  // none and so accepts every form of its modes.
  lw.loadText(R"({"objects": [
      {"name": "GM", "components": [{"type": "GameManager", "Levelinfopanel": "/Box", "Levelinfopaneltext": "/Box/Text"}]},
      {"name": "Box", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "Level", "active": false, "children": [
        {"name": "Classic", "components": [{"type": "ModeContent", "modes": [0, 3]}]},
        {"name": "Mech", "components": [{"type": "ModeContent", "modes": [1]}], "children": [
          {"name": "Sender", "components": [{"type": "UserMessages", "EnableMessageService": true, "EnableMessage": "mech"}]}]},
        {"name": "Fliers", "components": [{"type": "ModeContent", "modes": [2], "customs": [0]}]},
        {"name": "AnyForm", "components": [{"type": "ModeContent", "modes": [1, 2]}]}]}]})");
  // The groups decide as they wake, within this call, so no frame is run before the checks.
  lw.at("/Level").setActive(true);
  std::vector<std::string> kept;
  for (const char* g : {"Classic", "Mech", "Fliers", "AnyForm"})
    if (lw.active(std::string("/Level/") + g)) kept.push_back(g);
  EXPECT_EQ(kept, c.kept);
  EXPECT_EQ(lw.active("/Box"), c.mode == 1) << "the mech group's sender woke only in the mech mode";
}

// With mode 2 and form 2, "Fliers" goes because it wants form 0, while "AnyForm" stays because it
// lists mode 2 alone. The classic row saves form 2, which has no effect outside the custom mode.
// Mode 7 is in no group's list, so nothing is kept.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeGroups,
    ::testing::Values(GroupCase{"classic", 0, 2, {"Classic"}}, GroupCase{"free", 3, 0, {"Classic"}},
                      GroupCase{"mech", 1, 0, {"Mech", "AnyForm"}}, GroupCase{"dragon", 2, 0, {"Fliers", "AnyForm"}},
                      GroupCase{"lion", 2, 2, {"AnyForm"}}, GroupCase{"unknownMode", 7, 0, {}}),
    [](const auto& p) { return std::string(p.param.name); });


// What the player is told as a level starts, in the words of the form the mode plays: the
// teaching levels type it into the box (whose closing releases their first wave), later ones
// prompt it; and never two objectives at once.
struct ObjectiveCase {
  const char* name;
  int mode, custom, level;
  bool inBox;
  std::vector<std::string> words;  // all in the text the player reads
};

void PrintTo(const ObjectiveCase& c, std::ostream* os) { *os << c.name << ", level index " << c.level; }

class Objectives : public ::testing::TestWithParam<ObjectiveCase> {};

TEST_P(Objectives, TheModesFormSaysWhatTheLevelWants) {
  const ObjectiveCase& c = GetParam();
  LevelWorld lw;
  saveChoices(lw, c.mode, c.custom, c.level);
  lw.load("GamePlay");
  lw.frames(1);
  EXPECT_EQ(lw.active("/Canvas_HUD/General/ObjectiveBox"), c.inBox);
  // The teaching levels may prompt too: an alert to a kind of enemy new there.
  EXPECT_TRUE(c.inBox || lw.active("/Canvas_HUD/General/Prompt"));
  // This is a reference to the live text, not a copy, so it grows as the loop below runs frames.
  const std::string& text = c.inBox ? gm().Levelinfopaneltext->text : gm().messagetext->text;
  // Typed out, one character each 0.04 s.
  for (size_t typed = 1; c.inBox && typed != text.size();) {
    // The loop ends when half a second adds no character; at 0.04 s each, about twelve would
    // arrive if typing were still going on. The count starts at 1 because the box is still empty
    // after one frame, and starting at 0 would end the loop before the first character.
    typed = text.size();
    lw.seconds(0.5);
  }
  // The number comes from the level in play, so changing a level's target without its message text
  // fails here.
  const std::string wants = std::to_string(gm().levelStats->pointsToWin) + " points";
  EXPECT_NE(text.find(wants), std::string::npos) << text;
  for (const std::string& w : c.words) EXPECT_NE(text.find(w), std::string::npos) << w << " in: " << text;
  // One sender's characters only: a second objective would interleave its own.
  if (c.inBox) {
    // The search starts at 1 so that the text's own greeting at position 0 is not counted.
    EXPECT_EQ(text.find("Welcome", 1), std::string::npos) << text;
  }
}

// Indices 0 to 3 expect the box, and 7, 30 and 40 the prompt. The words are matched as exact
// substrings, so case matters: "Punch, kick" opens a sentence in the box, while the prompt has
// "punch, kick" in lower case.
INSTANTIATE_TEST_SUITE_P(
    Modes, Objectives,
    ::testing::Values(ObjectiveCase{"classic", 0, 0, 0, true, {"Welcome, pilot", "Punch, kick"}},
                      ObjectiveCase{"mech", 1, 0, 0, true, {"Welcome, mech pilot", "mech's guns"}},
                      ObjectiveCase{"dragon", 2, 0, 2, true, {"burn", "2:20"}},
                      ObjectiveCase{"car", 2, 1, 3, true, {"ring road", "Ram and gun down"}},
                      ObjectiveCase{"lion", 2, 2, 7, false, {"Hunter:", "tooth and claw", "3:10"}},
                      ObjectiveCase{"classicLate", 0, 0, 30, false, {"Pilot:", "punch, kick"}},
                      ObjectiveCase{"mechLate", 1, 0, 40, false, {"Mech pilot:", "mech's guns"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ironshift::test
