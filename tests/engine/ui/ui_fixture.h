/*
 * Gives UI tests a scene they can write inline and a component that turns incoming calls into
 * strings they can compare. SetUp installs the UI and registers Recorder before any scene is
 * loaded, so that scene text can name both. The lookup helpers dereference their results directly,
 * so a path must name an existing object that has the component or rectangle asked for.
 */
#pragma once
// A world with the UI installed, a component whose operations record their calls, and a
// helper to load a scene from text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "ui/install.h"
#include "ui/ui_system.h"

namespace engine::test {

struct Recorder : Component {
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
  // std::to_string prints six decimals, so Volume(0.5f) is logged as "Volume 0.500000".
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  void Say(std::string s) { calls.push_back("Say " + s); }
  void Flag(bool b) { calls.push_back(b ? "Flag true" : "Flag false"); }
  static void reflect(Reflector<Recorder>& r) {
    r.op("Hit", &Recorder::Hit);
    r.op("Add", &Recorder::Add);
    r.op("Volume", &Recorder::Volume);
    r.op("Say", &Recorder::Say);
    r.op("Flag", &Recorder::Flag);
  }
};

struct UiFixture : ::testing::Test {
  World world{WorldOptions{}};
  UiSystem* ui = nullptr;
  void SetUp() override {
    installUi(world);
    world.types().add<Recorder>("Recorder");
    ui = world.system<UiSystem>();
  }
  void load(const std::string& objectsJson) {
    // Callers pass only the array, brackets included; this line adds the enclosing object.
    world.scenes().loadFromText("test scene", "{\"objects\": " + objectsJson + "}");
  }
  Recorder& recorder(const std::string& path) { return *world.find(path)->getComponent<Recorder>(); }
  Rect rectOf(const std::string& path) { return *ui->screenRectOf(*world.find(path)); }
};

}  // namespace engine::test
