/*
 * Checks that material files are read into the right fields, that absent fields get defaults, and
 * that bad files are refused with a message naming the file and the field. Each case writes its
 * JSON to one fixed path in the fixture's content directory and loads it through the asset store.
 * A last test loads every material that ships with the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/content_dir.h"
#include "core/error.h"
#include "core/world.h"
#include "model/install.h"
#include "model/material.h"

namespace engine::test {
namespace {

struct MaterialFiles : ::testing::Test {
  // Must come before world, whose initialiser reads its path.
  ContentDir content;
  World world{WorldOptions{content.path()}};
  void SetUp() override {
    installModel(world);
    // Plain text is enough: loading a material checks that the texture file exists but does not
    // decode it.
    content.write("textures/water.png", "not decoded here");
  }
  std::shared_ptr<Material> load(const std::string& text) {
    content.write("materials/m.json", text);
    // Every call reuses one path, so without clearing, a material already loaded could be returned
    // in place of the new text.
    world.assets().clear();
    return world.assets().load<Material>("materials/m.json");
  }
};

TEST_F(MaterialFiles, ReadsEveryField) {
  auto m = load(R"({"colour": "#ff800040", "texture": "textures/water.png", "textureOffset": [0.5, -1],
                    "textureScale": [2, 3], "emission": [0.1, 0.2, 0.3], "transparent": true})");
  // The hex pairs are red, green, blue and alpha, each divided by 255: 80 is 128, about 0.502, and
  // 40 is 64, about 0.251.
  EXPECT_NEAR(m->colour.r, 1.0f, 1e-6f);
  EXPECT_NEAR(m->colour.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(m->colour.b, 0.0f, 1e-6f);
  EXPECT_NEAR(m->colour.a, 64.0f / 255.0f, 1e-6f);
  EXPECT_EQ(m->texture, "textures/water.png");
  EXPECT_EQ(m->textureOffset, glm::vec2(0.5f, -1.0f));
  EXPECT_EQ(m->textureScale, glm::vec2(2.0f, 3.0f));
  EXPECT_NEAR(m->emission.y, 0.2f, 1e-6f);
  EXPECT_TRUE(m->transparent);
  EXPECT_EQ(m->path(), "materials/m.json");
}

TEST_F(MaterialFiles, LeftOutFieldsTakeTheirDefaults) {
  auto m = load(R"({"colour": [0.2, 0.4, 0.6]})");
  // Three numbers leave out alpha, which becomes 1, fully opaque.
  EXPECT_EQ(m->colour, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_TRUE(m->texture.empty());
  EXPECT_EQ(m->textureScale, glm::vec2(1.0f));
  EXPECT_EQ(m->emission, glm::vec3(0.0f));
  EXPECT_FALSE(m->transparent);
}

TEST_F(MaterialFiles, BadDataNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Path rules are tested before existence: textures/water.jpg was never written, yet the
  // complaint is that it is no PNG. In the last case the text breaks off after 11 characters,
  // hence 1:11.
  const Case cases[] = {
      {R"({"color": "#ffffff"})", "materials/m.json: color: unknown key"},
      {R"({"colour": "#ff00"})", "materials/m.json: colour: bad colour \"#ff00\""},
      {R"({"colour": "#gg0000"})", "materials/m.json: colour: bad colour"},
      {R"({"colour": [1, 0]})", "materials/m.json: colour: expected a colour"},
      {R"({"texture": "textures/missing.png"})", "materials/m.json: texture: no file \"textures/missing.png\""},
      {R"({"texture": "textures/water.jpg"})", "materials/m.json: texture: \"textures/water.jpg\" is not a PNG"},
      {R"({"texture": "../secret.png"})", "materials/m.json: texture: \"../secret.png\" must not contain \"..\""},
      {R"({"texture": "/etc/x.png"})", "must be a path relative to content/"},
      {R"({"textureOffset": [1]})", "materials/m.json: textureOffset: expected [x, y]"},
      {R"({"textureScale": ["a", 1]})", "materials/m.json: textureScale[0]: expected a number, got a string"},
      {R"({"transparent": 1})", "materials/m.json: transparent: expected true or false"},
      {R"([1, 2])", "materials/m.json: (top level): expected an object"},
      {R"({"colour": )", "materials/m.json:1:11: malformed JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Only part of the message is matched, so it may say more after the place and the reason.
    EXPECT_THAT([&] { load(c.text); }, testing::ThrowsMessage<Error>(testing::HasSubstr(c.message)));
  }
}

TEST(ShippedMaterials, EveryFileInContentLoads) {
  World world{WorldOptions{IRONSHIFT_CONTENT_DIR}};
  installModel(world);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(IRONSHIFT_CONTENT_DIR) / "materials")) {
    if (entry.path().extension() != ".json") continue;
    // Rebuilt relative to the content directory, because that is the form the asset store takes.
    const std::string path = "materials/" + entry.path().filename().string();
    SCOPED_TRACE(path);
    EXPECT_NO_THROW(world.assets().load<Material>(path));
    ++count;
  }
  // Without this, a directory holding no JSON files would pass unnoticed.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace engine::test
