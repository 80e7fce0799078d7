// Every text of every scene is set in one of the type scale's sizes, and every button carries
// an icon, so a size picked by hand or a bare button added to a hand-made scene shows up here
// instead of on the player's screen.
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

bool hasComponent(const nlohmann::json& object, const char* type) {
  if (auto comps = object.find("components"); comps != object.end())
    for (const auto& c : *comps)
      if (c.value("type", "") == type) return true;
  return false;
}

// Paths (scene:object/.../object) of texts whose size is off the scale and of buttons without
// an icon of their own.
void offScale(const nlohmann::json& object, const std::string& path, std::vector<std::string>& texts,
              std::vector<std::string>& bare) {
  const std::string here = path + "/" + object.value("name", std::string("?"));
  if (auto comps = object.find("components"); comps != object.end())
    for (const auto& c : *comps)
      if (c.value("type", "") == "Text") {
        const int size = c.value("fontSize", engine::TypeScale::body);
        if (!engine::TypeScale::contains(size)) texts.push_back(here + " (" + std::to_string(size) + ")");
      }
  const auto kids = object.find("children");
  if (hasComponent(object, "Button") || hasComponent(object, "HoldButton") || hasComponent(object, "TouchButton") ||
      hasComponent(object, "CarPedal")) {
    bool icon = false;
    if (kids != object.end())
      for (const auto& k : *kids) icon = icon || hasComponent(k, "Icon");
    if (!icon) bare.push_back(here);
  }
  if (kids != object.end())
    for (const auto& k : *kids) offScale(k, here, texts, bare);
}

std::string lines(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += "\n  " + i;
  return out;
}

TEST(SceneStyle, EveryTextUsesASizeOfTheScaleAndEveryButtonHasAnIcon) {
  std::vector<std::string> off, bare;
  int texts = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(IRONSHIFT_CONTENT_DIR) / "scenes")) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
    std::ifstream in(entry.path());
    const auto scene = nlohmann::json::parse(in);
    const std::string dump = scene.dump();
    for (size_t at = dump.find("\"type\":\"Text\""); at != std::string::npos; at = dump.find("\"type\":\"Text\"", at + 1))
      ++texts;
    for (const auto& o : scene.at("objects")) offScale(o, entry.path().filename().string() + ":", off, bare);
  }
  ASSERT_GT(texts, 100) << "the scenes were not found";
  EXPECT_TRUE(off.empty()) << off.size() << " text(s) off the type scale:" << lines(off);
  EXPECT_TRUE(bare.empty()) << bare.size() << " button(s) without an icon:" << lines(bare);
}

}  // namespace
}  // namespace ironshift::test
