// Icons and rounded panels as the UI hands them to the renderer: every icon the game names is a
// glyph of the icon font, an icon is drawn in that font centred in its rectangle and as large as
// its shorter side allows, an unknown icon is refused naming the field, and rounded corners and
// borders scale with the canvas.

#include <SDL_ttf.h>

#include <gmock/gmock.h>

#include "ui/icon.h"
#include "ui/image.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Checks the icon table against the real font file, so a name whose code point the installed font
// lacks fails here by name. The size of 24 has no bearing on which glyphs the font holds.
TEST(IconFontTest, EveryIconNameIsAGlyphOfTheInstalledIconFont) {
  ASSERT_EQ(TTF_Init(), 0);
  const std::string file = std::string("/usr/share/fonts/truetype/fork-awesome/") + kIconFont;
  TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
  ASSERT_NE(font, nullptr) << file << " (fonts-fork-awesome) is not installed";
  for (const std::string& name : iconNames()) {
    auto glyph = iconGlyph(name);
    // An ASSERT, since the next line dereferences the optional and an unknown name would leave it
    // empty.
    ASSERT_TRUE(glyph) << name;
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, *glyph)) << name << " U+" << std::hex << static_cast<unsigned>(*glyph);
  }
  // The font has to be closed before TTF_Quit shuts the library down.
  TTF_CloseFont(font);
  TTF_Quit();
}

TEST(IconFontTest, NamesAreLookedUpExactly) {
  EXPECT_EQ(iconGlyph("play"), char32_t{0xf04b});
  EXPECT_EQ(iconGlyph("pause"), char32_t{0xf04c});
  EXPECT_EQ(iconGlyph("android"), char32_t{0xf17b});
  EXPECT_EQ(iconGlyph("undo"), char32_t{0xf0e2});
  // Case and a trailing space count, so nothing is folded or trimmed. "aaa" sorts before "android"
  // and "zzz" after "undo", so misses are tried towards both ends of the alphabet.
  for (const char* bad : {"", "Play", "play ", "zzz", "aaa"}) EXPECT_FALSE(iconGlyph(bad)) << '"' << bad << '"';
  // 0xf04b splits into the bits 1111, 000001 and 001011, giving the three bytes ef, 81 and 8b.
  // Values below 0x80, like 0x41, stay one byte.
  EXPECT_EQ(utf8(0xf04b), "\xef\x81\x8b");
  EXPECT_EQ(utf8(0x41), "A");
  EXPECT_EQ(utf8(0x20ac), "\xe2\x82\xac");
}

constexpr const char* kScreen = R"J([
  {"name": "HUD", "components": [{"type": "Canvas", "scaleMode": 1}], "children": [
    {"name": "Pause", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [120, 80]},
      {"type": "Image", "cornerRadius": 12, "borderWidth": 2, "borderColor": "#ffffff40"}], "children": [
      {"name": "Icon", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Icon", "icon": "pause", "size": 0.5, "color": "#ff0000"}]}
    ]}
  ]}
])J";

struct IconPanelTest : UiFixture {
  // Finds the first item drawn for the object at the path, skipping items without a widget. The
  // result points into the vector passed in, so that vector must outlive it.
  const DrawItem* itemOf(const std::vector<DrawItem>& items, const std::string& path) {
    for (const auto& d : items)
      if (d.widget && &d.widget->object() == world.find(path)) return &d;
    return nullptr;
  }
};

TEST_F(IconPanelTest, AnIconIsOneCentredGlyphOfTheIconFontSizedByItsShorterSide) {
  load(kScreen);
  // Both screens are 16:9, so the width and height ratios agree (1, then 2) and the width alone
  // gives the scale.
  for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2560, 1440)}) {
    ui->setScreenSize(screen);
    const auto items = ui->drawList();
    const DrawItem* icon = itemOf(items, "/HUD/Pause/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->kind, DrawItem::Kind::Text);
    EXPECT_EQ(icon->text.fontFile.filename(), kIconFont);
    ASSERT_EQ(icon->text.lines.size(), 1u);
    EXPECT_EQ(icon->text.lines[0].text, utf8(*iconGlyph("pause")));
    EXPECT_EQ(icon->color, glm::vec4(1, 0, 0, 1));
    const float scale = screen.x / 1280.0f;
    // The icon stretches over its 120 × 80 parent, so size 0.5 takes 40 from the shorter side, and
    // 80 on the larger screen.
    EXPECT_NEAR(icon->text.pixelSize, 40 * scale, 1.0f) << "half of the 80 units high rectangle";
    const Rect r = icon->rect;
    const Rect line = icon->text.lines[0].rect;
    EXPECT_NEAR(line.x + line.width / 2, r.x + r.width / 2, 1.0f);
    EXPECT_NEAR(line.y + line.height / 2, r.y + r.height / 2, 1.0f);

    const DrawItem* panel = itemOf(items, "/HUD/Pause");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->cornerRadius, 12 * scale);
    EXPECT_FLOAT_EQ(panel->borderWidth, 2 * scale);
    EXPECT_EQ(panel->borderColor, glm::vec4(1, 1, 1, 0x40 / 255.0f));
  }
}

TEST_F(IconPanelTest, AnUnknownIconOrANegativeRadiusIsRefusedNamingTheField) {
  struct Case {
    const char* component;
    const char* field;
  };
  for (Case c : {Case{R"({"type": "Icon", "icon": "no-such-icon"})", "Icon.icon"},
                 Case{R"({"type": "Image", "cornerRadius": -3})", "Image.cornerRadius"},
                 Case{R"({"type": "Image", "borderWidth": -1})", "Image.borderWidth"}}) {
    // The object is named Bad so the message can be checked for its path as well as for the field.
    const std::string scene = std::string(R"([{"name": "Bad", "components": [)") + c.component + "]}]";
    try {
      load(scene);
      // Reached only when load did not throw; the failure is recorded and the loop goes on to the
      // next case.
      ADD_FAILURE() << c.component << " was accepted";
    } catch (const std::exception& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr("/Bad")) << c.component;
      EXPECT_THAT(e.what(), testing::HasSubstr(c.field)) << c.component;
    }
  }
}

}  // namespace
}  // namespace engine::test
