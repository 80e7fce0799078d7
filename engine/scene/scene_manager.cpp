/*
 * Reads scene files, builds them through a SceneBuilder and swaps the result in as the active
 * scene. Both load and loadAsync park their builder in the single pending_ slot, and endOfFrame
 * finishes the build if needed and hands it to activate. loadFromText bypasses the slot and
 * activates at once. File loads accept only names in buildOrder_, so readBuildOrder has to succeed
 * before them.
 */
#include "scene/scene_manager.h"

#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/json_node.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"
#include "scene/scene_builder.h"

namespace engine {

struct SceneManager::Pending {
  std::string name;
  std::unique_ptr<SceneBuilder> builder;
  std::shared_ptr<LoadOperation> op;  // null for a load at once
};

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::readBuildOrder() {
  const auto file = world_.contentDir() / "scenes" / "build.json";
  const std::string label = "scenes/build.json";
  const nlohmann::json j = parseJson(label, readTextFile(file.string()));
  auto scenes = j.is_object() ? j.find("scenes") : j.end();
  if (!j.is_object() || scenes == j.end() || !scenes->is_array())
    throw Error(label + ": expected {\"scenes\": [\"Name\", ...]}");
  std::vector<std::string> order;
  for (const auto& s : *scenes) {
    if (!s.is_string()) throw Error(label + ": every scene name must be a string");
    order.push_back(s.get<std::string>());
  }
  // Assigned only after every entry has passed, so a throw above keeps the previous order.
  buildOrder_ = std::move(order);
}

int SceneManager::buildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildOrder_.size(); ++i)
    if (buildOrder_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::nameAt(int index) const {
  if (index < 0 || index >= static_cast<int>(buildOrder_.size()))
    throw Error(fmt::format("no scene at build index {} (the build has {})", index, buildOrder_.size()));
  return buildOrder_[static_cast<size_t>(index)];
}

std::string SceneManager::fileOf(const std::string& name) const {
  // A scene file that exists but is not listed is refused too.
  if (buildIndexOf(name) < 0) throw Error(fmt::format("scene \"{}\" is not in the build order", name));
  return (world_.contentDir() / "scenes" / (name + ".json")).string();
}

void SceneManager::load(const std::string& name) {
  auto builder = std::make_unique<SceneBuilder>(world_, "scenes/" + name + ".json", readTextFile(fileOf(name)), false);
  // The whole build runs before pending_ is touched, so a throw also leaves an earlier pending
  // load in place.
  builder->buildAll();
  // The replaced operation will never reach isDone; the error is what ends a routine waiting in
  // wait::sceneLoaded.
  if (pending_ && pending_->op) pending_->op->error = "replaced by a later load";
  pending_ = std::make_unique<Pending>(Pending{name, std::move(builder), nullptr});
}

void SceneManager::load(int buildIndex) { load(nameAt(buildIndex)); }

std::shared_ptr<LoadOperation> SceneManager::loadAsync(const std::string& name) {
  auto op = std::make_shared<LoadOperation>();
  op->scene = name;
  try {
    auto builder = std::make_unique<SceneBuilder>(world_, "scenes/" + name + ".json", readTextFile(fileOf(name)), false);
    if (pending_ && pending_->op) pending_->op->error = "replaced by a later load";
    pending_ = std::make_unique<Pending>(Pending{name, std::move(builder), op});
  } catch (const Error& e) {
    op->error = e.what();
    log::error("{}", e.what());
  }
  return op;
}

// nameAt runs outside the other overload's try, so a bad index throws, while a bad name is
// reported in the operation's error.
std::shared_ptr<LoadOperation> SceneManager::loadAsync(int buildIndex) { return loadAsync(nameAt(buildIndex)); }

void SceneManager::loadFromText(const std::string& label, const std::string& text) {
  SceneBuilder builder(world_, label, text, false);
  builder.buildAll();
  activate(label, builder);
}

bool SceneManager::switchPending() const { return pending_ != nullptr; }

void SceneManager::activate(const std::string& name, SceneBuilder& builder) {
  // Read before take() hands the roots over.
  auto kept = builder.keptFlags();
  world_.destroySceneRoots();
  world_.adoptRoots(builder.take(), kept);
  active_ = name;
  for (const auto& s : world_.systems()) s->sceneActivated();
}

void SceneManager::endOfFrame() {
  if (!pending_) return;
  auto& p = *pending_;
  // A load at once has no operation and was fully built in load, so it goes straight to the
  // switch.
  if (p.op && !p.builder->finished()) {
    // One root object (or the field pass) a frame keeps a frame short; progress follows.
    try {
      p.builder->step();
    } catch (const Error& e) {
      p.op->error = e.what();
      log::error("{}", e.what());
      pending_.reset();
      return;
    }
    // Building fills the first 0.9: 2 steps done of 4 give 0.45. The rest comes with activation.
    p.op->progress = 0.9f * static_cast<float>(p.builder->stepsDone()) / static_cast<float>(p.builder->stepCount());
    if (!p.builder->finished()) return;
  }
  // Emptying the slot first means a load requested during activation is kept for a later
  // endOfFrame.
  auto done = std::move(pending_);
  activate(done->name, *done->builder);
  if (done->op) {
    done->op->progress = 1.0f;
    done->op->isDone = true;
  }
}

}  // namespace engine
