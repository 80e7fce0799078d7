// Whole scripts against a live world: verdicts, reports, time, records and extensions.

#include "scenario_fixture.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace engine::scenario::test {
namespace {

// The script walks through the subjects that `expect` accepts. Only `expect` lines add to
// expectationsHeld: there are 17 of them, while the `call`, `set` and `pref` lines don't count.
// Preferences never written read as 0 or an empty string instead of raising an error.
TEST_F(ScenarioTest, AScriptWhoseExpectationsHoldPasses) {
  Outcome out = run(R"(
    # fields, calls, prefs and counts together
    expect Gauge.count == 3
    call Gauge.Add(4)
    expect Gauge.count == 7
    expect Gauge.Total() > 9
    set Gauge.label = "renamed"
    expect Gauge.label == "renamed"
    expect Gauge.partner == Gauge[1]
    expect Gauge.partner != Gauge
    expect Gauge.target == /Root/Child
    expect Gauge.object == /Root
    expect /Gone == none
    expect /Root/Child != none
    pref int totalGolds = 500
    pref float volume = 1
    pref string name = "Zed"
    expect pref int totalGolds == 500
    expect pref float volume == 1.0
    expect pref string name == "Zed"
    expect pref int neverWritten == 0
    expect pref string neverWritten == ""
    expect count tag Enemy == 2
    expect count type Gauge == 2
  )");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
  EXPECT_EQ(out.expectationsHeld, 17);
  // What the script's `pref` line wrote is in the world's own preferences, where game code would
  // read it.
  EXPECT_EQ(world->prefs().getInt("totalGolds", 0), 500);
}

TEST_F(ScenarioTest, AFailedExpectationReportsWhereWhatItSawAndWhatItWanted) {
  Outcome out = run("frames 1\n\nexpect Gauge.count >= 4   # too many\ncall Gauge.Add(1)\n");
  EXPECT_EQ(out.exitCode, kFailed);
  EXPECT_EQ(out.message,
            "t.scenario:3: expectation failed: Gauge.count >= 4\n"
            "  seen: 3\n"
            "  expected: >= 4");
  EXPECT_EQ(gauge().count, 3) << "the script goes no further";
}

// When the right side is not a plain literal, the report gives its worked-out value and then its
// source. Here $c is 3, so the expected value is 4, "from $c + 1", against the 7 that the second
// Gauge holds.
TEST_F(ScenarioTest, ReportsNameWhereAnExpectedValueCameFrom) {
  Outcome out = run("let c = Gauge.count\nexpect Gauge[1].count == $c + 1\n");
  EXPECT_EQ(out.exitCode, kFailed);
  EXPECT_NE(out.message.find("  seen: 7\n  expected: == 4 (from $c + 1)"), std::string::npos) << out.message;

  out = run("expect Gauge.label == Gauge[1].label");
  EXPECT_NE(out.message.find("  seen: \"gauge\"\n  expected: == \"second\" (from Gauge[1].label)"), std::string::npos)
      << out.message;
}

// These lines are all well formed enough to be parsed or are refused by the parser, but either way
// the status is kScriptError, which is distinct from the kFailed of an expectation that didn't
// hold.
TEST_F(ScenarioTest, EachKindOfErrorStopsWithStatusTwoAtItsLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"dance", "unknown command 'dance'"},
      {"expect Nobody.count == 1", "unknown component type or built-in 'Nobody'"},
      {"expect count type Nobody == 1", "unknown component type 'Nobody'"},
      {"set /Root/Missing.active = true", "no object /Root/Missing"},
      {"expect Gauge.speed == 1", "Gauge has no field 'speed'"},
      {"call Gauge.Dance()", "Gauge has no operation Dance"},
      {"call Gauge.Add(\"one\")", "argument 1 of Add must be int"},
      {"set Gauge.count = \"many\"", "expected int"},
      {"pref int lives = 1.5", "pref int lives needs a whole number"},
      {"pref string name = 3", "needs a string in quotes"},
      {"load Nowhere", "scene \"Nowhere\" is not in the build order"},
      {"load 7", "no scene at build index 7"},
      {"call Gauge.Explode()", "Explode on /Root failed: boom"},
      {"expect Gauge.label == 3", "cannot compare a string (\"gauge\") with a number (3)"},
      {"expect Gauge.on < true", "orders numbers and strings only"},
      {"expect Gauge.count == $never", "$never was never set with let"},
      {"let s = Gauge.label\nexpect Gauge.label == $s + 1", "$s is a string (\"gauge\"); only a number takes + or -"},
      {"call Gauge.partner.partner.Add(1)", "Gauge.partner.partner is none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string script = std::string("frames 1\n# before it\n") + c.line;
    Outcome out = run(script);
    const auto extraLines = std::count(c.line, c.line + std::strlen(c.line), '\n');
    EXPECT_EQ(out.exitCode, kScriptError);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the file and line.
    EXPECT_EQ(out.message.rfind(fmt::format("t.scenario:{}: ", 3 + extraLines), 0), 0u) << out.message;
    EXPECT_NE(out.message.find(c.message), std::string::npos) << out.message;
  }
}

TEST_F(ScenarioTest, ABadLineStopsTheScriptBeforeAnythingRuns) {
  Outcome out = run("call Gauge.Add(5)\nframes 10\nexpect Gauge.count === 8\n");
  EXPECT_EQ(out.exitCode, kScriptError);
  EXPECT_EQ(out.message.rfind("t.scenario:3: ", 0), 0u) << out.message;
  EXPECT_EQ(gauge().count, 3);
  EXPECT_EQ(out.frames, 0);
}

// Faulty throws in its frame callback, yet the run goes on: the exception ends up as a line in the
// log, which the script can expect like any other, and the Gauge still gets its 3 ticks.
TEST_F(ScenarioTest, AComponentThatFailsInItsCallbackIsTheGamesErrorNotTheScripts) {
  world->find("/Second")->addComponent<Faulty>();
  Outcome out = run(R"(
    frames 3
    expect log contains "frame callback of Faulty on /Second failed: faulty frame"
    expect Gauge.ticks == 3
  )");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
}

// A run given a frame budget (the fuzzer's) ends at it, whichever command was spending it.
TEST_F(ScenarioTest, AFrameLimitEndsEveryKindOfWaitingAtIt) {
  // Each script asks for far more than 5 frames, by a different command. In the last one the
  // frames add up across commands: 3 from `frames`, 1 for the load, and then the first of the 100
  // reaches the limit.
  const char* scripts[] = {"frames 100000000", "seconds 1e9", "until Gauge.count == -1 within 1e9",
                           "frames 3\nload 0\nframes 100"};
  InterpreterOptions options;
  options.frameLimit = 5;
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    Outcome out = run(script, options);
    EXPECT_EQ(out.exitCode, kScriptError);
    EXPECT_EQ(out.frames, 5);
    EXPECT_NE(out.message.find("the script ran past its limit of 5 frame(s)"), std::string::npos) << out.message;
  }
}

// Both commands end up as frames of 1/60 s: 5, and then 30 for the half second, which makes 35.
TEST_F(ScenarioTest, FramesAndSecondsCountRealTime) {
  Outcome out = run("frames 5\nseconds 0.5\nexpect Gauge.ticks == 35\nexpect Time.frameCount == 35");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
  EXPECT_EQ(out.frames, 35);
}

// `seconds` measures real time, so it still ends when the time scale is 0: its 60 frames tick the
// Gauge while Time.time stands still. At scale 0.5 the next real second adds 0.5 s of game time.
// The sum of many small steps needn't be exact, as floats compare within a tolerance.
TEST_F(ScenarioTest, GameTimeFollowsTheTimeScaleWhileRealTimeRunsOn) {
  Outcome out = run(R"(
    let t = Time.time
    set Time.timeScale = 0
    seconds 1
    expect Time.time == $t
    expect Gauge.ticks == 60
    set Time.timeScale = 0.5
    seconds 1
    expect Time.time == $t + 0.5
  )");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
}

// The condition is tested again after each frame, so the wait ends at the tenth tick and doesn't
// use up the 60 frames its limit allows.
TEST_F(ScenarioTest, UntilRunsFramesUntilItHolds) {
  Outcome out = run("until Gauge.ticks >= 10 within 1\nexpect Gauge.ticks == 10");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
  EXPECT_EQ(out.frames, 10);

  // Already holding: no frame at all.
  out = run("until Gauge.count == 3 within 1");
  EXPECT_EQ(out.exitCode, kPassed);
  EXPECT_EQ(out.frames, 0);
}

// The limit counts from the `until` line and not from the start of the script: 2 frames before it
// and 30 for its 0.5 s make 32. Running out of time is a failed expectation, not a script error,
// and the `frames 100` after it never runs.
TEST_F(ScenarioTest, UntilFailsWithTheLastValueWhenTimeRunsOut) {
  Outcome out = run("frames 2\nuntil Gauge.ticks < 0 within 0.5\nframes 100");
  EXPECT_EQ(out.exitCode, kFailed);
  EXPECT_EQ(out.frames, 32);
  EXPECT_EQ(out.message,
            "t.scenario:2: expectation failed: Gauge.ticks < 0 (not within 0.5 s)\n"
            "  seen: 32\n"
            "  expected: < 0");
}

// The first run uses up its whole second, as nothing removes /Second. The second run goes on with
// the same world, where the object now has a delayed destroy pending. Once it is gone,
// Gauge.partner, which pointed at it, compares equal to none.
TEST_F(ScenarioTest, UntilWaitsForSomethingToGo) {
  Outcome out = run("call /Second:Gauge.Add(0)\nuntil /Second == none within 1\nexpect count type Gauge == 1");
  EXPECT_EQ(out.exitCode, kFailed) << "nothing destroys it yet";
  world->destroy(*world->find("/Second"), 0.21f);
  out = run("until /Second == none within 1\nexpect count type Gauge == 1\nexpect Gauge.partner == none");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
  EXPECT_EQ(out.frames, 13);  // 0.21 s of game time is reached in the 13th frame of 1/60 s
}

// `let` stores the value as it was on that line, not the expression. $c stays 3 while the count
// goes to 5, so the checks are 5 == 3 + 2, 5 > 3 and 5 != 3 - 1; adding $c then gives 8.
// Deactivating /Root/Child takes one off the Enemy count, so `count tag` leaves out inactive
// objects.
TEST_F(ScenarioTest, LetRemembersAValueForLater) {
  Outcome out = run(R"(
    let c = Gauge.count
    let enemies = count tag Enemy
    let gauges = count type Gauge
    let level = Gauge.level
    let partner = Gauge.partner
    call Gauge.Add(2)
    set /Root/Child.active = false
    set Gauge.level = 0.75
    expect Gauge.count == $c + 2
    expect Gauge.count > $c
    expect Gauge.count != $c - 1
    expect count tag Enemy == $enemies - 1
    expect count type Gauge == $gauges
    expect Gauge.level == $level + 0.25
    expect Gauge[1] == $partner
    call Gauge.Add($c)
    expect Gauge.count == 8
  )");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
}

// The script loads one scene by name and one by build index. After each, the log no longer shows
// what was written before the load, though it does show what the new scene's objects wrote as they
// woke.
TEST_F(ScenarioTest, LoadSwitchesScenesAndStartsTheRecordsAgain) {
  int marks = 0;
  // The first function answers whether the record holds a text, here always no, so `lacks "x"`
  // passes. The second is called once per load to start the record again, hence the 2 marks.
  ext.addRecord(
      "beeps", [](World&, std::string_view) { return false; }, [&marks](World&) { ++marks; });
  Outcome out = run(R"(
    call Gauge.LogLine("before the load")
    expect log contains "before the load"
    load Arena
    expect log lacks "before the load"
    expect log contains "the arena woke"
    expect /Root == none
    expect count tag Enemy == 2
    expect Herald.line == "the arena woke"
    load 1
    expect /Lake != none
    expect log lacks "the arena woke"
    expect beeps lacks "x"
  )");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
  EXPECT_EQ(marks, 2);
  EXPECT_EQ(world->scenes().activeName(), "Calm");
  EXPECT_EQ(out.frames, 2) << "a load switches at the end of its first frame";
}

// The two forms fail with different "seen" lines: `contains` says that nothing like the text was
// written, `lacks` says that it was. Both speak of the time since the last load, because a load
// empties the record.
TEST_F(ScenarioTest, RecordExpectationsReportTheText) {
  Outcome out = run("expect log contains \"never written\"");
  EXPECT_EQ(out.exitCode, kFailed);
  EXPECT_EQ(out.message,
            "t.scenario:1: expectation failed: log contains \"never written\"\n"
            "  seen: nothing like it written since the last load\n"
            "  expected: contains \"never written\"");
  out = run("call Gauge.LogLine(\"said once\")\nexpect log lacks \"said once\"");
  EXPECT_EQ(out.exitCode, kFailed);
  EXPECT_NE(out.message.find("  seen: \"said once\" was written since the last load"), std::string::npos);
}

TEST_F(ScenarioTest, UnknownWordsSubjectsAndBuiltInsGoToTheExtensions) {
  std::string poked;
  int line = 0;
  // The handler gets the text after its word, unparsed, and resolves it through ctx.refs.
  // `Gauge[1]` names a component, and asking for an object gives the one it sits on, /Second.
  ext.addCommand("poke", [&](CommandContext& ctx, std::string_view args) {
    Object* o = ctx.refs.object(args);
    if (!o) throw ScriptError("poke: nothing there");
    poked = o->path();
    line = ctx.line;
  });
  // Gauge.partner is the second Gauge, whose count is 7, so the first one goes from 3 to 10.
  ext.addCommand("bump", [](CommandContext& ctx, std::string_view args) {
    Value v = ctx.refs.value(args);
    ctx.world.find("/Root")->getComponent<Gauge>()->count += v.as<int>();
  });
  ext.addRecord("sound", [](World&, std::string_view clip) { return clip == "punch"; });
  float volume = 1;
  // A built-in is a pair of functions, one to read it for `expect` and one to write it for `set`.
  // Both hold `volume` by reference, so the script changes the local variable itself.
  ext.addBuiltIn("Audio.masterVolume", {[&](World&) { return Value(volume); },
                                        [&](World&, const Value& v) { v.toFloat(volume); }});
  Outcome out = run(R"(
    poke Gauge[1]
    bump Gauge.partner.count
    expect Gauge.count == 10
    expect sound contains "punch"
    expect sound lacks "kick"
    set Audio.masterVolume = 0.25
    expect Audio.masterVolume == 0.25
  )");
  EXPECT_EQ(out.exitCode, kPassed) << out.message;
  EXPECT_EQ(poked, "/Second");
  EXPECT_EQ(line, 2);
  EXPECT_FLOAT_EQ(volume, 0.25f);

  // The handler throws only its own words; the interpreter puts the file and line in front and
  // turns the error into kScriptError.
  out = run("frames 1\npoke /Nowhere");
  EXPECT_EQ(out.exitCode, kScriptError);
  EXPECT_EQ(out.message, "t.scenario:2: poke: nothing there");
}

// The number is drawn from the world's generator after the script ends, so `seed` has to reach the
// generator that game code uses. Without the second seeding, the second draw would simply be the
// next number in the sequence.
TEST_F(ScenarioTest, SeedMakesTheGamesRandomnessRepeatable) {
  Outcome out = run("seed 42");
  ASSERT_EQ(out.exitCode, kPassed);
  const int first = world->random().range(0, 1000000);
  run("seed 42");
  EXPECT_EQ(world->random().range(0, 1000000), first);
}

}  // namespace
}  // namespace engine::scenario::test
