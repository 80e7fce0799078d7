/*
 * Checks that printable() leaves readable text, line breaks and valid UTF-8 alone and turns other
 * bytes into visible escapes. The first test calls it directly; the second runs whole scripts
 * through the fixture and looks for the same escapes in the messages that come back. A change to
 * the escape format therefore has to be made in both tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenario/printable.h"
#include "scenario_fixture.h"

namespace engine::scenario::test {
namespace {

TEST(Printable, KeepsTextAndEscapesBytesThatAreNotIt) {
  struct Case {
    const char* name;
    // A std::string, because the NUL case must carry its length of 4; a plain char pointer would
    // end at the first zero byte.
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain text and line breaks stay", "a 'b'\n  seen: 1\tx", "a 'b'\n  seen: 1\tx"},
      {"valid UTF-8 stays", "LEVEL: 6 \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "LEVEL: 6 \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"stray bytes", "bogus\xff\xfe", "bogus\\xff\\xfe"},
      {"terminal escape", "\x1b[31mred", "\\x1b[31mred"},
      {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"C1 control as UTF-8", "\xc2\x9b" "2J", "\\u{009b}2J"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"cut short at the end", "ok\xe2\x82", "ok\\xe2\\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printable(c.in), c.out);
  }
}

// Parse errors, run errors and failed expectations all quote the script; none passes its raw
// bytes on.
TEST_F(ScenarioTest, ReportsEscapeTheRawBytesOfTheScript) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\nbogus\xff\x1b[2J\n", "t.scenario:2: unknown command 'bogus\\xff\\x1b[2J'"},
      {"set /Ro\xfe.active = true\n", "no object /Ro\\xfe"},
      {"expect Gauge.label == \"\xff\x1b\"\n", "t.scenario:1: expectation failed: Gauge.label == \"\\xff\\x1b\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Outcome out = run(c.script);
    EXPECT_NE(out.exitCode, kPassed);
    EXPECT_NE(out.message.find(c.message), std::string::npos) << out.message;
  }
}

}  // namespace
}  // namespace engine::scenario::test
