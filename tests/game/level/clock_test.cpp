// The level clock, the slider clock and the level triggers (power markers, unlock messages,
// voice-overs, time-scale buttons).

#include <cmath>
#include <ostream>
#include <gtest/gtest.h>

#include "audio/audio_system.h"
#include "level/game_manager.h"
#include "level/level_triggers.h"
#include "level/timer.h"
#include "level/timer_ui.h"
#include "level/ui_manager.h"
#include "level_world.h"
#include "progress/progress_keys.h"
#include "ui/slider.h"

namespace ironshift::test {
namespace {

// Dereferences the instance unchecked, so call it after a level with the clock has been loaded.
TimerUI& clock() { return *TimerUI::instance; }

struct ClockCase {
  int seconds;
  const char* text;
};

// GoogleTest finds PrintTo by argument lookup and uses it to describe the case in a failure.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.seconds << " s as \"" << c.text << "\""; }

class ClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, MinutesAndSecondsWithLeadingZeros) { EXPECT_EQ(clockText(GetParam().seconds), GetParam().text); }

// The values sit on both sides of a minute, 59 and 60. 3599 is 59 * 60 + 59, and 6000 / 60 gives
// 100, which shows that the minutes grow to three digits and do not roll over into hours.
INSTANTIATE_TEST_SUITE_P(Times, ClockText,
                         ::testing::Values(ClockCase{65, "01 : 05"}, ClockCase{9, "00 : 09"}, ClockCase{600, "10 : 00"},
                                           ClockCase{59, "00 : 59"}, ClockCase{60, "01 : 00"},
                                           ClockCase{3599, "59 : 59"}, ClockCase{6000, "100 : 00"}),
                         [](const auto& p) { return std::to_string(p.param.seconds) + "_s"; });

// The game scene at level index 5, run for one frame so that the clock is there and ticking.
struct ClockInLevel : ::testing::Test {
  LevelWorld lw;
  void SetUp() override {
    // Set before the load, since the scene picks its level from this preference.
    lw.prefs().setInt(keys::kCurrentLevel, 5);
    lw.load("GamePlay");
    lw.frames(1);
  }
  bool panel() { return lw.active("/Canvas_HUD/General/TimeLeftPanel"); }
  std::string shownTime() { return clock().timertxt->text; }
};

// 65.4 s is cut to 65 whole seconds, one minute and five, and the frame then takes kFrame off.
// That is still above the 30 s of the warning, so the panel stays hidden.
TEST_F(ClockInLevel, TheClockShowsTheTimeBeforeEachFramesStep) {
  clock().myTime = 65.4f;
  lw.frames(1);
  EXPECT_EQ(shownTime(), "01 : 05");
  EXPECT_NEAR(clock().myTime, 65.4f - kFrame, 1e-4);
  EXPECT_FALSE(panel());
}

struct WarningCase {
  float afterStep;  // seconds left once the frame has counted
  bool shown;
  // "-" is the placeholder the test writes beforehand, so expecting it means the clock left the
  // text alone.
  const char* seconds;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.afterStep << " s left: " << (c.shown ? "shown" : "hidden"); }

// Adds the parameter through WithParamInterface because ClockInLevel is already a Test;
// TestWithParam would bring in a second Test base.
class WarningPanel : public ClockInLevel, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningPanel, ShowsForTheLastThirtySeconds) {
  const WarningCase& c = GetParam();
  clock().timelefttxt->text = "-";
  // Adds what the coming frame will take off, scaled as the clock scales it, so that the time
  // lands on afterStep.
  clock().myTime = c.afterStep + lw.world().time().timeScale * kFrame;
  lw.frames(1);
  EXPECT_NEAR(clock().myTime, c.afterStep, 1e-4);
  EXPECT_EQ(panel(), c.shown);
  // Fractions are cut, not rounded: 29.99 shows "29" and 0.5 shows "0".
  EXPECT_EQ(clock().timelefttxt->text, c.seconds);
}

// Test names cannot hold a decimal point, so 30.01 becomes 3001_hundredths_left; lround absorbs
// the float error of the product.
INSTANTIATE_TEST_SUITE_P(Edges, WarningPanel,
                         ::testing::Values(WarningCase{30.01f, false, "-"}, WarningCase{29.99f, true, "29"},
                                           WarningCase{0.5f, true, "0"}),
                         [](const auto& p) { return std::to_string(std::lround(p.param.afterStep * 100)) + "_hundredths_left"; });

// With 0.01 s left a single frame uses up the time. The test then undoes parts of the result by
// hand, to tell what later frames repeat from what happens once.
TEST_F(ClockInLevel, AtZeroTheClockFreezesTheGameAndShowsTheLoseDialogOnce) {
  clock().myTime = 0.01f;
  lw.frames(1);
  EXPECT_EQ(shownTime(), "00 : 00");
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  EXPECT_FLOAT_EQ(lw.world().system<engine::AudioSystem>()->masterVolume(), 0.0f);
  EXPECT_TRUE(lw.active("/Canvas_Dialogs/LoseDialog"));
  // The counter goes from 0 to 1 when the time-over step has run.
  EXPECT_EQ(clock().addd, 1);
  // Running out of time on this clock sends no loss event, unlike the slider clock further down.
  EXPECT_FALSE(lw.sent("Level 5 Lost"));
  // Later frames keep the text and the freeze; the time-over step does not run again.
  lw.at("/Canvas_Dialogs/LoseDialog").setActive(false);
  // With the dialog hidden and the speed back to normal, the next frames must stop the game again
  // but leave the dialog hidden.
  lw.world().time().timeScale = 1;
  lw.frames(3);
  EXPECT_EQ(shownTime(), "00 : 00");
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  EXPECT_FALSE(lw.active("/Canvas_Dialogs/LoseDialog"));
}

// 0.01 s would run out in one frame, so three frames with the time unchanged prove that the win
// stopped the clock.
TEST_F(ClockInLevel, TheClockStopsWithTheWinAndCannotLoseIt) {
  clock().myTime = 0.01f;
  UIManager::instance->GameOverUI(true);
  lw.frames(3);
  EXPECT_FLOAT_EQ(clock().myTime, 0.01f);
  EXPECT_EQ(clock().addd, 0);
  EXPECT_TRUE(lw.active("/Canvas_Dialogs/WinDialog"));
  EXPECT_FALSE(lw.active("/Canvas_Dialogs/LoseDialog"));
  EXPECT_EQ(lw.world().time().timeScale, 1.0f);
}

TEST_F(ClockInLevel, TheClockStandsStillWhilePaused) {
  clock().myTime = 100;
  UIManager::instance->Pause();
  lw.seconds(5);
  // Compared for equality and not within a tolerance, as not even one frame's step may be taken.
  EXPECT_FLOAT_EQ(clock().myTime, 100);
}

TEST(SliderClock, CountsDownOnceStartedAndLosesThroughTheLoseDialog) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kCurrentLevel, 5);
  lw.load("GamePlay");
  engine::Object& o = lw.world().createObject("SliderClock");
  // Inactive while it is put together, so that the timer has its slider and panel before it is
  // switched on.
  o.setActive(false);
  auto& slider = o.addComponent<engine::Slider>();
  auto& timer = o.addComponent<Timer>();
  timer.timeSlider = &slider;
  timer.timerleftpanel = &lw.at("/Canvas_HUD/General/TimeLeftPanel");
  o.setActive(true);
  lw.frames(2);
  EXPECT_TRUE(timer.stop);
  // Until StartTimer() is called the timer is stopped and holds 1000.
  EXPECT_FLOAT_EQ(timer.timeLeft, 1000);
  timer.StartTimer(31);
  EXPECT_FLOAT_EQ(slider.maxValue, 31);
  lw.seconds(0.5);
  // 31 - 0.5 leaves 30.5 s, just above the 30 s of the warning, so nothing is logged yet.
  EXPECT_NEAR(slider.value(), 30.5f, 0.02f);
  EXPECT_FALSE(engine::log::recordContains("timeleft"));
  lw.seconds(1);
  // After 1.5 s in total 29.5 s are left, which is below 30: the warning is logged and the panel
  // appears.
  EXPECT_TRUE(engine::log::recordContains("timeleft"));
  EXPECT_TRUE(lw.active("/Canvas_HUD/General/TimeLeftPanel"));
  EXPECT_FLOAT_EQ(timer.minutes, 0);
  // 31.5 s have now passed, more than the 31 s given, so the timer has stopped at zero.
  lw.seconds(30);
  EXPECT_TRUE(timer.stop);
  EXPECT_FLOAT_EQ(timer.minutes, 0);
  EXPECT_FLOAT_EQ(timer.seconds, 0);
  EXPECT_TRUE(lw.active("/Canvas_Dialogs/LoseDialog"));
  EXPECT_TRUE(lw.sent("Level 5 Lost"));
}

// The markers follow "CurrentLevel" whatever the mode; the overlay of every reached power is
// hidden by RobotPower and every overlay once the level has started.
struct MarkerCase {
  // Counted from zero, one less than the level number the unlock messages name: index 3 writes
  // "car", and the car's message says level 4.
  int level;
  const char* written;  // the one marker this level writes, or ""
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << "level index " << c.level << " writes \"" << c.written << "\""; }

class PowerMarkers : public ::testing::TestWithParam<MarkerCase> {};

// A fresh world for each mode keeps markers written in one mode from passing the check in the
// next.
TEST_P(PowerMarkers, TheLevelIndexWritesItsMarker) {
  const MarkerCase& c = GetParam();
  for (int mode : {kClassic, kMechRobot, kFreeMode}) {
    LevelWorld lw;
    lw.prefs().setInt(keys::kMode, mode);
    lw.prefs().setInt(keys::kCurrentLevel, c.level);
    lw.load("GamePlay");
    lw.frames(1);
    // Six keys are read whatever the level, so writing a second marker fails too. At index 3 "car"
    // must be 1 and the others 0.
    for (auto key : {keys::kCar, keys::kFireBallPunch, keys::kStomp, keys::kJet, keys::kLaser, keys::kKick})
      EXPECT_EQ(lw.prefs().getInt(key, 0), key == c.written ? 1 : 0) << key << " mode " << mode;
    for (const auto& overlay : LevelTriggers::Instance->powers) EXPECT_FALSE(overlay->activeSelf());
  }
}

// Indexes 0, 4 and 10 write no marker, which covers the levels before, between and after those
// that bring a power.
INSTANTIATE_TEST_SUITE_P(Levels, PowerMarkers,
                         ::testing::Values(MarkerCase{0, ""}, MarkerCase{3, "car"}, MarkerCase{4, ""},
                                           MarkerCase{5, "p"}, MarkerCase{6, "p1"}, MarkerCase{7, "jet"},
                                           MarkerCase{8, "p2"}, MarkerCase{9, "p3"}, MarkerCase{10, ""}),
                         [](const auto& p) { return "index" + std::to_string(p.param.level); });

// The car and punch markers are set up as if earlier levels had written them; the stomp marker
// comes from loading index 6. Those three overlays must be hidden and the laser, kick and dragon
// ones shown.
TEST(PowerOverlays, RobotPowerShowsOnlyThePowersNotYetReached) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kCurrentLevel, 6);
  lw.prefs().setInt(keys::kCar, 1);
  lw.prefs().setInt(keys::kFireBallPunch, 1);
  lw.load("GamePlay");
  lw.frames(1);
  auto& t = *LevelTriggers::Instance;
  t.RobotPower();
  // 0 punch, 1 stomp, 2 laser, 3 kick, 4 dragon, 5 car
  const bool shown[] = {false, false, true, true, true, false};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(t.powers[i]->activeSelf(), shown[i]) << i;
  EXPECT_EQ(lw.prefs().getInt(keys::kStomp, 0), 1);
}

struct UnlockMessageCase {
  // Button numbers start at 1 and follow another order than LevelTriggers::powers: 5 is the car
  // and 6 the dragon, while in powers the dragon is 4 and the car 5.
  int num;
  const char* text;
};

void PrintTo(const UnlockMessageCase& c, std::ostream* os) { *os << c.num << ": \"" << c.text << "\""; }

class UnlockMessages : public ::testing::TestWithParam<UnlockMessageCase> {};

TEST_P(UnlockMessages, EachLockedPowerTellsItsLevel) {
  LevelWorld lw;
  lw.load("GamePlay");
  lw.frames(1);
  auto& t = *LevelTriggers::Instance;
  // A known text beforehand shows whether UnlockBtn() wrote one. The info box opens in either
  // case.
  t.unlockinfobtntext->text = "previous";
  t.UnlockBtn(GetParam().num);
  EXPECT_TRUE(t.unlockinfobtn->activeSelf());
  EXPECT_EQ(t.unlockinfobtntext->text, GetParam().text);
}

// 0 and 7 lie just outside the known numbers and must leave the text as it was.
INSTANTIATE_TEST_SUITE_P(
    Numbers, UnlockMessages,
    ::testing::Values(UnlockMessageCase{1, "Fire Ball Punch Power will be Unlocked at level 6"},
                      UnlockMessageCase{2, "Stomp Power will be Unlocked at level 7"},
                      UnlockMessageCase{3, "Laser Power will be Unlocked at level 9"},
                      UnlockMessageCase{4, "Kick Power will be Unlocked at level 10"},
                      UnlockMessageCase{5, "Car Transformation will be Unlocked at level 4"},
                      UnlockMessageCase{6, "Dragon Transformation will be Unlocked at level 8"},
                      UnlockMessageCase{7, "previous"}, UnlockMessageCase{0, "previous"}),
                         [](const auto& p) { return "power" + std::to_string(p.param.num); });

TEST(LevelTriggersButtons, VoiceOverComesSixTenthsOfASecondLaterAndTimeButtonsSetTheScale) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kCurrentLevel, 5);  // no objective box typing its clicks
  lw.load("GamePlay");
  lw.frames(1);
  auto& t = *LevelTriggers::Instance;
  auto* audio = lw.world().system<engine::AudioSystem>();
  // Marks the record here so that sounds from loading the level do not count in played().
  audio->markRecord();
  t.playsound();
  // The checks at 0.55 s and 0.65 s enclose the delay of 0.6 s.
  lw.seconds(0.55);
  EXPECT_TRUE(audio->played().empty());
  lw.seconds(0.1);
  ASSERT_EQ(audio->played().size(), 1u);
  // rfind with position 0 matches at the start alone, so this tests the folder and leaves the
  // choice of voice file open.
  EXPECT_EQ(audio->played().front().path.rfind("sounds/voice/", 0), 0u);
  t.Stoptime();
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  // CancelVideo() brings the speed back to 1 after Stoptime(); LevelFailed() below stops the game
  // and also mutes the sound.
  t.CancelVideo();
  EXPECT_EQ(lw.world().time().timeScale, 1.0f);
  t.LevelFailed();
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);
}

TEST(HideTimer, HidesItsObjectTwoSecondsAfterTheStart) {
  LevelWorld lw;
  lw.loadText(R"({"objects": [{"name": "Tip", "components": [{"type": "hidetimer"}]}]})");
  // Checked at 1.95 s and 2.05 s, on both sides of the two seconds.
  lw.seconds(1.95);
  EXPECT_TRUE(lw.at("/Tip").activeSelf());
  lw.seconds(0.1);
  EXPECT_FALSE(lw.at("/Tip").activeSelf());
}

// Runs with showdescription on and off. The objects are switched both times, but the name is
// written only when it is on; otherwise the text keeps its "-".
TEST(HideAndSeek, EnablingTheLevelSwitchesObjectsAndWritesTheTexts) {
  for (bool describe : {true, false}) {
    LevelWorld lw;
    lw.loadText(std::string(R"({"objects": [
        {"name": "Gone"}, {"name": "Back", "active": false},
        {"name": "Name", "components": [{"type": "Text", "text": "-"}]},
        {"name": "Level", "active": false, "components": [{"type": "CurrentLevelHideandSeek",
          "hide": ["/Gone"], "show": ["/Back"], "enemyname": "/Name", "name": "Tank", "showdescription": )") +
                (describe ? "true" : "false") + "}]}]}");
    // The object is loaded inactive, so its work is done here, on being enabled, and not during
    // the load.
    lw.at("/Level").setActive(true);
    EXPECT_FALSE(lw.at("/Gone").activeSelf());
    EXPECT_TRUE(lw.at("/Back").activeSelf());
    EXPECT_EQ(lw.at("/Name").getComponent<engine::Text>()->text, describe ? "Tank" : "-");
  }
}

}  // namespace
}  // namespace ironshift::test
