// How lines become commands, and the one clear error each bad line gets.

#include <gtest/gtest.h>

#include "scenario/extensions.h"
#include "scenario/parser.h"

namespace engine::scenario {
namespace {

// The fixed file name is what the error tests below look for in front of each message. By default
// there are no extensions, so only the language's own words are known.
Script parse(const std::string& text, const Extensions& ext = {}) { return parseScript(text, "p.scenario", ext); }

// Takes the one command of a script as type T. An empty script throws at `at(0)` and a command of
// another kind throws in std::get, so a wrong parse fails its test. The result is a copy, which
// lets callers pass a temporary Script and bind the result to a reference.
template <typename T> T only(const Script& s) {
  EXPECT_EQ(s.commands.size(), 1u);
  return std::get<T>(s.commands.at(0).body);
}

TEST(ParserTest, CommentsBlankLinesAndLineNumbers) {
  Script s = parse("# a scenario\n\nframes 2   # two\r\n  seconds 0.5\n#\nseed 7\n");
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].where.line, 3);
  EXPECT_EQ(std::get<FramesCommand>(s.commands[0].body).count, 2);
  EXPECT_EQ(s.commands[1].where.line, 4);
  EXPECT_DOUBLE_EQ(std::get<SecondsCommand>(s.commands[1].body).seconds, 0.5);
  EXPECT_EQ(s.commands[2].where.line, 6);
  EXPECT_EQ(s.commands[2].where.file, "p.scenario");
  EXPECT_EQ(std::get<SeedCommand>(s.commands[2].body).seed, 7u);
}

TEST(ParserTest, StringsKeepHashesAndTakeTheirTwoEscapes) {
  // The raw string keeps the backslashes as a script file would hold them. The first # is inside
  // the quotes and belongs to the text; the second comes after the closing quote and starts a
  // comment.
  const auto& r = only<ExpectRecordCommand>(parse(R"(expect log contains "say \"hi\" # \\ ok" # note)"));
  EXPECT_EQ(r.text, R"(say "hi" # \ ok)");
  EXPECT_TRUE(r.contains);
  EXPECT_EQ(r.subject, "log");
  EXPECT_FALSE(only<ExpectRecordCommand>(parse(R"(expect log lacks "x")")).contains);
}

TEST(ParserTest, ReferencesSplitIntoHeadAndSteps) {
  // Object names may contain spaces and brackets, so a path segment doesn't end at a space: `/`
  // starts the next one and `:` ends the path and names a component. "Canvas (1)" thus stays
  // whole, while the [2] after `lines` is an index on that step.
  const auto& e = only<ExpectCommand>(parse("expect /HUD/Player Sensor/Canvas (1):Text.lines[2].x != 4"));
  const Ref& r = e.subject.ref;
  EXPECT_EQ(r.head, Ref::Head::Path);
  EXPECT_EQ(r.segments, (std::vector<std::string>{"HUD", "Player Sensor", "Canvas (1)"}));
  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.steps[0].kind, Step::Kind::Component);
  EXPECT_EQ(r.steps[0].name, "Text");
  EXPECT_EQ(r.steps[1].name, "lines");
  EXPECT_EQ(r.steps[1].index, 2);
  EXPECT_EQ(r.steps[2].name, "x");
  EXPECT_EQ(e.op, CompareOp::Ne);
  EXPECT_EQ(e.value.literal.as<int>(), 4);

  // Arguments are split at commas outside quotes, so "a,b" remains a single one and there are six
  // in all. The [1] belongs to the head, picking the second component of that type, while the
  // arguments belong to the step that names the operation.
  const auto& c = only<CallCommand>(parse(R"(call UIManager[1].AddToReward(500, -1.5, "a,b", true, $x, /A/B))"));
  EXPECT_EQ(c.target.head, Ref::Head::Type);
  EXPECT_EQ(c.target.index, 1);
  const auto& args = c.target.steps.at(0).args;
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[0].literal.as<int>(), 500);
  EXPECT_FLOAT_EQ(args[1].literal.as<float>(), -1.5f);
  EXPECT_EQ(args[2].literal.as<std::string>(), "a,b");
  EXPECT_EQ(args[3].literal.as<bool>(), true);
  EXPECT_EQ(args[4].kind, ValueExpr::Kind::Variable);
  EXPECT_EQ(args[5].ref.segments, (std::vector<std::string>{"A", "B"}));
}

TEST(ParserTest, BuiltInsAreKnownByTheirWholeName) {
  Extensions ext;
  // An empty pair of functions will do, since parsing looks only at the name.
  ext.addBuiltIn("Audio.masterVolume", {});
  EXPECT_EQ(only<SetCommand>(parse("set Time.timeScale = 0", ext)).target.head, Ref::Head::BuiltIn);
  EXPECT_EQ(only<ExpectCommand>(parse("expect Audio.masterVolume == 1", ext)).subject.ref.name, "Audio.masterVolume");
  // Without the extension, Audio is a type name with a field.
  const Ref& r = only<ExpectCommand>(parse("expect Audio.masterVolume == 1")).subject.ref;
  // The same text parses differently depending on the extensions given, so they must be added
  // before the script is parsed.
  EXPECT_EQ(r.head, Ref::Head::Type);
  EXPECT_EQ(r.steps.at(0).name, "masterVolume");
}

TEST(ParserTest, ValuesVariablesAndSubjects) {
  // The sign is folded into the delta, so `- 2` is stored as -2 and evaluation only has to add.
  // The text is kept as it was written for use in reports.
  const auto& a = only<ExpectCommand>(parse("expect count tag Enemy >= $before - 2"));
  EXPECT_EQ(a.subject.kind, Subject::Kind::CountTag);
  EXPECT_EQ(a.subject.name, "Enemy");
  EXPECT_EQ(a.value.variable, "before");
  EXPECT_EQ(a.value.delta.as<int>(), -2);
  EXPECT_EQ(a.value.text, "$before - 2");

  // The variable's name ends at the `+` even with no space around it, and the delta keeps its own
  // kind, here a float.
  const auto& b = only<ExpectCommand>(parse("expect pref float volume < $v+0.5"));
  EXPECT_EQ(b.subject.kind, Subject::Kind::Pref);
  EXPECT_EQ(b.subject.prefKind, PrefKind::Float);
  EXPECT_EQ(b.subject.name, "volume");
  EXPECT_FLOAT_EQ(b.value.delta.as<float>(), 0.5f);

  const auto& l = only<LetCommand>(parse("let n = count type Gauge"));
  EXPECT_EQ(l.name, "n");
  EXPECT_EQ(l.subject.kind, Subject::Kind::CountType);

  // Quotes let a preference key contain a space.
  const auto& p = only<PrefCommand>(parse(R"(pref string "player name" = "Zed")"));
  EXPECT_EQ(p.key, "player name");
  EXPECT_EQ(p.value.literal.as<std::string>(), "Zed");

  EXPECT_TRUE(only<ExpectCommand>(parse("expect GameManager.activeLevel != none")).value.isNoneLiteral());
  // A number after `load` is a build index; other text is a scene name.
  EXPECT_EQ(only<LoadCommand>(parse("load 2")).buildIndex, 2);
  EXPECT_EQ(only<LoadCommand>(parse("load GamePlay")).scene, "GamePlay");
}

TEST(ParserTest, UntilTakesItsLimitFromTheEndOfTheLine) {
  // Object names may contain spaces, so "within" can be part of a path. Only the last one on the
  // line introduces the limit: 2.5 is the time and "Out within Reach" stays an object name. The
  // stored expression leaves the limit out.
  Script s = parse("until Gauge.target == /Root/Out within Reach within 2.5");
  const auto& u = only<UntilCommand>(s);
  EXPECT_DOUBLE_EQ(u.within, 2.5);
  EXPECT_EQ(u.value.ref.segments, (std::vector<std::string>{"Root", "Out within Reach"}));
  EXPECT_EQ(s.commands[0].expression, "Gauge.target == /Root/Out within Reach");
}

TEST(ParserTest, ExtensionWordsTakeTheRestOfTheLine) {
  Extensions ext;
  ext.addCommand("click", [](CommandContext&, std::string_view) {});
  // The parser doesn't interpret the arguments; it only takes off the comment and the spaces
  // around them, so spaces inside a name survive.
  const auto& x = only<ExtensionCommand>(parse("click   /Canvas/Play Button   # go", ext));
  EXPECT_EQ(x.word, "click");
  EXPECT_EQ(x.args, "/Canvas/Play Button");
}

TEST(ParserTest, AnExtensionWordsCheckRefusesItsBadLineBeforeTheScriptRuns) {
  Extensions ext;
  std::string checked;
  // The third function is an optional check that runs during parsing on the same text the command
  // would get. By throwing it refuses the line, and the parser adds the file and line, so a bad
  // argument is found before any earlier command has run.
  ext.addCommand(
      "jump", [](CommandContext&, std::string_view) {},
      [&checked](std::string_view args) {
        checked = std::string(args);
        if (args != "high" && args != "low") throw ScriptError("jump needs high or low");
      });
  EXPECT_EQ(only<ExtensionCommand>(parse("jump high", ext)).args, "high");
  EXPECT_EQ(checked, "high");
  try {
    parse("frames 1\njump far\nframes 1", ext);
    // Reached only if parse() returned normally, which would mean the bad line was accepted.
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "p.scenario:2: jump needs high or low");
  }
}

TEST(ParserTest, EachBadLineIsRefusedWithItsFileAndLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The messages are fragments, matched anywhere in the error, so a row needs only the part that
  // tells its mistake from the others. `click` is unknown here because no extensions are passed,
  // though an earlier test adds it as a word.
  const Case cases[] = {
      {"dance", "unknown command 'dance'"},
      {"click /A", "unknown command 'click'"},
      {"frames", "frames needs a whole number of at least 0"},
      {"frames -1", "frames needs a whole number of at least 0"},
      {"frames 2.5", "frames needs a whole number of at least 0"},
      {"frames 3 4", "unexpected '4' at the end of the line"},
      {"seconds soon", "seconds needs a number of seconds"},
      {"seed -1", "seed needs a whole number of at least 0"},
      {"pref bool x = 1", "a preference is int, float or string, not 'bool'"},
      {"pref int x 1", "expected '='"},
      {"set Gauge.count == 1", "expected '='"},
      {"expect Gauge.count = 1", "a comparison is written '==', not '='"},
      {"expect Gauge.count 1", "expected a comparison"},
      {"expect Gauge.count ==", "expected a reference"},
      {"expect log contains \"open", "a string is not closed"},
      {"expect log contains \"a\\nb\"", "unknown escape '\\n'"},
      {"expect log contains nothing", "expected a string in double quotes"},
      {"expect sound contains \"x\"", "nothing records 'sound'"},
      {"expect Gauge.numbers[-1] == 1", "an index in [ ] must be a whole number"},
      {"expect Gauge. == 1", "expected a name after '.'"},
      {"expect /A/ == 1", "expected an object name after '/'"},
      {"expect Gauge.count == 12abc", "'12a' is not a number"},
      {"expect Gauge.count == 99999999999", "out of the range of an int"},
      {"call Gauge.count", "call needs an operation"},
      {"call Gauge.Add(1", "expected ')' or ','"},
      {"until Gauge.count == 1", "until needs 'within SECONDS' at the end"},
      {"until Gauge.count == 1 within -2", "within needs a number of seconds"},
      {"let = Gauge.count", "expected a name"},
      {"expect Gauge.count == $", "expected a name after '$'"},
      {"expect Gauge.count == $x + y", "expected a number after '+'"},
      {"load", "load needs a scene name or build index"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      parse(std::string("frames 1\n# comment\n") + c.line + "\nframes 1");
      // A row that raises no error is recorded as a failure without ending the loop, so the
      // remaining rows are still checked.
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      std::string m = e.what();
      EXPECT_EQ(m.rfind("p.scenario:3: ", 0), 0u) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

}  // namespace
}  // namespace engine::scenario
