/*
 * Gives each test its own world, loaded with a known scene whose components show fields,
 * operations, a singleton, log output and a failing frame. SetUp writes the content files, builds
 * the world, registers the component types and the note loader, and loads the scene last, since
 * the scene text names those types. Tests then drive the world through run(), which interprets a
 * script, or reach into it directly. Expected values in the tests depend on the defaults and the
 * scene text here, so a change to either must be matched there.
 */
#pragma once
// A live world for the interpreter tests: a small scene of test components, a content folder
// with two loadable scenes, a preference store in a fresh directory.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/world.h"
#include "log/log.h"
#include "reflect/asset.h"
#include "reflect/reflector.h"
#include "scenario/extensions.h"
#include "scenario/fresh_data_dir.h"
#include "scenario/interpreter.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"

namespace engine::scenario::test {

// A text file under content/, to show asset fields set by path.
struct Note : Asset {
  // Just the first line of the file, as the loader reads it with a single getline.
  std::string text;
};

// Fields of each kind, operations with and without results, and a frame counter.
struct Gauge : Component {
  int count = 3;
  float level = 0.5f;
  bool on = true;
  std::string label = "gauge";
  glm::vec3 offset{1, 2, 3};
  glm::vec4 tint{0.1f, 0.2f, 0.3f, 1.0f};
  Handle<Object> target;
  Handle<Gauge> partner;
  std::vector<int> numbers{4, 5, 6};
  std::vector<Handle<Object>> points;
  std::shared_ptr<Note> note;
  // Goes up by one in each onFrame call, so a test can tell how many frames this component has
  // run.
  int ticks = 0;

  void onFrame() override { ++ticks; }
  // Returns nothing, which makes it the operation that can be called but not read.
  void Add(int n) { count += n; }
  int Twice(int n) const { return 2 * n; }
  float Half(float f) const { return f / 2; }
  std::string Greet(std::string who) const { return label + " greets " + who; }
  int Total() const { return count + static_cast<int>(numbers.size()); }
  // Throws a plain std::runtime_error, to show what happens when an operation fails in game code.
  void Explode() { throw std::runtime_error("boom"); }
  void LogLine(std::string line) { log::info(line); }

  static void reflect(Reflector<Gauge>& r) {
    // The names given here are the ones that scene files and references use.
    r.field("count", &Gauge::count)
        .field("level", &Gauge::level)
        .field("on", &Gauge::on)
        .field("label", &Gauge::label)
        .field("offset", &Gauge::offset)
        .field("tint", &Gauge::tint)
        .field("target", &Gauge::target)
        .field("partner", &Gauge::partner)
        .field("numbers", &Gauge::numbers)
        .field("points", &Gauge::points)
        .field("note", &Gauge::note)
        .field("ticks", &Gauge::ticks);
    r.op("Add", &Gauge::Add)
        .op("Twice", &Gauge::Twice)
        .op("Half", &Gauge::Half)
        .op("Greet", &Gauge::Greet)
        .op("Total", &Gauge::Total)
        .op("Explode", &Gauge::Explode)
        .op("LogLine", &Gauge::LogLine);
  }
};

// A manager with a static instance, which a bare type name means even when it is not first.
struct Boss : Component {
  // Shared by the whole test program and not held by a world, so onDestroy has to clear it.
  static inline Boss* instance = nullptr;
  int rank = 0;
  bool claim = false;
  void onWake() override {
    // Needs claim to be filled from the scene before onWake runs. In kScene this picks Chief, rank
    // 2, over Deputy, rank 1.
    if (claim) instance = this;
  }
  void onDestroy() override {
    // The check keeps the instance in place when some other Boss is destroyed.
    if (instance == this) instance = nullptr;
  }
  static void reflect(Reflector<Boss>& r) {
    r.field("rank", &Boss::rank).field("claim", &Boss::claim);
    // Hands over the address of the pointer, not its value: reflection is registered before any
    // Boss wakes, when the pointer is still null.
    r.singleton(&Boss::instance);
  }
};

// Writes a line when it wakes, so the log record of a load can be seen.
struct Herald : Component {
  std::string line;
  void onWake() override { log::info(line); }
  static void reflect(Reflector<Herald>& r) { r.field("line", &Herald::line); }
};

// Fails in its every-frame call, as a buggy game component would.
struct Faulty : Component {
  // No scene here contains a Faulty, so a test that wants the failure has to add one.
  void onFrame() override { throw std::runtime_error("faulty frame"); }
};

// "Child" without a slash means the child of Root itself, while "/Second" starts at the top of the
// scene and names an object further down the text. Four objects are tagged Enemy: Child and Second
// are active, Hidden and Deep are not.
inline constexpr const char* kScene = R"json({"objects": [
  {"name": "Root", "tag": "Player", "components": [
    {"type": "Gauge", "target": "Child", "partner": "/Second:Gauge", "points": ["Child", "/Second"]}],
   "children": [
    {"name": "Child", "position": [1, 2, 3], "tag": "Enemy"},
    {"name": "Hidden", "active": false, "tag": "Enemy", "children": [{"name": "Deep", "tag": "Enemy"}]}
  ]},
  {"name": "Second", "tag": "Enemy", "components": [{"type": "Gauge", "count": 7, "label": "second"}]},
  {"name": "Player Sensor", "children": [{"name": "Canvas (1)"}]},
  {"name": "Bosses", "children": [
    {"name": "Deputy", "components": [{"type": "Boss", "rank": 1}]},
    {"name": "Chief", "components": [{"type": "Boss", "rank": 2, "claim": true}]}]}
]})json";

struct ScenarioTest : ::testing::Test {
  FreshDataDir content;
  FreshDataDir data;
  std::unique_ptr<World> world;
  Extensions ext;

  void write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((content.path() / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file when
    // write() returns.
    std::ofstream(content.path() / rel) << text;
  }

  void SetUp() override {
    write("scenes/build.json", R"({"scenes": ["Arena", "Calm"]})");
    write("scenes/Arena.json", R"({"objects": [
      {"name": "Herald", "components": [{"type": "Herald", "line": "the arena woke"}]},
      {"name": "A", "tag": "Enemy"}, {"name": "B", "tag": "Enemy"}]})");
    write("scenes/Calm.json", R"({"objects": [{"name": "Lake"}]})");
    write("notes/a.txt", "hello");
    world = std::make_unique<World>(WorldOptions{content.path(), 1});
    world->setPrefs(PreferenceStore::open(data.path()));
    world->types().add<Gauge>("Gauge");
    world->types().add<Boss>("Boss");
    world->types().add<Herald>("Herald");
    world->types().add<Faulty>("Faulty");
    world->assets().registerLoader<Note>([](const std::filesystem::path& file, const std::string& path) {
      auto n = std::make_shared<Note>();
      std::ifstream in(file);
      // Names the path as the script wrote it, not the full file name, and the tests look for it
      // in that form.
      if (!in) throw Error("cannot read " + path);
      std::getline(in, n->text);
      return n;
    });
    world->scenes().readBuildOrder();
    world->scenes().loadFromText("test", kScene);
  }
  // Ends the world before ext, which is declared after it and would otherwise be destroyed first.
  void TearDown() override { world.reset(); }

  // Each call makes a new interpreter on the same world, so changes to the scene last from one run
  // to the next within a test. Messages carry the name given here, as in "t.scenario:2:".
  Outcome run(std::string_view text, InterpreterOptions options = {}) {
    Interpreter interpreter(*world, ext, options);
    return interpreter.runText(text, "t.scenario");
  }
  // Needs /Root to exist with its Gauge, and the reference is good only as long as that component
  // lives.
  Gauge& gauge() { return *world->find("/Root")->getComponent<Gauge>(); }
};

}  // namespace engine::scenario::test
