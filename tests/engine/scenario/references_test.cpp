// Every reference form read against a live scene, then every writable form written.

#include <gmock/gmock.h>

#include "scenario_fixture.h"

#include "scenario/parser.h"
#include "scenario/references.h"

namespace engine::scenario::test {
namespace {

struct RefTest : ScenarioTest {
  // The helpers pass this to each evaluator. The tests put nothing in it, so no reference here
  // rests on a script variable.
  Variables vars;
  // Parses the text afresh and evaluates it with a new evaluator, so between two reads only the
  // world, ext and vars carry anything over. missingIsNone decides whether a path that names no
  // object throws or reads as none.
  Value read(const std::string& text, bool missingIsNone = false) {
    RefEvaluator refs(*world, ext, vars);
    return refs.read(parseRef(text, ext), missingIsNone);
  }
  // Hides the fixture's write(rel, text): inside these tests write() sets a reference and not a
  // file. SetUp belongs to the base class and still reaches the file version.
  void write(const std::string& text, const Value& v) {
    RefEvaluator refs(*world, ext, vars);
    refs.write(parseRef(text, ext), v);
  }
};

struct ReadCase {
  const char* ref;
  const char* seen;  // Value::describe() of what it reads
};

TEST_F(RefTest, EachReferenceFormReadsWhatItNames) {
  // Registered before the first read, as both the parser and the evaluator are handed ext. It has
  // a getter and an empty setter, which is enough for a test that only reads.
  ext.addBuiltIn("Test.answer", {[](World&) { return Value(42); }, {}});
  // The expected values come from kScene and the defaults in Gauge. Total() is 6 because count is
  // 3 and numbers has 3 elements. In Gauge.partner.Twice(Gauge.count) the argument starts again
  // from the first Gauge, so it is 2 * 3 and not 2 * 7. An index past the end reads as none, and
  // so does a further step taken from none. Deep has active true while activeInHierarchy is false,
  // since its parent Hidden is inactive.
  const ReadCase cases[] = {
      // Heads: paths, types, the i-th of a type, a singleton, built-ins.
      {"/Root", "/Root"},
      {"/Root/Hidden/Deep", "/Root/Hidden/Deep"},
      {"/Player Sensor/Canvas (1)", "/Player Sensor/Canvas (1)"},
      {"Gauge", "/Root:Gauge"},
      {"Gauge[1]", "/Second:Gauge"},
      {"Gauge[2]", "none"},
      {"Boss.rank", "2"},  // the instance, though not the first Boss in scene order
      {"Boss[0].rank", "1"},
      {"Time.timeScale", "1"},
      {"Test.answer", "42"},
      // Fields of each kind, list elements and vector elements.
      {"Gauge.count", "3"},
      {"Gauge.level", "0.5"},
      {"Gauge.on", "true"},
      {"Gauge.label", "\"gauge\""},
      {"Gauge.offset", "(1, 2, 3)"},
      {"Gauge.offset.y", "2"},
      {"Gauge.tint.b", "0.3"},
      {"Gauge.numbers[2]", "6"},
      {"Gauge.numbers[3]", "none"},
      {"Gauge.numbers.count", "3"},
      {"Gauge.note", "none"},
      // Fields holding objects and components continue the chain.
      {"Gauge.target", "/Root/Child"},
      {"Gauge.target.tag", "\"Enemy\""},
      {"Gauge.partner", "/Second:Gauge"},
      {"Gauge.partner.count", "7"},
      {"Gauge.partner.partner", "none"},
      {"Gauge.partner.partner.count", "none"},
      {"Gauge.points[1].name", "\"Second\""},
      // Operations returning values.
      {"Gauge.Total()", "6"},
      {"Gauge.Twice(21)", "42"},
      {"Gauge.Half(3)", "1.5"},
      {"Gauge.Greet(\"you\")", "\"gauge greets you\""},
      {"Gauge.partner.Twice(Gauge.count)", "6"},
      // Object properties.
      {"/Root.name", "\"Root\""},
      {"/Root.tag", "\"Player\""},
      {"/Root.active", "true"},
      {"/Root/Hidden.active", "false"},
      {"/Root/Hidden/Deep.active", "true"},
      {"/Root/Hidden/Deep.activeInHierarchy", "false"},
      {"/Root/Child.position", "(1, 2, 3)"},
      {"/Root/Child.position.z", "3"},
      {"/Root.child[1]", "/Root/Hidden"},
      {"/Root.child[9]", "none"},
      {"/Root.childCount", "2"},
      {"/Root/Child.parent", "/Root"},
      {"/Root.parent", "none"},
      {"/Root:Gauge.count", "3"},
      {"/Root/Child:Gauge", "none"},
      // Component properties.
      {"Gauge.name", "\"Root\""},
      {"Gauge.object", "/Root"},
      {"Gauge.enabled", "true"},
      {"Gauge.object.child[0].name", "\"Child\""},
      {"Gauge:Gauge.label", "\"gauge\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    // Comparing the described text lets one table cover values of different types; quotes in the
    // expected text tell a string from a path or a number.
    EXPECT_EQ(read(c.ref).describe(), c.seen);
  }
}

TEST_F(RefTest, WhatIsGoneReadsAsNone) {
  Object* second = world->find("/Second");
  world->destroy(*second);
  // The reads come after a full frame, so they check what later frames see and not the moment of
  // the destroy call.
  world->frame(1.0f / 60);
  EXPECT_TRUE(read("Gauge.partner").is<std::monostate>());
  EXPECT_TRUE(read("Gauge.partner.label").is<std::monostate>());
  EXPECT_TRUE(read("Gauge.points[1]").is<std::monostate>());
  // The scene had two gauges, at index 0 and 1. With /Second gone, index 1 is past the end.
  EXPECT_TRUE(read("Gauge[1]").is<std::monostate>());
  // A singleton whose component is gone is none, not a stale pointer followed.
  world->destroy(*world->find("/Bosses"));
  // Destroying /Bosses takes its child Chief along, and Boss::onDestroy then sets the static
  // instance back to null. Deputy never was the instance, so nothing takes its place.
  world->frame(1.0f / 60);
  EXPECT_TRUE(read("Boss").is<std::monostate>());
  // A path naming nothing is a mistake, except when asking whether it is gone.
  EXPECT_THROW(read("/Second"), ScriptError);
  // The same path as the line above, now with missingIsNone set, gives none instead of an
  // exception.
  EXPECT_TRUE(read("/Second", true).is<std::monostate>());
}

TEST_F(RefTest, MistakesInReferencesSayWhatIsWrong) {
  struct Case {
    const char* ref;
    const char* message;
  };
  // The messages name the part that failed and not just the whole reference. For
  // /Root/Hidden/Shallow.name the lookup gets as far as /Root/Hidden, and the message says which
  // child is missing there.
  const Case cases[] = {
      {"Nobody", "unknown component type or built-in 'Nobody'"},
      {"/Nowhere", "no object /Nowhere in the scene"},
      {"/Root/Hidden/Shallow.name", "no object /Root/Hidden/Shallow: /Root/Hidden has no child named \"Shallow\""},
      {"Gauge.speed", "Gauge has no field 'speed'"},
      {"Gauge.Total", "Gauge.Total is an operation: write Gauge.Total(...)"},
      {"Gauge.Dance()", "Gauge has no operation Dance"},
      {"Gauge.Twice()", "Gauge.Twice takes 1 argument(s), not 0"},
      {"Gauge.Twice(\"x\")", "argument 1 of Twice must be int, got \"x\""},
      {"Gauge.Add(1)", "Gauge.Add() returns nothing to read (use call to run it)"},
      {"Gauge.count[0]", "Gauge.count is not a list; it takes no index"},
      {"Gauge.count.x", "Gauge.count is an int (3); it has no 'x'"},
      {"Gauge.offset.w", "Gauge.offset is a vector3; it has .x .y .z"},
      {"/Root.speed", "/Root is an object, which has no 'speed'"},
      {"/Root.Total()", "/Root is an object; operations are called on its components"},
      {"/Root:Nobody", "unknown component type 'Nobody'"},
      {"/Root.child", "/Root.child needs an index: .child[i]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    // The matcher needs a ScriptError whose text contains the message, so words before or after it
    // are allowed. A reference that reads without throwing fails the case.
    EXPECT_THAT([&] { read(c.ref); }, testing::ThrowsMessage<ScriptError>(testing::HasSubstr(c.message)));
  }
}

struct WriteCase {
  const char* ref;
  Value value;
  // Often another route to the same data, so the test sees that the write reached the object
  // itself: Gauge.partner.count is read back as Gauge[1].count.
  const char* check;  // read back after the write
  const char* seen;
};

TEST_F(RefTest, WritableFormsWriteThrough) {
  // The cases share one world and each write stays in place for the next, so their order matters.
  // The rename of Child to Kid has to follow the cases that use the path /Root/Child, and it is
  // read back through child[0] because the old path no longer names anything.
  const WriteCase cases[] = {
      {"Gauge.count", Value(9), "Gauge.count", "9"},
      {"Gauge.level", Value(2), "Gauge.level", "2"},  // an int widens to a float field
      {"Gauge.label", Value("x\"y"), "Gauge.label", "\"x\"y\""},
      {"Gauge.numbers[0]", Value(8), "Gauge.numbers", "[8, 5, 6]"},
      {"Gauge.offset.z", Value(-1.5f), "Gauge.offset", "(1, 2, -1.5)"},
      {"Gauge.tint.a", Value(0), "Gauge.tint.a", "0"},
      {"Gauge.target", Value(), "Gauge.target", "none"},
      {"Gauge.partner.count", Value(1), "Gauge[1].count", "1"},
      {"Gauge.enabled", Value(false), "Gauge.enabled", "false"},
      {"Gauge.note", Value("notes/a.txt"), "Gauge.note", "notes/a.txt"},
      {"/Root/Child.active", Value(false), "/Root/Child.activeInHierarchy", "false"},
      {"/Root/Hidden.active", Value(true), "/Root/Hidden/Deep.activeInHierarchy", "true"},
      {"/Root/Child.position.x", Value(4), "/Root/Child.position", "(4, 2, 3)"},
      {"/Root/Child.tag", Value("Ally"), "/Root/Child.tag", "\"Ally\""},
      {"/Root/Child.name", Value("Kid"), "/Root.child[0].name", "\"Kid\""},
      {"Time.timeScale", Value(0.25f), "Time.timeScale", "0.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    write(c.ref, c.value);
    EXPECT_EQ(read(c.check).describe(), c.seen);
  }
  // The description of an asset shows just its path. This looks at the object behind it, whose
  // text is the content of notes/a.txt, so the loader did run.
  EXPECT_EQ(gauge().note->text, "hello");
}

TEST_F(RefTest, WritesThatCannotHappenLeaveThingsAsTheyWere) {
  struct Case {
    const char* ref;
    Value value;
    const char* message;
  };
  // The refusals cover a wrong type, an index past the end, things that cannot be set, values out
  // of range and a chain that ends in none before the last field. For timeScale the limits are
  // tested from both sides, with -1 below 0 and 100.5 just above 100.
  const Case cases[] = {
      {"Gauge.count", Value(2.5f), "Gauge.count: expected int, got 2.5"},
      {"Gauge.numbers[5]", Value(1), "Gauge.numbers[5]: the list has 3 element(s)"},
      {"Gauge.numbers[0]", Value("x"), "[0]: expected int"},
      {"Gauge.Total()", Value(1), "is an operation's result; it cannot be set"},
      {"Time.time", Value(1), "Time.time cannot be set"},
      {"Time.timeScale", Value(-1), "Time.timeScale must be a number from 0 to 100, got -1"},
      {"Time.timeScale", Value(1e38f), "Time.timeScale must be a number from 0 to 100"},
      {"Time.timeScale", Value(100.5f), "Time.timeScale must be a number from 0 to 100"},
      {"/Root.activeInHierarchy", Value(false), "/Root.activeInHierarchy cannot be set"},
      {"/Root.active", Value(1), "/Root.active takes true or false, got 1"},
      {"/Root.layer", Value(40), "takes a layer from 0 to 31"},
      {"/Root/Child.position", Value(1), "takes a vector3"},
      {"Gauge.partner.partner.count", Value(1), "Gauge.partner.partner is none"},
      {"Gauge.note", Value("notes/missing.txt"), "notes/missing.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    // Matches Error and not ScriptError, the type the fixture's Note loader throws when it cannot
    // read a file.
    EXPECT_THAT([&] { write(c.ref, c.value); }, testing::ThrowsMessage<Error>(testing::HasSubstr(c.message)));
  }
  // Read once after all cases, so a refused write that still changed something shows up here,
  // whichever case did it. The values are those the scene started with.
  EXPECT_EQ(read("Gauge.count").describe(), "3");
  EXPECT_EQ(read("Gauge.numbers").describe(), "[4, 5, 6]");
  EXPECT_EQ(read("Time.timeScale").describe(), "1");
  EXPECT_EQ(read("Gauge.note").describe(), "none");
}

}  // namespace
}  // namespace engine::scenario::test
