// Every text of every scene is set in one of the type scale's sizes, so a size picked by hand
// for one screen shows up here instead of on the player's screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/type_scale.h"

namespace ironshift::test {
namespace {

namespace fs = std::filesystem;

// Paths (scene:object/.../object) of texts whose size is off the scale.
void offScale(const nlohmann::json& object, const std::string& path, std::vector<std::string>& out) {
  const std::string here = path + "/" + object.value("name", std::string("?"));
  if (auto comps = object.find("components"); comps != object.end())
    for (const auto& c : *comps)
      if (c.value("type", "") == "Text") {
        const int size = c.value("fontSize", engine::TypeScale::body);
        if (!engine::TypeScale::contains(size)) out.push_back(here + " (" + std::to_string(size) + ")");
      }
  if (auto kids = object.find("children"); kids != object.end())
    for (const auto& k : *kids) offScale(k, here, out);
}

TEST(TypeScale, EveryTextOfEverySceneUsesASizeOfTheScale) {
  std::vector<std::string> off;
  int texts = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(IRONSHIFT_CONTENT_DIR) / "scenes")) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
    std::ifstream in(entry.path());
    const auto scene = nlohmann::json::parse(in);
    const std::string dump = scene.dump();
    for (size_t at = dump.find("\"type\":\"Text\""); at != std::string::npos; at = dump.find("\"type\":\"Text\"", at + 1))
      ++texts;
    for (const auto& o : scene.at("objects")) offScale(o, entry.path().filename().string() + ":", off);
  }
  ASSERT_GT(texts, 100) << "the scenes were not found";
  std::string list;
  for (const auto& o : off) list += "\n  " + o;
  EXPECT_TRUE(off.empty()) << off.size() << " text(s) off the type scale:" << list;
}

}  // namespace
}  // namespace ironshift::test
