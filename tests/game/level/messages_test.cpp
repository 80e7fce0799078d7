// The objective box, the prompt, the message senders, the small panels and the checkpoints.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "audio/audio_system.h"
#include "level/checkpoints.h"
#include "presentation/counnter_effect.h"
#include "level/game_manager.h"
#include "level/messages.h"
#include "level_world.h"
#include "physics/shape_colliders.h"
#include "progress/progress_keys.h"
#include "ui/text.h"

namespace ironshift::test {
namespace {


// Each test gets its own loaded game scene, one frame into the level. Tests that need a smaller
// scene replace it with loadText().
struct Messages : ::testing::Test {
  LevelWorld lw;
  void SetUp() override {
    lw.prefs().setInt(keys::kCurrentLevel, 5);  // no objective of its own
    lw.load("GamePlay");
    lw.frames(1);
  }
  // Returns a reference to the live text. A test that wants to compare before and after has to
  // copy the string or its size first.
  const std::string& boxText() { return gm().Levelinfopaneltext->text; }
  bool promptShown() { return lw.active("/Canvas_HUD/General/Prompt"); }
  // Runs frames until the game time reaches `t` seconds after `start`.
  void untilGameTime(double start, double t) {
    while (lw.world().time().time < start + t - 1e-6) lw.frames(1);
  }
};

// Fifty characters at 0.04 s each make 2.0 s, counted in game time from the moment the box opens.
TEST_F(Messages, TheLastOfFiftyCharactersShowsTwoSecondsAfterTheBoxOpens) {
  const std::string text(50, 'x');
  const double opened = lw.world().time().time;
  gm().ActivateObjectiveBox(text);
  EXPECT_TRUE(lw.active("/Canvas_HUD/General/ObjectiveBox"));
  // Opening empties the box at once; the first character comes only after the first 0.04 s.
  EXPECT_EQ(boxText(), "");
  untilGameTime(opened, 0.04);
  EXPECT_EQ(boxText(), "x");
  // The 49th character is due at 1.96 s and the 50th at 2.0 s. With frames of 1/60 s the wait ends
  // before 1.99 s, so exactly one character is still missing.
  untilGameTime(opened, 1.97);
  EXPECT_EQ(boxText().size(), 49u);
  untilGameTime(opened, 2.0);
  EXPECT_EQ(boxText(), text);
  // One click per character on the text's own source.
  size_t clicks = 0;
  // Only the "click" clip is counted, so other sounds played in the scene do not change the
  // result.
  for (const auto& p : lw.world().system<engine::AudioSystem>()->played()) clicks += p.clip == "click";
  EXPECT_EQ(clicks, 50u);
}

// The "ü" takes two bytes in UTF-8, so the word has six characters in seven bytes. Typing has to
// advance by characters, or the box would briefly hold half of one.
TEST_F(Messages, TypingStopsWhilePausedAndKeepsWholeCharacters) {
  gm().ActivateObjectiveBox("Zürich");
  lw.seconds(0.1);
  // A copy on purpose: a reference would change together with the box and make the comparison
  // below pass whatever happened.
  const std::string typed = boxText();
  lw.world().time().timeScale = 0;
  // seconds() counts real time and so moves on while the time scale is 0. untilGameTime() would
  // loop forever here, because game time stands still.
  lw.seconds(1);
  EXPECT_EQ(boxText(), typed);
  lw.world().time().timeScale = 1;
  lw.seconds(1);
  EXPECT_EQ(boxText(), "Zürich");
}

TEST_F(Messages, ClosingTheBoxEarlyKeepsTypingHiddenAndTheWaveFollowsTheClose) {
  // A hundred characters need 4 s, so closing the box after 1 s leaves most of the text still to
  // be typed.
  gm().ActivateObjectiveBox(std::string(100, 'a'));
  lw.seconds(1);
  gm().HideInfoPanel();
  EXPECT_FALSE(lw.active("/Canvas_HUD/General/ObjectiveBox"));
  EXPECT_TRUE(gm().isInvoking("SpawnEnemy"));
  // The size is taken after the close, so the growth checked a second later happened while the box
  // was hidden.
  const size_t typed = boxText().size();
  lw.seconds(1);
  EXPECT_GT(boxText().size(), typed);
}

TEST_F(Messages, ASecondMessageEmptiesTheBoxOnceAndBothTypeInterleaved) {
  gm().ActivateObjectiveBox("aaaa");
  // After 0.05 s the first message has typed one "a". The second call wipes it but does not stop
  // the first message, which still adds its other three: 3 + 4 = 7 characters.
  lw.seconds(0.05);
  gm().ActivateObjectiveBox("bbbb");
  lw.seconds(0.5);
  EXPECT_EQ(boxText().size(), 7u);  // the first one's rest and all of the second
  EXPECT_EQ(std::count(boxText().begin(), boxText().end(), 'b'), 4);
}

// The first prompt's hide is due at 2.5 s, and the second prompt at 1.0 s replaces the text
// without moving that hide. If it restarted the wait, the prompt would stay until 3.5 s and the
// check at 2.55 s would fail.
TEST_F(Messages, APromptShowsForTwoAndAHalfSecondsAndTheFirstHideWins) {
  const double t0 = lw.world().time().time;
  gm().Promptmessage("first");
  EXPECT_TRUE(promptShown());
  EXPECT_EQ(gm().messagetext->text, "first");
  untilGameTime(t0, 1.0);
  gm().Promptmessage("second");
  EXPECT_EQ(gm().messagetext->text, "second");
  untilGameTime(t0, 2.45);
  EXPECT_TRUE(promptShown());
  untilGameTime(t0, 2.55);
  EXPECT_FALSE(promptShown());
}

// The type is the component's registered name, so the test can create each sender without knowing
// its class.
struct SenderCase {
  const char* type;
  bool toObjectiveBox;
};

void PrintTo(const SenderCase& c, std::ostream* os) { *os << c.type << (c.toObjectiveBox ? " to the objective box" : " to the prompt"); }

// Messages already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class MessageSenders : public Messages, public ::testing::WithParamInterface<SenderCase> {};

TEST_P(MessageSenders, EnableAndDisableSendTheirTexts) {
  const SenderCase& c = GetParam();
  engine::Object& o = lw.world().createObject("Sender");
  // The object is off while its fields are set. The message goes out when the sender is enabled,
  // so an active object would wake before it had its text.
  o.setActive(false);
  auto& comp = o.addComponent(*lw.world().types().find(c.type));
  const auto* type = lw.world().types().find(c.type);
  std::string err;
  type->field("EnableMessageService")->set(comp, engine::Value(true), err);
  type->field("DisableMessageService")->set(comp, engine::Value(true), err);
  type->field("EnableMessage")->set(comp, engine::Value(std::string("on")), err);
  type->field("DisableMessage")->set(comp, engine::Value(std::string("off")), err);
  o.setActive(true);
  // The box types "on" in 0.08 s and "off" in 0.12 s, so 0.2 s is enough for either. The prompt
  // shows its text in one go.
  lw.seconds(0.2);
  if (c.toObjectiveBox) {
    EXPECT_EQ(boxText(), "on");
  } else {
    EXPECT_EQ(gm().messagetext->text, "on");
    EXPECT_TRUE(promptShown());
  }
  o.setActive(false);
  lw.seconds(0.2);
  if (c.toObjectiveBox) {
    // The second message empties the box before it types, so "off" stands alone instead of
    // following "on".
    EXPECT_EQ(boxText(), "off");
  } else {
    EXPECT_EQ(gm().messagetext->text, "off");
  }
}

INSTANTIATE_TEST_SUITE_P(Types, MessageSenders,
                         ::testing::Values(SenderCase{"UserMessages", true}, SenderCase{"PromptMessage", false},
                                           SenderCase{"AlertMessages", false}),
                         [](const auto& p) { return std::string(p.param.type); });

// The sender has both texts but leaves the two service switches out. Loading enables it and the
// next line disables it, so one check covers both messages: a prompt sent at either moment would
// still be showing.
TEST_F(Messages, ASenderWithItsServicesOffSendsNothing) {
  lw.loadText(R"({"objects": [
      {"name": "GM", "components": [{"type": "GameManager", "messagetext": "/Prompt/Text", "messageprompt": "/Prompt"}]},
      {"name": "Prompt", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "Sender", "components": [{"type": "PromptMessage", "EnableMessage": "on", "DisableMessage": "off"}]}]})");
  lw.at("/Sender").setActive(false);
  EXPECT_FALSE(lw.at("/Prompt").activeSelf());
}

TEST_F(Messages, PauseButtonSilencesAndFreezesWithoutADialog) {
  engine::Object& o = lw.world().createObject("Freeze");
  auto& p = o.addComponent<pause>();
  // Time and sound stop as they do with UIManager's Pause, but the pause dialog stays closed.
  p.PauseButton();
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  EXPECT_FLOAT_EQ(lw.world().system<engine::AudioSystem>()->masterVolume(), 0.0f);
  EXPECT_FALSE(lw.active("/Canvas_Dialogs/PauseDialog"));
}

// The two waits put the 1.5 s between 1.45 s and 1.55 s. The second round shows that the wait
// begins anew whenever the panel is switched on, not just the first time.
TEST(InfoPanel, HidesItselfAfterItsTimeEachTimeItIsShown) {
  LevelWorld lw;
  lw.loadText(R"({"objects": [{"name": "Panel", "components": [{"type": "hideinfopanel", "hidetime": 1.5}]}]})");
  for (int round = 0; round < 2; ++round) {
    lw.seconds(1.45);
    EXPECT_TRUE(lw.at("/Panel").activeSelf()) << round;
    lw.seconds(0.1);
    EXPECT_FALSE(lw.at("/Panel").activeSelf()) << round;
    lw.at("/Panel").setActive(true);
  }
}

// Three checkpoints in a chain with an arrow.
struct Checkpoints : ::testing::Test {
  LevelWorld lw;
  // Points into the loaded scene and stays usable because no test of this fixture loads another
  // one.
  CheckpointController* controller = nullptr;
  void SetUp() override {
    // The checkpoints lie in different directions from the arrow at the origin, so its forward
    // vector alone tells which one it points at.
    lw.loadText(R"({"objects": [
        {"name": "Route", "components": [{"type": "CheckpointController", "Arrow": "/Arrow",
          "CheckpointsList": ["/C0", "/C1", "/C2"]}]},
        {"name": "Arrow", "components": [{"type": "LookAtTargetController"}]},
        {"name": "C0", "position": [10, 0, 0], "components": [{"type": "Checkpoint"}, {"type": "SphereCollider", "isTrigger": true}]},
        {"name": "C1", "position": [0, 0, 10], "components": [{"type": "Checkpoint"}, {"type": "SphereCollider", "isTrigger": true}]},
        {"name": "C2", "position": [-10, 0, 0], "components": [{"type": "Checkpoint"}, {"type": "SphereCollider", "isTrigger": true}]},
        {"name": "Player", "tag": "Player", "components": [{"type": "SphereCollider"}]}]})");
    lw.frames(1);
    controller = lw.at("/Route").getComponent<CheckpointController>();
  }
  Checkpoint& checkpoint(int i) { return *lw.at("/C" + std::to_string(i)).getComponent<Checkpoint>(); }
  // Calls the trigger handler directly with the player's collider, so no physics step is needed
  // and the player's position does not matter.
  void touch(int i) { checkpoint(i).onTriggerEnter(*lw.at("/Player").getComponent<engine::SphereCollider>()); }
  std::vector<bool> shown() {
    return {lw.at("/C0").activeSelf(), lw.at("/C1").activeSelf(), lw.at("/C2").activeSelf()};
  }
};

TEST_F(Checkpoints, OnlyTheCurrentOneIsShownAndCarriesTheCallback) {
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(controller->CurrentCheckpoint.get(), &checkpoint(0));
  EXPECT_EQ(lw.at("/Arrow").getComponent<LookAtTargetController>()->Target.get(), &lw.at("/C0"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(checkpoint(i).CheckpointActivated.has(controller), i == 0);
  // The touch moves the id from 0 to 1, hides C0, shows C1 and hands the callback over from the
  // first checkpoint to the second.
  touch(0);
  EXPECT_TRUE(engine::log::recordContains("Activate"));
  EXPECT_EQ(controller->CheckpointId, 1);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(checkpoint(i).CheckpointActivated.has(controller), i == 1);
  // A touch of a checkpoint that is not current moves nothing.
  touch(0);
  EXPECT_EQ(controller->CheckpointId, 1);
}

// C0 lies at (10, 0, 0), which gives a forward vector along x, and C1 at (0, 0, 10), which gives
// one along z. Without smoothing, one frame completes the turn.
TEST_F(Checkpoints, TheArrowTurnsTowardsTheCurrentOne) {
  lw.frames(1);
  const glm::vec3 f = lw.at("/Arrow").transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-4f);
  touch(0);
  lw.frames(1);
  EXPECT_NEAR(lw.at("/Arrow").transform().forward().z, 1.0f, 1e-4f);
}

// The last touch has no next checkpoint to move on to, so no checkpoint may keep the callback and
// the arrow has nothing left to point at.
TEST_F(Checkpoints, TouchingTheLastHidesItAndTheArrow) {
  touch(0);
  touch(1);
  touch(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(lw.at("/Arrow").activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(checkpoint(i).CheckpointActivated.has(controller));
}

TEST(LookAt, SmoothTurnsPartWayEachFrame) {
  LevelWorld lw;
  lw.loadText(R"({"objects": [{"name": "Arrow", "components": [{"type": "LookAtTargetController",
      "Target": "/T", "smooth": true, "damping": 6}]}, {"name": "T", "position": [10, 0, 0]}]})");
  lw.frames(1);
  // The target lies along x, so forward.x measures the turn. After one frame it must have begun
  // without being finished, and the wide range leaves the exact step open.
  const float x1 = lw.at("/Arrow").transform().forward().x;
  EXPECT_GT(x1, 0.01f);
  EXPECT_LT(x1, 0.9f);
  lw.seconds(2);
  EXPECT_NEAR(lw.at("/Arrow").transform().forward().x, 1.0f, 1e-3f);
}

// The component takes whatever number stands in the text when it is enabled as its goal, so the
// text is written while the object is off.
TEST(CountingNumber, CountsToTheWrittenNumberInRealTimeEvenWhilePaused) {
  LevelWorld lw;
  lw.loadText(R"({"objects": [{"name": "Number", "active": false, "components": [{"type": "Text", "text": "0"},
      {"type": "CounnterEffect", "duration": 0.5}]}]})");
  auto* text = lw.at("/Number").getComponent<engine::Text>();
  auto* counter = lw.at("/Number").getComponent<CounnterEffect>();
  text->text = "120";
  lw.world().time().timeScale = 0;
  lw.at("/Number").setActive(true);
  EXPECT_EQ(text->text, "0");
  lw.seconds(0.25);
  // Half of the 0.5 s has passed, so the number should be near 60 of 120. The range from 40 to 80
  // allows for a frame more or less.
  const int mid = std::stoi(text->text);
  EXPECT_GT(mid, 40);
  EXPECT_LT(mid, 80);
  lw.seconds(0.3);
  EXPECT_EQ(text->text, "120");
  EXPECT_EQ(counter->score, 120);
  // A second showing counts from the last number shown.
  lw.at("/Number").setActive(false);
  // The new goal is 100, but counting starts from the 120 shown last, so this showing counts
  // downwards.
  text->text = "100";
  lw.at("/Number").setActive(true);
  EXPECT_EQ(text->text, "120");
  lw.seconds(0.6);
  EXPECT_EQ(text->text, "100");
}

// An empty text, trailing letters, a decimal point and bare blanks are all refused: the text stays
// as written and the score stays 0.
TEST(CountingNumber, TextThatIsNoWholeNumberStartsNoCount) {
  for (const char* bad : {"", "12a", "3.5", "  "}) {
    LevelWorld lw;
    lw.loadText(std::string(R"({"objects": [{"name": "Number", "components": [{"type": "Text", "text": ")") + bad +
                R"("}, {"type": "CounnterEffect"}]}]})");
    lw.seconds(0.6);
    EXPECT_EQ(lw.at("/Number").getComponent<engine::Text>()->text, bad);
    EXPECT_EQ(lw.at("/Number").getComponent<CounnterEffect>()->score, 0);
  }
  int n = 0;
  // Blanks around the digits and a leading minus are accepted, so blanks are refused only when no
  // number comes with them.
  EXPECT_TRUE(parseWholeNumber(" -42 ", n));
  EXPECT_EQ(n, -42);
}

}  // namespace
}  // namespace ironshift::test
