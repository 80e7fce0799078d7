// The picture comparison the screenshot tests rest on: what it lets pass and what it catches.
#include <gtest/gtest.h>

#include <string>

#include "picture_compare.h"

namespace ironshift::look {
namespace {

// A picture with detail everywhere: stripes and a gradient, as a textured scene has.
engine::Pixels scene(int w = 160, int h = 90) {
  engine::Pixels p;
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* c = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
      c[0] = static_cast<std::uint8_t>((x * 7 + y * 3) % 200 + 30);
      c[1] = static_cast<std::uint8_t>(((x / 6) % 2) * 120 + y);
      c[2] = static_cast<std::uint8_t>(255 - x);
      c[3] = 255;
    }
  return p;
}

void fill(engine::Pixels& p, int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      c[0] = r;
      c[1] = g;
      c[2] = b;
    }
}

struct Case {
  const char* name;
  void (*change)(engine::Pixels&);
  bool passes;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PictureCompare : public testing::TestWithParam<Case> {};

TEST_P(PictureCompare, PassesWobbleAndCatchesBreakage) {
  const Case& c = GetParam();
  const engine::Pixels want = scene();
  engine::Pixels got = want;
  c.change(got);
  std::string why;
  EXPECT_EQ(alike(compare(got, want), why), c.passes) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PictureCompare,
    testing::Values(
        Case{"same", [](engine::Pixels&) {}, true},
        // Every channel a level or two off, as another driver's rounding gives.
        Case{"rounding_noise",
             [](engine::Pixels& p) {
               for (size_t i = 0; i < p.rgba.size(); ++i)
                 if (i % 4 != 3) p.rgba[i] = static_cast<std::uint8_t>(std::min(255, p.rgba[i] + int(i % 3)));
             },
             true},
        // A small thing (a spark) drawn a frame apart.
        Case{"small_part_moved", [](engine::Pixels& p) { fill(p, 20, 20, 24, 24, 255, 255, 255); }, true},
        Case{"black_screen", [](engine::Pixels& p) { fill(p, 0, 0, p.width, p.height, 0, 0, 0); }, false},
        // A panel of the HUD gone: a tenth of the picture replaced by what was under it.
        Case{"panel_missing", [](engine::Pixels& p) { fill(p, 100, 10, 150, 40, 90, 140, 200); }, false},
        // The whole picture darker, as a broken light or tone map makes it.
        Case{"too_dark",
             [](engine::Pixels& p) {
               for (size_t i = 0; i < p.rgba.size(); ++i)
                 if (i % 4 != 3) p.rgba[i] = static_cast<std::uint8_t>(p.rgba[i] / 2);
             },
             false},
        // Upside down: everything there, nothing where it was.
        Case{"flipped",
             [](engine::Pixels& p) {
               const engine::Pixels o = p;
               for (int y = 0; y < p.height; ++y)
                 std::copy_n(&o.rgba[static_cast<size_t>(p.height - 1 - y) * p.width * 4], p.width * 4,
                             &p.rgba[static_cast<size_t>(y) * p.width * 4]);
             },
             false}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(PictureHalving, EachPixelIsTheMeanOfFour) {
  engine::Pixels p;
  p.width = 2;
  p.height = 2;
  p.rgba = {0, 0, 0, 255, 100, 0, 0, 255, 0, 200, 0, 255, 100, 200, 40, 255};
  const engine::Pixels h = halved(p);
  ASSERT_EQ(h.width, 1);
  ASSERT_EQ(h.height, 1);
  EXPECT_EQ(h.rgba[0], 50);
  EXPECT_EQ(h.rgba[1], 100);
  EXPECT_EQ(h.rgba[2], 10);
}

}  // namespace
}  // namespace ironshift::look
