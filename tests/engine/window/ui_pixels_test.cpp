// The UI drawn over the scene: text inside its rectangle, anchored widgets at two window
// sizes, image fills.
#include "gl_fixture.h"
#include "ui/image.h"

namespace engine::test {
namespace {

using UiPixels = GlFixture;

// A camera clearing to black and one canvas (reference 1280×720) holding `widgets`.
std::string hud(const std::string& widgets) {
  // The text is pasted straight into the children array, so it must be one or more JSON objects
  // separated by commas, without outer brackets. In the fixture's 640×360 window both axes are
  // half the reference, so a widget 400 units wide covers 200 pixels.
  return R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "clearColor": [0, 0, 0, 1]}]},
    {"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
     "children": [)" + widgets + "]}]}";
}

// Pixels brighter than the black background inside [x0, x1) × [y0, y1).
int litPixels(const Pixels& p, int x0, int y0, int x1, int y1) {
  // Only the red channel is read, so white and red drawing counts but pure green or blue does not.
  // Clamping the bounds keeps the reads inside the picture, and a rectangle wholly outside it
  // gives 0.
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
      if (p.at(x, y).r > 60) ++n;
  return n;
}

TEST_F(UiPixels, TextDrawsInsideItsRectangleOnly) {
  load(hud(R"({"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 100], "sizeDelta": [400, 80]},
      {"type": "Text", "text": "SCORE 1234", "fontSize": 40, "color": [1, 1, 1, 1]}]})"));
  const Pixels p = frame();
  const std::optional<Rect> r = world->system<UiSystem>()->screenRectOf(*world->find("/Hud/Label"));
  ASSERT_TRUE(r.has_value());
  const int x0 = static_cast<int>(r->x), y0 = static_cast<int>(r->y);
  const int x1 = static_cast<int>(r->x + r->width), y1 = static_cast<int>(r->y + r->height);
  const int inside = litPixels(p, x0, y0, x1, y1);
  // At half scale the rectangle is 200 × 40 = 8000 pixels, so the count must lie above 200 and
  // below 4800.
  EXPECT_GT(inside, 200) << "the words should cover a good share of the rectangle";
  EXPECT_LT(inside, (x1 - x0) * (y1 - y0) * 0.6) << "text, not a filled box";
  // The whole picture includes the rectangle, so equal counts mean that no lit pixel lies outside
  // it.
  EXPECT_EQ(litPixels(p, 0, 0, p.width, p.height), inside) << "nothing drawn outside the rectangle";
}

TEST_F(UiPixels, TextColourTintsTheLetters) {
  load(hud(R"({"name": "Label", "components": [
      {"type": "RectTransform", "sizeDelta": [600, 200]},
      {"type": "Text", "text": "WWWW", "fontSize": 120, "color": [0, 1, 0, 1], "alignment": 4}]})"));
  const Pixels p = frame();
  int green = 0, other = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const glm::u8vec4 c = p.at(x, y);
      // Dim green from the smoothed edges of letters, such as (0, 120, 0), falls into neither
      // count. Letters left white would have red and blue in them and land in the second.
      if (c.g > 200 && c.r < 10 && c.b < 10) ++green;
      else if (c.r > 10 || c.b > 10) ++other;
    }
  EXPECT_GT(green, 500);
  EXPECT_EQ(other, 0);
}

TEST_F(UiPixels, ACornerWidgetStaysInItsCornerAtTwoWindowSizes) {
  load(hud(R"({"name": "Pause", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-10, -10], "sizeDelta": [120, 80]},
      {"type": "Image", "color": [0, 1, 0, 1]}]})"));
  // The first size has the reference's 16:9 shape. In the square one the axes disagree, 480 / 1280
  // = 0.375 against 480 / 720 = 0.667, so the canvas has to blend two ratios.
  for (glm::ivec2 size : {glm::ivec2(640, 360), glm::ivec2(480, 480)}) {
    setSize(size);
    const Pixels p = frame();
    // A fatal assertion inside setSize leaves only that function, so the size is checked again
    // here before any pixel is judged.
    ASSERT_EQ(p.width, size.x);
    const std::optional<Rect> r = world->system<UiSystem>()->screenRectOf(*world->find("/Hud/Pause"));
    ASSERT_TRUE(r.has_value());
    // The margin and size scale with the screen; the widget hugs the bottom-right corner.
    const float scale = r->width / 120.0f;
    // The scale is measured from the laid-out width, so these checks hold for whatever blend the
    // canvas applies. At 0.5 the margin is 5 pixels, which puts the right edge near 635 and the
    // bottom near 355.
    EXPECT_NEAR(r->x + r->width, size.x - 10 * scale, 1.0f);
    EXPECT_NEAR(r->y + r->height, size.y - 10 * scale, 1.0f);
    auto green = [&](float x, float y) { return p.at(static_cast<int>(x), static_cast<int>(y)).g > 200; };
    // The probes sit 2 or 3 pixels off the edges, so rounding the rectangle to whole pixels cannot
    // decide the result.
    EXPECT_TRUE(green(r->x + 2, r->y + 2)) << size.x << "x" << size.y;
    EXPECT_TRUE(green(r->x + r->width - 2, r->y + r->height - 2)) << size.x << "x" << size.y;
    EXPECT_FALSE(green(r->x - 3, r->y + r->height / 2)) << size.x << "x" << size.y;
    EXPECT_FALSE(green(size.x - 2.0f, size.y - 2.0f)) << "the margin stays clear";
    EXPECT_FALSE(green(size.x / 2.0f, size.y / 2.0f));
  }
}

TEST_F(UiPixels, ImageFillsShowOnlyTheirShare) {
  load(hud(R"({"name": "Bar", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 100]},
      {"type": "Image", "color": [1, 0, 0, 1], "fillMethod": 1, "fillAmount": 0.25}]},
    {"name": "Dial", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [200, 200]},
      {"type": "Image", "color": [1, 0, 0, 1], "fillMethod": 3, "fillAmount": 0.5, "fillOrigin": 2}]})"));
  const Pixels p = frame();
  auto* ui = world->system<UiSystem>();
  const Rect bar = *ui->screenRectOf(*world->find("/Hud/Bar"));
  // The probes at 10% and 40% of the width lie on either side of the 25% cut. On a bar 200 pixels
  // wide the fill ends at 50, and they read at 20 and 80.
  const int midY = static_cast<int>(bar.y + bar.height / 2);
  // Horizontal, from the left: the first quarter is red, the rest is not.
  EXPECT_GT(p.at(static_cast<int>(bar.x + bar.width * 0.1f), midY).r, 200);
  EXPECT_LT(p.at(static_cast<int>(bar.x + bar.width * 0.4f), midY).r, 10);
  // Radial from the top, half way clockwise: the right half of the dial.
  const Rect dial = *ui->screenRectOf(*world->find("/Hud/Dial"));
  // At half fill the cut runs vertically through the dial's centre, so the probes stay a quarter
  // of the width away from it, one on each side.
  const int dy = static_cast<int>(dial.y + dial.height * 0.5f);
  EXPECT_GT(p.at(static_cast<int>(dial.x + dial.width * 0.75f), dy).r, 200);
  EXPECT_LT(p.at(static_cast<int>(dial.x + dial.width * 0.25f), dy).r, 10);
}

}  // namespace
}  // namespace engine::test
