/*
 * Supplies two components that turn engine behaviour into plain data a test can compare. One
 * writes its lifecycle callbacks to a log owned by the test, and the other offers fields and
 * operations by name through its reflection table. registerTestTypes makes both known to a world,
 * and has to run before scene text naming them is loaded there.
 */
#pragma once
// Test components shared by the core tests.

#include <string>
#include <vector>

#include "core/world.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/template.h"

namespace engine::test {

// One frame at 60 frames a second.
inline constexpr float kFrame = 1.0f / 60.0f;

// Records every lifecycle callback as "<callback> <object name>".
struct Recorder : Component {
  // Not owned. Callbacks that run before a test sets it leave no line.
  std::vector<std::string>* log = nullptr;
  void note(const char* what) {
    if (log) log->push_back(std::string(what) + " " + object().name());
  }
  void onWake() override { note("wake"); }
  void onEnable() override { note("enable"); }
  void onFirstFrame() override { note("first"); }
  void onPhysicsStep() override { note("physics"); }
  void onFrame() override { note("frame"); }
  void onAfterFrame() override { note("after"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

// Fields of every kind and a few operations, for loader, template and delayed-call tests.
struct Probe : Component {
  int count = 0;
  float speed = 1.5f;
  bool flag = false;
  std::string label = "probe";
  glm::vec3 offset{0.0f};
  glm::vec4 tint{1.0f};
  Handle<Object> target;
  Handle<Probe> partner;
  std::vector<Handle<Object>> points;
  std::vector<int> numbers;
  std::shared_ptr<Template> spawn;
  std::vector<std::string> calls;

  // The entry holds the world time of the call, so a test can check when a delayed call came as
  // well as how often.
  void Tick() { calls.push_back("Tick@" + std::to_string(object().world().time().time)); ++count; }
  void Other() { calls.push_back("Other"); }
  void Add(int n) { count += n; }
  int Count() const { return count; }

  // These strings are the names scene text uses. calls is not listed, so a scene entry that tries
  // to set it is refused as an unknown field.
  static void reflect(Reflector<Probe>& r) {
    r.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("partner", &Probe::partner)
        .field("points", &Probe::points)
        .field("numbers", &Probe::numbers)
        .field("spawn", &Probe::spawn);
    r.op("Tick", &Probe::Tick).op("Other", &Probe::Other).op("Add", &Probe::Add).op("Count", &Probe::Count);
  }
};

// Types are registered per world, so a test that builds a second World has to call this again for
// it.
inline void registerTestTypes(World& world) {
  world.types().add<Recorder>("Recorder");
  world.types().add<Probe>("Probe");
}

}  // namespace engine::test
