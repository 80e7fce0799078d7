/*
 * Adds the scene, spawn and autopilot commands to the scenario language. Each command has a parser
 * that touches nothing but its text, and a runner that calls the same parser before acting on the
 * world. Both are registered, so a script line can be checked without being run and fails with the
 * same ScriptError either way.
 */
#include "app/autoplay/robot_words.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "core/world.h"
#include "player/auto_pilot.h"
#include "scenario/extensions.h"
#include "scene/object.h"
#include "scene/scene_builder.h"
#include "scene/scene_manager.h"
#include "scene/template.h"

namespace ironshift {

namespace {

namespace scenario = engine::scenario;

constexpr float kFrame = 1.0f / 60.0f;
// At kFrame a step this allows a scene 10 s of game time to switch in.
constexpr int kLoadFrames = 600;

// Reads up to the next quote, so paths may hold spaces but no quote character, and leaves the
// stream just after it: from "a b.json" at 1 2 3 it returns a b.json, and the caller goes on at
// the word at.
std::string quoted(std::istringstream& in, const char* word, const char* what) {
  std::string s;
  in >> std::ws;
  if (in.peek() != '"') throw scenario::ScriptError(fmt::format("{} needs {} in double quotes", word, what));
  in.get();
  std::getline(in, s, '"');
  if (s.empty()) throw scenario::ScriptError(fmt::format("{} needs {} in double quotes", word, what));
  return s;
}

float number(std::istringstream& in, const char* word) {
  float v = 0;
  if (!(in >> v)) throw scenario::ScriptError(fmt::format("{} needs a number here", word));
  return v;
}

// `scene "FILE"`.
std::string sceneArgs(std::string_view args) {
  std::istringstream in{std::string(args)};
  std::string file = quoted(in, "scene", "a scene file");
  std::string extra;
  if (in >> extra) throw scenario::ScriptError(fmt::format("scene: unexpected \"{}\" after the file", extra));
  return file;
}

void sceneWord(scenario::CommandContext& ctx, std::string_view args) {
  const std::string file = sceneArgs(args);
  // Relative files are found next to the script first, then from the working directory.
  std::filesystem::path path = file;
  if (path.is_relative()) {
    // ctx.file is the running script, so for a script tests/lab/run.txt the name lab.json is tried
    // as tests/lab/lab.json before the plain path.
    const auto beside = std::filesystem::path(ctx.file).parent_path() / path;
    if (std::filesystem::exists(beside)) path = beside;
  }
  if (!std::filesystem::exists(path)) throw scenario::ScriptError(fmt::format("scene file \"{}\" not found", file));
  // The scene is named after the file alone, without its folders.
  ctx.world.scenes().loadFromText(path.filename().string(), engine::readTextFile(path.string()));
  // The command returns only once the scene is in, so the script's next line already acts on the
  // new one.
  for (int n = 0; ctx.world.scenes().switchPending(); ++n) {
    if (n == kLoadFrames) throw scenario::ScriptError(fmt::format("scene \"{}\" did not switch in", file));
    ctx.world.frame(kFrame);
  }
}

// `spawn "TEMPLATE" at X Y Z [facing DEG] [as NAME]`.
struct SpawnArgs {
  std::string tmpl;
  glm::vec3 at{0.0f};
  float facing = 0;
  std::string name;
};

SpawnArgs spawnArgs(std::string_view args) {
  std::istringstream in{std::string(args)};
  SpawnArgs a;
  a.tmpl = quoted(in, "spawn", "a template path");
  std::string word;
  if (!(in >> word) || word != "at") throw scenario::ScriptError("spawn needs: spawn \"TEMPLATE\" at X Y Z");
  // One after another: the order of a braced list's elements is fixed, unlike a call's.
  a.at = {number(in, "spawn"), number(in, "spawn"), number(in, "spawn")};
  // The optional parts may come in either order, and a repeated one overrides the earlier. An "as"
  // with no name after it falls through to the error.
  while (in >> word) {
    if (word == "facing") a.facing = number(in, "spawn");
    else if (word == "as" && (in >> a.name)) continue;
    else throw scenario::ScriptError(fmt::format("spawn: unexpected \"{}\" (facing DEG, as NAME)", word));
  }
  return a;
}

void spawnWord(scenario::CommandContext& ctx, std::string_view args) {
  const SpawnArgs a = spawnArgs(args);
  std::shared_ptr<engine::Template> t;
  // Rethrown as a ScriptError, so a template that will not load is reported as a mistake in the
  // script.
  try {
    t = ctx.world.assets().load<engine::Template>(a.tmpl);
  } catch (const engine::Error& e) {
    throw scenario::ScriptError(e.what());
  }
  // facing is a turn in degrees about the vertical axis.
  engine::Object& made = ctx.world.instantiate(*t, a.at, engine::eulerToQuat({0, a.facing, 0}));
  if (!a.name.empty()) made.setName(a.name);
}

// `autopilot on` or `autopilot off`.
std::string autopilotArgs(std::string_view args) {
  std::istringstream in{std::string(args)};
  std::string mode, extra;
  in >> mode;
  if ((mode != "on" && mode != "off") || (in >> extra)) throw scenario::ScriptError("autopilot needs on or off");
  return mode;
}

void autopilotWord(scenario::CommandContext& ctx, std::string_view args) {
  const std::string mode = autopilotArgs(args);
  // The path must match the name given to the object created below, which is also the name
  // playLoadedLevel uses.
  engine::Object* driver = ctx.world.find("/AutoPilot");
  // One switched off this frame stays until the frame ends, inactive; "on" makes a new one.
  if (driver && !driver->activeSelf()) driver = nullptr;
  if (mode == "on") {
    // A second "on" while a pilot is active changes nothing, so two never drive the robot at once.
    if (!driver) ctx.world.createObject("AutoPilot").addComponent<AutoPilot>();
  } else if (driver) {
    // destroy takes effect only at the end of the frame. Deactivating first stops the pilot now
    // and marks it for the activeSelf test above.
    driver->setActive(false);
    ctx.world.destroy(*driver);
  }
}

}  // namespace

void addRobotScenarioWords(scenario::Extensions& ext) {
  ext.addCommand("scene", sceneWord, [](std::string_view args) { sceneArgs(args); });
  ext.addCommand("spawn", spawnWord, [](std::string_view args) { spawnArgs(args); });
  ext.addCommand("autopilot", autopilotWord, [](std::string_view args) { autopilotArgs(args); });
}

}  // namespace ironshift
