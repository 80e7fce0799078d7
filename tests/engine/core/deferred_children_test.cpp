// Children kept as data ("deferChildren"): built when their object first becomes active or
// anything looks into them, with the same objects, references and tags a full load gives.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene/deferred_children.h"
#include "scene_files.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A set of levels as the game's level set has them: inactive, children kept. The copy in the
// scene is renamed, so "/Set/..." must mean the copy's root.
constexpr const char* kSet = R"({"name": "Set", "children": [
  {"name": "L1", "active": false, "deferChildren": true, "components": [{"type": "Probe", "count": 1}],
   "children": [
     {"name": "Spawn", "tag": "Respawn", "components": [{"type": "Recorder"},
        {"type": "Probe", "target": "/Set/Shared", "partner": "../Gate:Probe", "points": ["/Set/L1/Spawn", "."]}]},
     {"name": "Gate", "components": [{"type": "Probe"}]},
     {"name": "Sub", "deferChildren": true, "children": [
        {"name": "Deep", "components": [{"type": "Probe", "target": "/Set/Shared"}]}]}]},
  {"name": "L2", "active": false, "deferChildren": true, "children": [
     {"name": "Spawn", "tag": "Respawn", "components": [{"type": "Recorder"}]}]},
  {"name": "Shared"}]})";

struct DeferredChildrenTest : SceneFilesTest {
  void SetUp() override {
    content.write("templates/set.json", kSet);
    content.write("scenes/build.json", R"({"scenes": ["Play", "Menu"]})");
    content.write("scenes/Play.json", R"({"objects": [{"name": "Levels", "template": "templates/set.json"},
        {"name": "Gm", "components": [{"type": "Probe", "target": "/Levels"}]}]})");
    content.write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
    startWorld();
  }
  Object& at(const std::string& path) {
    Object* o = world->find(path);
    if (!o) throw Error("no object at " + path);
    return *o;
  }
  // The level object itself, without looking into it.
  Object& level(int i) { return *at("/Levels").builtChildren()[static_cast<size_t>(i)]; }
};

TEST_F(DeferredChildrenTest, ActivationBuildsOnceWithTheReferencesALoadGives) {
  loadNow("Play");
  ASSERT_TRUE(level(0).childrenDeferred());
  EXPECT_TRUE(level(0).builtChildren().empty());
  EXPECT_EQ(world->findWithTag("Respawn"), nullptr);

  level(0).setActive(true);
  EXPECT_FALSE(level(0).childrenDeferred());
  Object& spawn = at("/Levels/L1/Spawn");
  EXPECT_TRUE(spawn.activeInHierarchy());
  EXPECT_TRUE(spawn.getComponent<Recorder>()->internal().woken);
  auto* p = spawn.getComponent<Probe>();
  EXPECT_EQ(p->target.get(), &at("/Levels/Shared")) << "\"/Set\" is the copy's own root";
  EXPECT_EQ(p->partner.get(), at("/Levels/L1/Gate").getComponent<Probe>());
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[0].get(), &spawn);
  EXPECT_EQ(p->points[1].get(), &spawn);
  EXPECT_EQ(at("/Levels/L1/Sub/Deep").getComponent<Probe>()->target.get(), &at("/Levels/Shared"))
      << "kept children within kept children, active with their level";
  EXPECT_EQ(world->findWithTag("Respawn"), &spawn);
  EXPECT_TRUE(level(1).childrenDeferred()) << "the other level stays data";

  // Switching the level off and on again keeps its objects.
  Handle<Object> kept(&spawn);
  level(0).setActive(false);
  world->frame(kFrame);
  EXPECT_EQ(world->findWithTag("Respawn"), nullptr);
  level(0).setActive(true);
  world->frame(kFrame);
  EXPECT_EQ(kept.get(), world->find("/Levels/L1/Spawn"));
  EXPECT_EQ(level(0).childCount(), 3u);
}

TEST_F(DeferredChildrenTest, ASearchForOneTypeBuildsOnlyWhatMayHoldIt) {
  loadNow("Play");
  EXPECT_EQ(world->findComponents<Probe>().size(), 5u) << "Gm, L1 and three of its children";
  EXPECT_FALSE(level(0).childrenDeferred());
  EXPECT_TRUE(level(1).childrenDeferred()) << "L2 holds no Probe";
  const TypeInfo* recorder = world->types().find("Recorder");
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(world->componentsOf(*recorder).size(), 2u);
  EXPECT_FALSE(level(1).childrenDeferred());
}

// A search among active objects builds nothing: an active object has no children left as data.
TEST_F(DeferredChildrenTest, ASearchAmongActiveObjectsBuildsNothing) {
  loadNow("Play");
  std::vector<Object*> found;
  for (Probe* p : world->findActiveComponents<Probe>()) found.push_back(&p->object());
  EXPECT_EQ(found, std::vector<Object*>{&at("/Gm")});
  EXPECT_TRUE(level(0).childrenDeferred());
  EXPECT_TRUE(level(1).childrenDeferred());
  level(0).setActive(true);
  found.clear();
  for (Probe* p : world->findActiveComponents<Probe>()) found.push_back(&p->object());
  EXPECT_EQ(found, (std::vector<Object*>{&level(0), &at("/Levels/L1/Spawn"), &at("/Levels/L1/Gate"),
                                         &at("/Levels/L1/Sub/Deep"), &at("/Gm")}))
      << "in scene order";
  EXPECT_TRUE(level(1).childrenDeferred());
  at("/Levels/L1/Gate").setActive(false);
  EXPECT_EQ(world->findActiveComponents<Probe>().size(), 4u);
}

// Every way of looking into a level not yet built sees what a full load had: its objects,
// asleep and inactive, with the other level left as data.
struct LookCase {
  const char* name;
  std::function<void(World&, Object& level)> look;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class LookingIntoDeferredChildren : public DeferredChildrenTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookingIntoDeferredChildren, BuildsThemAsleep) {
  loadNow("Play");
  GetParam().look(*world, level(1));
  EXPECT_FALSE(level(1).childrenDeferred());
  Object* spawn = level(1).builtChildren().empty() ? nullptr : level(1).builtChildren()[0].get();
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->name(), "Spawn");
  EXPECT_TRUE(spawn->live());
  EXPECT_FALSE(spawn->activeInHierarchy());
  EXPECT_FALSE(spawn->getComponent<Recorder>()->internal().woken);
  EXPECT_TRUE(world->findAllWithTag("Respawn").empty()) << "tag look-ups return active objects only";
  // It then plays as if it had been there all along.
  level(1).setActive(true);
  world->frame(kFrame);
  EXPECT_TRUE(spawn->getComponent<Recorder>()->internal().started);
  EXPECT_EQ(world->findWithTag("Respawn"), spawn);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, LookingIntoDeferredChildren,
    ::testing::Values(
        LookCase{"ChildByIndex", [](World&, Object& l) { EXPECT_EQ(l.child(0)->name(), "Spawn"); }},
        LookCase{"ChildCount", [](World&, Object& l) { EXPECT_EQ(l.childCount(), 1u); }},
        LookCase{"FindByRelativePath", [](World&, Object& l) { EXPECT_NE(l.find("Spawn"), nullptr); }},
        LookCase{"FindByScenePath", [](World& w, Object&) { EXPECT_NE(w.find("/Levels/L2/Spawn"), nullptr); }},
        LookCase{"ComponentsOfEveryObject",
                 [](World& w, Object&) { EXPECT_EQ(w.findComponents<Recorder>().size(), 2u) << "both levels"; }},
        LookCase{"InactiveComponentsInChildren",
                 [](World&, Object& l) { EXPECT_EQ(l.getComponentsInChildren<Recorder>(true).size(), 1u); }},
        LookCase{"WalkOfTheTree",
                 [](World&, Object& l) {
                   size_t n = 0;
                   for (size_t i = 0; i < l.childCount(); ++i) n += l.child(i)->name() == "Spawn";
                   EXPECT_EQ(n, 1u);
                 }}),
    [](const ::testing::TestParamInfo<LookCase>& p) { return std::string(p.param.name); });

TEST_F(DeferredChildrenTest, CopiesBuildTheirOwnAndALoadStartsFromTheData) {
  content.write("scenes/Play.json", R"({"objects": [{"name": "A", "template": "templates/set.json"},
      {"name": "B", "template": "templates/set.json"}, {"name": "Gm"}]})");
  loadNow("Play");
  at("/A").builtChildren()[0]->setActive(true);
  Object& spawnA = at("/A/L1/Spawn");
  EXPECT_EQ(spawnA.getComponent<Probe>()->target.get(), &at("/A/Shared"));
  EXPECT_TRUE(at("/B").builtChildren()[0]->childrenDeferred());
  Object& spawnB = at("/B/L1/Spawn");
  EXPECT_NE(&spawnA, &spawnB);
  EXPECT_EQ(spawnB.getComponent<Probe>()->target.get(), &at("/B/Shared"));
  auto tmpl = world->assets().load<Template>("templates/set.json");
  EXPECT_TRUE(tmpl->prototype().builtChildren()[0]->childrenDeferred()) << "the template itself stays data";

  // Away and back, as the menus' next level does: a fresh copy, kept as data again.
  loadNow("Menu");
  loadNow("Play");
  EXPECT_TRUE(at("/A").builtChildren()[0]->childrenDeferred());
  at("/A").builtChildren()[0]->setActive(true);
  EXPECT_EQ(at("/A/L1/Spawn").getComponent<Probe>()->target.get(), &at("/A/Shared"));
}

// What can be checked without building is checked when the file loads.
TEST_F(DeferredChildrenTest, BadEntriesNameThemselvesWhenTheFileLoads) {
  content.write("templates/loop.json", R"({"name": "Loop", "active": false, "deferChildren": true,
      "children": [{"template": "templates/loop.json"}]})");
  const struct {
    const char* what;
    const char* children;
    const char* mustMention;
  } cases[] = {
      {"unknown component type", R"([{"name": "X", "components": [{"type": "Nope"}]}])",
       "bad.json: /L/X: unknown component type \"Nope\""},
      {"missing template", R"([{"name": "X", "children": [{"template": "templates/none.json"}]}])", "bad.json: /L/X/?"},
      {"template that contains itself", R"([{"template": "templates/loop.json"}])", "contains itself"},
      {"entry that is not an object", R"([3])", "an object entry must be a JSON object"},
      {"entry without a name", R"([{"components": []}])", "every object needs a \"name\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = std::string(R"({"objects": [{"name": "L", "active": false, "deferChildren": true, "children": )") +
                             c.children + "}]}";
    EXPECT_THAT([&] { world->scenes().loadFromText("bad.json", text); },
                testing::ThrowsMessage<Error>(testing::HasSubstr(c.mustMention)));
    EXPECT_TRUE(world->roots().empty()) << "nothing half-loaded joins the scene";
  }
  EXPECT_THAT([&] { world->scenes().loadFromText("bad.json", R"({"objects": [{"name": "L", "deferChildren": "yes"}]})"); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("bad.json: /L: deferChildren: expected true or false")));
}

// A bad value shows only when the children are built: the look names it, and the level stays
// data, so no half of it joins the scene.
TEST_F(DeferredChildrenTest, BadValueFoundWhenBuiltLeavesNothingHalfBuilt) {
  world->scenes().loadFromText("late.json", R"({"objects": [{"name": "L", "active": false, "deferChildren": true,
      "children": [{"name": "Good", "components": [{"type": "Probe", "target": "/Other"}]},
                   {"name": "Bad", "components": [{"type": "Probe", "target": "/Ghost"}]}]},
      {"name": "Other", "active": false, "deferChildren": true, "children": [
          {"name": "Fine", "components": [{"type": "Probe", "target": "/L"}]}]}]})");
  // A scene's "/..." references reach its other roots.
  EXPECT_EQ(at("/Other/Fine").getComponent<Probe>()->target.get(), &at("/L"));
  Object& l = at("/L");
  EXPECT_THAT([&] { l.find("Good"); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("late.json: /L/Bad: Probe.target: no object at \"/Ghost\"")));
  EXPECT_TRUE(l.childrenDeferred());
  EXPECT_TRUE(l.builtChildren().empty());
  // Switched on, the object plays without them (the error goes to the log) and never tries
  // again: an active object has no children kept as data.
  l.setActive(true);
  world->frame(kFrame);
  EXPECT_TRUE(l.activeInHierarchy());
  EXPECT_FALSE(l.childrenDeferred());
  EXPECT_EQ(l.childCount(), 0u);
}

}  // namespace
}  // namespace engine::test
