/*
 * Feeds scene text and files to the loader and checks the objects that result, the errors it
 * throws and the moment a new scene takes over. loadFromText acts within the call, load switches
 * at the end of a frame, and loadAsync spreads the work over several frames and reports through an
 * operation object. The fixture writes a small Menu scene and a larger Level scene to a content
 * folder, then starts a world on it. Tests that need a current scene load Menu first and look for
 * MenuRoot to see whether it is still there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_files.h"

namespace engine::test {
namespace {


struct SceneLoaderTest : SceneFilesTest {
  std::vector<std::string> log;

  void SetUp() override {
    // The order sets the indices: Menu is 0 and Level is 1.
    content.write("scenes/build.json", R"({"scenes": ["Menu", "Level"]})");
    content.write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot", "components": [{"type": "Probe"}]}]})");
    std::string level = R"({"objects": [)";
    // Makes Block0 to Block7, each with a Probe whose count is its number. The comma goes before
    // every entry but the first.
    for (int i = 0; i < 8; ++i)
      level += (i ? "," : "") + std::string(R"({"name": "Block)") + std::to_string(i) + R"(", "components": [{"type": "Probe", "count": )" + std::to_string(i) + "}]}";
    level += "]}";
    content.write("scenes/Level.json", level);
    startWorld();
  }
};

TEST_F(SceneLoaderTest, FieldsOfEveryKindAndForwardReferences) {
  // A refers to B and C, which come later in the text, so references can be resolved only once all
  // the objects exist. A path with ":Probe" picks a component on the object, and "." is the object
  // that holds the field. The single number for scale applies to all three axes.
  world->scenes().loadFromText("inline.json", R"({"objects": [
    {"name": "A", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
     "components": [{"type": "Probe", "count": 4, "speed": 2, "flag": true, "label": "hi",
                     "offset": [1, 0, 0], "tint": "#ff000080", "target": "/B/C",
                     "partner": "/B/C:Probe", "points": ["/B", "/B/C", "."], "numbers": [1, 2, 3]}]},
    {"name": "B", "active": false, "children": [{"name": "C", "components": [{"type": "Probe", "enabled": false}]}]}
  ]})");
  Object* a = world->find("/A");
  ASSERT_NE(a, nullptr);
  auto* p = a->getComponent<Probe>();
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_EQ(a->layer(), 3);
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(a->transform().localScale(), glm::vec3(2));
  EXPECT_EQ(p->count, 4);
  EXPECT_FLOAT_EQ(p->speed, 2.0f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(p->target.get(), world->find("/B/C"));
  EXPECT_EQ(p->partner.get(), world->find("/B/C")->getComponent<Probe>());
  ASSERT_EQ(p->points.size(), 3u);
  EXPECT_EQ(p->points[2].get(), a);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  // Both the path references above and find reach into the inactive B.
  EXPECT_FALSE(world->find("/B")->activeSelf());
  EXPECT_FALSE(world->find("/B/C")->getComponent<Probe>()->enabled());
}

// Each kind of bad data: one error naming the file, the object path and the field; the
// current scene stays as it was.
struct BadCase {
  const char* what;
  // Null stands for the deeply nested text, which is built at run time in the test.
  const char* text;
  // A part of the message, so the wording around it can change without breaking the case.
  const char* mustMention;
};

TEST_F(SceneLoaderTest, BadDataGivesOneClearErrorAndKeepsTheCurrentScene) {
  // Leaves MenuRoot as the single root, which the root count after each case relies on.
  loadNow("Menu");
  // This template has to exist as a file, since the loader follows the path inside it back to
  // itself.
  content.write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/loop.json"}]})");
  // The misspelt keys are the bad data, so leave them as they are. The two number cases fail at
  // different stages: 2e20222 is too large even for a double and is refused as malformed JSON,
  // while 1e300 parses as a double but exceeds a float's limit of about 3.4e38 and is refused when
  // the position is read.
  const BadCase cases[] = {
      {"malformed JSON", R"({"objects": [{"name": "A",}]})", "bad.json:1:"},
      {"unknown component type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       "bad.json: /A/B: unknown component type \"Nope\""},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
       "bad.json: /A: Probe has no field \"cuont\""},
      {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
       "bad.json: /A: Probe.count: expected an integer, got a string"},
      {"float where an integer goes", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
       "bad.json: /A: Probe.count: expected an integer"},
      {"reference to nothing", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "/Ghost"}]}]})",
       "bad.json: /A: Probe.target: no object at \"/Ghost\""},
      {"component reference of the wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "/B:Recorder"}]}, {"name": "B"}]})",
       "bad.json: /A: Probe.partner: object \"/B\" has no Recorder"},
      {"bad list element", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "numbers": [1, "x"]}]}]})",
       "bad.json: /A: Probe.numbers[1]: expected an integer"},
      {"missing asset", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "templates/none.json"}]}]})",
       "bad.json: /A: Probe.spawn:"},
      {"asset path climbing out", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "../secret.json"}]}]})",
       "must not contain '..'"},
      {"template that contains itself", R"({"objects": [{"template": "templates/loop.json"}]})", "contains itself"},
      {"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "bad.json: /A: unknown key \"positon\""},
      {"object without a name", R"({"objects": [{"components": []}]})", "every object needs a \"name\""},
      {"not an object list", R"({"objects": 3})", "\"objects\" must be an array"},
      {"vector of the wrong size", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "bad.json: /A: position: expected [x, y, z]"},
      {"number beyond any type", R"({"objects": [{"name": "A", "position": [2e20222, 0, 0]}]})", "bad.json: malformed JSON"},
      {"number beyond a float", R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})", "bad.json: /A: position[0]: number out of range"},
      {"deep nesting", nullptr, "nested more than"},
  };
  // The brackets balance, so the text is well-formed JSON and depth is what gets it refused.
  std::string deep = R"({"objects": [)" + std::string(200, '[') + std::string(200, ']') + "]}";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The matcher calls the lambda itself to catch the exception, so the load must not run before
    // it.
    EXPECT_THAT([&] { world->scenes().loadFromText("bad.json", c.text ? c.text : deep); },
                testing::ThrowsMessage<Error>(testing::HasSubstr(c.mustMention)));
    EXPECT_NE(world->find("/MenuRoot"), nullptr) << "the current scene stays";
    // Several cases fail after a valid part of the text, such as the reference to nothing on an
    // otherwise good A. A root left over from such a load would raise the count to 2.
    EXPECT_EQ(world->roots().size(), 1u) << "nothing half-loaded joins it";
  }
}

// Brackets inside strings are text, whatever escapes come before them; a string ended by an
// escaped backslash leaves the brackets after it counted.
TEST_F(SceneLoaderTest, NestingIsCountedOutsideStringsOnly) {
  const std::string open(200, '['), close(200, ']');
  // After the A come an escaped quote, an escaped backslash and another escaped quote, so the
  // string is still open and the 200 brackets belong to the name.
  EXPECT_NO_THROW(world->scenes().loadFromText("s.json", R"({"objects": [{"name": "A\"\\\")" + open + R"("}]})"));
  // Here the two backslashes are one escaped backslash, so the quote after them closes the name
  // and the 200 brackets count. The depth error comes up before the unknown key "x" is reported.
  EXPECT_THAT([&] { world->scenes().loadFromText("s.json", R"({"objects": [{"name": "B\\", "x": )" + open + close + "}]}"); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("s.json: nested more than")));
}

TEST_F(SceneLoaderTest, TemplateCopyEntriesOverrideButPlainObjectsKeepEveryComponent) {
  content.write("templates/t.json", R"({"name": "T", "components": [{"type": "Probe", "count": 1, "label": "kept"}]})");
  world->scenes().loadFromText("s.json", R"({"objects": [
    {"template": "templates/t.json", "name": "Copy", "components": [{"type": "Probe", "count": 5}, {"type": "Recorder"}]},
    {"name": "Plain", "components": [{"type": "Probe", "count": 2}, {"type": "Probe", "count": 3}]}]})");
  // The Probe entry finds the template's Probe and changes count from 1 to 5, leaving label alone.
  // The Recorder entry has no counterpart in the template, so it adds a component.
  auto copy = world->find("/Copy")->getComponents<Probe>();
  ASSERT_EQ(copy.size(), 1u) << "the entry set fields of the template's Probe";
  EXPECT_EQ(copy[0]->count, 5);
  EXPECT_EQ(copy[0]->label, "kept");
  EXPECT_NE(world->find("/Copy")->getComponent<Recorder>(), nullptr);
  // Without a template there is nothing to override, so the second Probe entry makes a second
  // component.
  auto plain = world->find("/Plain")->getComponents<Probe>();
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0]->count, 2);
  EXPECT_EQ(plain[1]->count, 3);
}

TEST_F(SceneLoaderTest, LoadByNameOrIndexReplacesTheSceneAtTheEndOfTheFrame) {
  loadNow("Menu");
  // A handle tests false once its object is gone, where a raw pointer would dangle after the
  // switch.
  Handle<Object> menu(world->find("/MenuRoot"));
  world->scenes().load(1);
  EXPECT_TRUE(menu) << "the switch waits for the end of the frame";
  world->frame(kFrame);
  EXPECT_FALSE(menu);
  EXPECT_NE(world->find("/Block7"), nullptr);
  EXPECT_EQ(world->scenes().activeName(), "Level");
  EXPECT_EQ(world->scenes().activeIndex(), 1);
  // An unknown name or an index outside the build order throws at the call itself, without waiting
  // for a frame.
  EXPECT_THROW(world->scenes().load("Nowhere"), Error);
  EXPECT_THROW(world->scenes().load(9), Error);
}

TEST_F(SceneLoaderTest, AsyncLoadReportsProgressAndKeepsMarkedObjects) {
  loadNow("Menu");
  Object& keeper = world->createObject("Keeper");
  // Without this mark the keeper would go away with the Menu scene.
  world->keepAcrossLoads(keeper);
  Handle<Object> kept(&keeper), menu(world->find("/MenuRoot"));
  auto op = world->scenes().loadAsync("Level");
  std::vector<float> progress;
  // The limit keeps a load that does not finish from hanging the test. The assertion after the
  // loop then reports it.
  for (int i = 0; i < 30 && !op->isDone; ++i) {
    world->frame(kFrame);
    progress.push_back(op->progress);
    // Checked after the frame, because the frame that finishes the load is also the one that may
    // remove the old scene.
    if (!op->isDone) {
      EXPECT_TRUE(menu) << "the old scene stays until the new one is built";
    }
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_GT(progress.size(), 3u) << "spread over several frames";
  // Equal neighbours are allowed, as a frame may pass without visible progress, but a step back is
  // not.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_LT(progress.front(), 1.0f);
  EXPECT_FALSE(menu);
  EXPECT_TRUE(kept);
  EXPECT_NE(world->find("/Block0"), nullptr);
}

TEST_F(SceneLoaderTest, RoutineWaitsForAnAsyncLoad) {
  loadNow("Menu");
  // The routine's owner has to survive the switch. On MenuRoot it would be destroyed with the old
  // scene, and its routine would end before the wait did.
  Object& keeper = world->createObject("Keeper");
  world->keepAcrossLoads(keeper);
  Probe& p = keeper.addComponent<Probe>();
  bool found = false;
  auto r = [&]() -> Routine {
    // Held as a local of the coroutine, so the operation stays alive while the routine is
    // suspended on it.
    auto op = world->scenes().loadAsync("Level");
    co_await wait::sceneLoaded(*op);
    // Looked up straight after resuming, so the new objects must be in the world by the time the
    // wait ends.
    found = world->find("/Block3") != nullptr;
  };
  p.startRoutine(r());
  for (int i = 0; i < 30; ++i) world->frame(kFrame);
  EXPECT_TRUE(found);
}

TEST_F(SceneLoaderTest, NewSceneObjectsAllExistBeforeTheFirstWakes) {
  struct Looker : Component {
    bool sawLater = false;
    // First precedes Later in the text, so waking objects as they are built would find nothing
    // here and leave the flag false.
    void onWake() override { sawLater = world().find("/Later") != nullptr; }
  };
  world->types().add<Looker>("Looker");
  world->scenes().loadFromText("s.json", R"({"objects": [{"name": "First", "components": [{"type": "Looker"}]}, {"name": "Later"}]})");
  // No frame runs in between, so loadFromText has to wake the new objects before it returns.
  EXPECT_TRUE(world->find("/First")->getComponent<Looker>()->sawLater);
}

}  // namespace
}  // namespace engine::test
