/*
 * Checks how canvas scale, anchors, pivots and object scale turn scene data into screen
 * rectangles, and how text, partly filled images and the draw list follow from them. Most tests
 * load a small JSON scene into the fixture's world, may set a screen size, then read rectangles or
 * draw items from the UI system and compare them with values worked out by hand. Canvas scaling
 * and fill polygons are also called directly, without a scene. Coordinates run from the top-left
 * corner with y pointing down, so an anchor y of 1 is the bottom edge.
 */
#include <cmath>

#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

struct LayoutTest : UiFixture {};

// A 200 × 80 button held 20 units off the top-right corner of a 1280 × 720 reference canvas.
constexpr const char* kCornerScene = R"([
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
   "children": [
     {"name": "Pause", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
        "pivot": [1, 0], "anchoredPosition": [-20, 20], "sizeDelta": [200, 80]}, {"type": "Image"}]}
   ]}
])";

// Takes the scale from the canvas itself, so this checks placement and leaves the scale formula to
// another test. At 1920 × 1080 the scale is 1.5: the right edge lies at 1920 - 30 = 1890, the top
// at 30, and the button measures 300 × 120.
TEST_F(LayoutTest, CornerAnchoredWidgetStaysInItsCornerAtEveryScreenSize) {
  load(kCornerScene);
  const Canvas& canvas = *world.find("/Canvas")->getComponent<Canvas>();
  struct Case {
    float w, h;
  };
  for (Case c : {Case{1280, 720}, Case{1920, 1080}, Case{2400, 1080}, Case{1080, 2400}, Case{720, 1280}}) {
    ui->setScreenSize({c.w, c.h});
    const float s = canvas.scaleFor({c.w, c.h});
    const Rect r = rectOf("/Canvas/Pause");
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_NEAR(r.x + r.width, c.w - 20 * s, 1e-3);
    EXPECT_NEAR(r.y, 20 * s, 1e-3);
    EXPECT_NEAR(r.width, 200 * s, 1e-3);
    EXPECT_NEAR(r.height, 80 * s, 1e-3);
  }
}

// The object's scale grows the rectangle about its pivot (a pulsing button), children are laid
// out in the scaled one, and a scale past zero leaves an empty box rather than a flipped one.
TEST_F(LayoutTest, ObjectScaleResizesAboutThePivotWithItsChildren) {
  load(R"([
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
     "children": [
       {"name": "Button", "scale": [0.5, 2, 1], "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [0, 0], "pivot": [0.5, 0.5], "anchoredPosition": [200, 100], "sizeDelta": [100, 40]},
          {"type": "Image"}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]}
     ]}
  ])");
  ui->setScreenSize({1280, 720});
  // The screen equals the reference, so the canvas scale is 1. Width is 100 × 0.5 = 50 about x
  // 200, starting at 175; height is 40 × 2 = 80 about y 100, starting at 60.
  const Rect b = rectOf("/Canvas/Button");
  EXPECT_NEAR(b.x, 175, 1e-3);
  EXPECT_NEAR(b.width, 50, 1e-3);
  EXPECT_NEAR(b.y, 60, 1e-3);
  EXPECT_NEAR(b.height, 80, 1e-3);
  // The label has stretched anchors and no size of its own, so it must match the scaled button and
  // not the 100 × 40 one.
  const Rect l = rectOf("/Canvas/Button/Label");
  EXPECT_NEAR(l.x, b.x, 1e-3);
  EXPECT_NEAR(l.width, b.width, 1e-3);
  world.find("/Canvas/Button")->transform().setLocalScale({-0.1f, 1, 1});
  EXPECT_EQ(rectOf("/Canvas/Button").width, 0.0f);
}

// The blend averages the base-2 logarithms of the two ratios. For 2560 × 720 they are 2 and 1, so
// halfway is 2^0.5, about 1.414, where a plain average would give 1.5. For 2560 × 360 they are 2
// and 0.5, which cancel to 1.
TEST_F(LayoutTest, ScaleMatchesWidthHeightOrALogBlend) {
  struct Case {
    float match;
    glm::vec2 screen;
    float want;
  };
  const Case cases[] = {
      {0.0f, {2560, 720}, 2.0f},             // width only
      {1.0f, {2560, 720}, 1.0f},             // height only
      {0.5f, {2560, 360}, 1.0f},             // twice as wide, half as high: cancels out
      {0.5f, {1920, 1080}, 1.5f},            // same aspect: either side
      {0.5f, {2560, 720}, std::sqrt(2.0f)},  // halfway in log space
  };
  // No reference resolution is set, so the expected values below depend on the default being 1280
  // × 720.
  Canvas c;
  for (const auto& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.scaleFor(k.screen), k.want, 1e-4) << "match " << k.match << " screen " << k.screen.x;
  }
  // Expand: the reference rectangle always fits, whatever the match.
  c.screenMatchMode = ScreenMatchMode::Expand;
  // Expand takes the smaller ratio. 800 × 600 gives 0.625 and 0.833, so 0.625; 2340 × 1080 gives
  // 1.828 and 1.5, so 1.5.
  for (const auto& k : {Case{0.5f, {800, 600}, 0.625f}, Case{0.0f, {2340, 1080}, 1.5f}, Case{1.0f, {720, 1280}, 0.5625f},
                        Case{0.5f, {2560, 1440}, 2.0f}}) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.scaleFor(k.screen), k.want, 1e-4) << "expand, screen " << k.screen.x << "x" << k.screen.y;
    // The rectangle is in canvas units: 800 × 600 at 0.625 becomes 1280 × 960, with the spare room
    // going to the height. The small tolerance allows for float division.
    const Rect r = c.rectFor(k.screen);
    EXPECT_GE(r.width, 1280 - 1e-2f);
    EXPECT_GE(r.height, 720 - 1e-2f);
  }
  // In this mode the screen size plays no part, so even a 100 × 100 screen gives the factor as
  // set.
  c.scaleMode = CanvasScaleMode::ConstantPixelSize;
  c.scaleFactor = 3;
  EXPECT_EQ(c.scaleFor({100, 100}), 3.0f);
}

TEST_F(LayoutTest, StretchedAnchorsInsetByNegativeSizeAndNest) {
  load(R"([
    {"name": "C", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -20]}],
       "children": [
         {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0.5, 1],
            "pivot": [0, 1], "sizeDelta": [0, 30]}]}
       ]}
    ]}
  ])");
  // The size is added to the span between the anchors: 1280 - 40 = 1240 and 720 - 20 = 700. With
  // the default pivot the difference is shared by both sides, hence 20 and 10.
  const Rect panel = rectOf("/C/Panel");
  EXPECT_FLOAT_EQ(panel.x, 20);
  EXPECT_FLOAT_EQ(panel.y, 10);
  EXPECT_FLOAT_EQ(panel.width, 1240);
  EXPECT_FLOAT_EQ(panel.height, 700);
  // The anchors span half of 1240, so 620. Both y anchors and the pivot sit at the bottom, so the
  // bar ends where the panel does, at 10 + 700 = 710.
  const Rect bar = rectOf("/C/Panel/Bar");  // bottom-left half of the panel, 30 high
  EXPECT_FLOAT_EQ(bar.x, 20);
  EXPECT_FLOAT_EQ(bar.width, 620);
  EXPECT_FLOAT_EQ(bar.y + bar.height, 710);
  EXPECT_FLOAT_EQ(bar.height, 30);
}

TEST_F(LayoutTest, ObjectsOffACanvasHaveNoRectangle) {
  load(R"([{"name": "Loose", "components": [{"type": "RectTransform"}]}])");
  // The result is optional and empty without a canvas above the object, so callers must test it
  // before using the rectangle.
  EXPECT_FALSE(ui->screenRectOf(*world.find("/Loose")));
}

TEST_F(LayoutTest, FillAmountIsClampedWhoeverWritesIt) {
  load(R"([{"name": "C", "components": [{"type": "Canvas"}], "children": [
    {"name": "Low", "components": [{"type": "Image", "fillAmount": -0.5}]},
    {"name": "High", "components": [{"type": "Image", "fillAmount": 1.5}]}]}])");
  EXPECT_EQ(world.find("/C/Low")->getComponent<Image>()->fillAmount, 0.0f);
  Image& img = *world.find("/C/High")->getComponent<Image>();
  EXPECT_EQ(img.fillAmount, 1.0f);
  struct Case {
    float in, want;
  };
  // The NaN case matters because it fails every ordered comparison, so a plain pair of limit
  // checks would let it through; here it has to become 0.
  for (Case c : {Case{0.9f, 0.9f}, Case{-3, 0}, Case{7, 1}, Case{std::nanf(""), 0}}) {
    img.fillAmount = c.in;
    EXPECT_EQ(static_cast<float>(img.fillAmount), c.want) << "code wrote " << c.in;
    std::string err;
    // The second way in is the reflected field, as a script would use. An out-of-range number is
    // accepted and clamped, while the wrong type, tried at the end, is refused with false.
    ASSERT_TRUE(img.type().field("fillAmount")->set(img, Value(c.in), err)) << err;
    EXPECT_EQ(img.type().field("fillAmount")->get(img).as<float>(), c.want) << "a script wrote " << c.in;
  }
  std::string err;
  EXPECT_FALSE(img.type().field("fillAmount")->set(img, Value("full"), err));
}

TEST_F(LayoutTest, FillPolygonShowsTheFilledPart) {
  const Rect r{0, 0, 100, 50};
  // For straight fills the points start at the top-left and go clockwise, so h[1] is the top-right
  // corner of the filled part, at 100 × 0.25 = 25.
  auto h = fillPolygon(r, FillMethod::Horizontal, 0.25f, 0, true);
  ASSERT_EQ(h.size(), 4u);
  EXPECT_FLOAT_EQ(h[1].x, 25);
  // Origin 1 fills from the right, so the left edge moves to 100 - 25 = 75.
  auto fromRight = fillPolygon(r, FillMethod::Horizontal, 0.25f, 1, true);
  EXPECT_FLOAT_EQ(fromRight[0].x, 75);
  auto v = fillPolygon(r, FillMethod::Vertical, 0.5f, 0, true);  // from the bottom
  EXPECT_FLOAT_EQ(v[0].y, 25);
  EXPECT_FLOAT_EQ(v[2].y, 50);
  // Nothing filled gives no points at all, not a polygon of zero area.
  EXPECT_TRUE(fillPolygon(r, FillMethod::Radial360, 0.0f, 2, true).empty());

  // A quarter from the top, clockwise: the top-right quarter of the rectangle.
  auto q = fillPolygon(r, FillMethod::Radial360, 0.25f, 2, true);
  // The centre comes first, then the start of the sweep at the top middle, the corner passed on
  // the way, and the right middle where 90 degrees end.
  std::vector<glm::vec2> want = {{50, 25}, {50, 0}, {100, 0}, {100, 25}};
  ASSERT_EQ(q.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(q[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(q[i].y, want[i].y, 1e-3) << i;
  }
  // Counter-clockwise goes to the left instead.
  auto ccw = fillPolygon(r, FillMethod::Radial360, 0.25f, 2, false);
  EXPECT_NEAR(ccw[2].x, 0, 1e-3);
  EXPECT_EQ(fillPolygon(r, FillMethod::Radial360, 1.0f, 0, true).size(), 7u);  // centre, start, 4 corners, end
}

TEST_F(LayoutTest, TextWrapsInsideItsRectangleAndAligns) {
  load(R"([{"name": "C", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
    {"name": "T", "components": [{"type": "RectTransform", "sizeDelta": [160, 200]},
      {"type": "Text", "text": "Mission failed, try again with the big robot", "fontSize": 20, "alignment": 4}]}]}])");
  auto items = ui->drawList();
  ASSERT_EQ(items.size(), 1u);
  const auto& t = items[0].text;
  ASSERT_GT(t.lines.size(), 1u);
  EXPECT_FALSE(t.fontFile.empty()) << "DejaVu should open without a window";
  const Rect r = items[0].rect;
  std::string joined;
  for (const auto& l : t.lines) {
    EXPECT_LE(l.rect.width, r.width + 0.5f) << l.text;
    // Equal gaps left and right of the line mean it is centred, whatever its measured width.
    EXPECT_NEAR(l.rect.x - r.x, (r.x + r.width) - (l.rect.x + l.rect.width), 1.0f) << "centred: " << l.text;
    // Lines are joined with one space because wrapping drops the space it breaks at; the
    // comparison below then shows that no word was lost, split or moved.
    joined += (joined.empty() ? "" : " ") + l.text;
  }
  EXPECT_EQ(joined, "Mission failed, try again with the big robot");
  const float top = t.lines.front().rect.y - r.y, bottom = (r.y + r.height) - (t.lines.back().rect.y + t.lines.back().rect.height);
  EXPECT_NEAR(top, bottom, 1.0f) << "centred vertically";
}

// Font names pass the asset path check even when code sets them past the field's rule: a
// name that leaves the font folders opens nothing, though the file there is a real font.
TEST_F(LayoutTest, FontNamesOutsideTheFontFoldersOpenNothing) {
  load(R"([{"name": "C", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
    {"name": "T", "components": [{"type": "RectTransform", "sizeDelta": [160, 200]},
      {"type": "Text", "text": "hello", "fontSize": 20}]}]}])");
  Text* text = world.find("/C/T")->getComponent<Text>();
  const char* escapes[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "../dejavu/DejaVuSans.ttf"};
  for (const char* font : escapes) {
    SCOPED_TRACE(font);
    // Assigning the member bypasses the check made when a field is set from data, so the name has
    // to be checked again where the font is opened.
    text->font = font;
    auto items = ui->drawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].text.fontFile.empty());
    EXPECT_FALSE(items[0].text.lines.empty()) << "still laid out, measured roughly";
  }
}

TEST_F(LayoutTest, TheSameLabelInTwoPlacesIsLaidOutInEach) {
  load(R"([{"name": "C", "components": [{"type": "Canvas", "scaleMode": 0}], "children": [
    {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [100, 40]}, {"type": "Text", "text": "Go"}]},
    {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [200, 100], "sizeDelta": [100, 40]}, {"type": "Text", "text": "Go"}]}]}])");
  for (int round = 0; round < 2; ++round) {  // the second round reads the remembered layout
    auto items = ui->drawList();
    ASSERT_EQ(items.size(), 2u);
    // Both labels have the same text, font and size, so they may share one remembered layout. It
    // must be placed anew for each rectangle: from -300 to 200 is 500 across, and 0 to 100 is 100
    // down.
    EXPECT_FLOAT_EQ(items[1].text.lines[0].rect.x - items[0].text.lines[0].rect.x, 500);
    EXPECT_FLOAT_EQ(items[1].text.lines[0].rect.y - items[0].text.lines[0].rect.y, 100);
    EXPECT_FLOAT_EQ(items[0].text.lines[0].rect.x, items[0].rect.x);
  }
}

TEST_F(LayoutTest, DrawListFollowsSortOrderThenSceneOrder) {
  load(R"([
    {"name": "Top", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [{"name": "T1", "components": [{"type": "Image"}]}]},
    {"name": "Base", "components": [{"type": "Canvas"}], "children": [
      {"name": "B1", "components": [{"type": "Image"}], "children": [{"name": "B1a", "components": [{"type": "Image"}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Image"}]},
      {"name": "B2", "components": [{"type": "Image", "fillMethod": 1, "fillAmount": 0}]},
      {"name": "B3", "components": [{"type": "Image"}]}]}
  ])");
  std::vector<std::string> order;
  for (const auto& d : ui->drawList()) order.push_back(d.widget->object().name());
  // Top comes first in the scene but has sort order 5, so it is drawn last. A parent precedes its
  // children, and they precede its next sibling. Hidden is inactive and B2 is filled to 0, so
  // neither gives an item.
  EXPECT_EQ(order, (std::vector<std::string>{"B1", "B1a", "B3", "T1"}));
}

}  // namespace
}  // namespace engine::test
