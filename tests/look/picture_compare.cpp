/*
 * Scores how much two RGBA pictures resemble each other and turns the scores into a verdict. A raw
 * picture first goes through keptForm, which shrinks it and coarsens its colours; compare then
 * measures two pictures of that form, and alike holds the result against fixed bounds. Brightness
 * structure and colour distance are measured separately, so a change of hue that barely alters
 * brightness can still count. The functions share no state.
 */
#include "picture_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

namespace ironshift::look {
namespace {

// The weights add up to 1, so the result stays within 0 to 255, the range c1 and c2 are scaled
// for. Alpha is ignored.
std::vector<double> luma(const engine::Pixels& p) {
  std::vector<double> y(static_cast<size_t>(p.width) * p.height);
  for (size_t i = 0; i < y.size(); ++i)
    y[i] = 0.299 * p.rgba[i * 4] + 0.587 * p.rgba[i * 4 + 1] + 0.114 * p.rgba[i * 4 + 2];
  return y;
}

}  // namespace

Likeness compare(const engine::Pixels& a, const engine::Pixels& b) {
  Likeness l;
  // The Likeness returned here has ssim 0, which alike refuses, so pictures of unequal size never
  // pass even though farPixels is 0 too.
  if (a.width != b.width || a.height != b.height || a.width < 8 || a.height < 8) return l;
  const std::vector<double> ya = luma(a), yb = luma(b);
  // The usual constants for 8-bit values: they keep flat windows from dividing by nothing.
  constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  constexpr int kWindow = 8, kStride = 4;
  double sum = 0;
  int windows = 0;
  l.worstWindow = 1;
  // Only whole windows count: at height 90 the last starts at row 80, leaving rows 88 and 89 to
  // the far pixel count alone.
  for (int y0 = 0; y0 + kWindow <= a.height; y0 += kStride)
    for (int x0 = 0; x0 + kWindow <= a.width; x0 += kStride) {
      double ma = 0, mb = 0;
      for (int y = y0; y < y0 + kWindow; ++y)
        for (int x = x0; x < x0 + kWindow; ++x) {
          ma += ya[static_cast<size_t>(y) * a.width + x];
          mb += yb[static_cast<size_t>(y) * a.width + x];
        }
      constexpr double n = kWindow * kWindow;
      ma /= n;
      mb /= n;
      double va = 0, vb = 0, cov = 0;
      for (int y = y0; y < y0 + kWindow; ++y)
        for (int x = x0; x < x0 + kWindow; ++x) {
          const double da = ya[static_cast<size_t>(y) * a.width + x] - ma;
          const double db = yb[static_cast<size_t>(y) * a.width + x] - mb;
          va += da * da;
          vb += db * db;
          cov += da * db;
        }
      va /= n - 1;
      vb /= n - 1;
      cov /= n - 1;
      // In two flat windows the variances and covariance are 0, so the second factor is c2 / c2 =
      // 1 and only the mean brightness decides.
      const double s = ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
      sum += s;
      l.worstWindow = std::min(l.worstWindow, s);
      ++windows;
    }
  l.ssim = sum / windows;
  size_t far = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    for (size_t k = 0; k < 3; ++k)
      if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > Likeness::kFar) {
        ++far;
        // One far channel is enough, and a pixel counts once however many are off.
        break;
      }
  l.farPixels = static_cast<double>(far) / static_cast<double>(a.rgba.size() / 4);
  return l;
}

bool alike(const Likeness& l, std::string& why) {
  // Measured: the same view drawn twice scored 1 (the explosion 0.99999) with no far pixels;
  // a restyled HUD (new labels, icons and minimap) scored 0.92-0.96 with 1.8-3.4 % far pixels
  // over the level views. The bounds leave room for a driver's rounding, not for a new look.
  constexpr double kMinSsim = 0.93, kMaxFar = 0.02;
  // worstWindow is reported but not judged, so a small moved spark can pass.
  if (l.ssim >= kMinSsim && l.farPixels <= kMaxFar) return true;
  why = fmt::format("similarity {:.4f} (at least {} wanted), worst window {:.3f}, {:.2f} % of pixels far off "
                    "(at most {} % wanted)",
                    l.ssim, kMinSsim, l.worstWindow, 100 * l.farPixels, 100 * kMaxFar);
  return false;
}

engine::Pixels halved(const engine::Pixels& p) {
  engine::Pixels h;
  h.width = p.width / 2;
  h.height = p.height / 2;
  h.rgba.resize(static_cast<size_t>(h.width) * h.height * 4);
  for (int y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x)
      for (int k = 0; k < 4; ++k) {
        // An odd last row or column is dropped; the + 2 below rounds to nearest, so a sum of 3
        // gives 1, not 0.
        auto at = [&](int dx, int dy) {
          return int(p.rgba[(static_cast<size_t>(2 * y + dy) * p.width + 2 * x + dx) * 4 + k]);
        };
        h.rgba[(static_cast<size_t>(y) * h.width + x) * 4 + k] =
            static_cast<std::uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
      }
  return h;
}

engine::Pixels keptForm(const engine::Pixels& p, int levels) {
  engine::Pixels k = halved(p);
  // With 16 levels the step is 16 and 100 becomes 6 * 16 + 8 = 104, the middle of its step. The
  // clamp keeps the step from reaching 0.
  const int step = 256 / std::clamp(levels, 2, 256);
  for (size_t i = 0; i < k.rgba.size(); ++i)
    if (i % 4 != 3) k.rgba[i] = static_cast<std::uint8_t>(std::min(255, k.rgba[i] / step * step + step / 2));
  return k;
}

engine::Pixels difference(const engine::Pixels& a, const engine::Pixels& b) {
  engine::Pixels d = a;
  for (size_t i = 0; i + 3 < d.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    int most = 0;
    for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
    for (size_t k = 0; k < 3; ++k) d.rgba[i + k] = static_cast<std::uint8_t>(a.rgba[i + k] / 4);
    // Red 200 with a largest difference of 20 gives 50 + 80 = 130.
    d.rgba[i] = static_cast<std::uint8_t>(std::min(255, d.rgba[i] + most * 4));
    d.rgba[i + 3] = 255;
  }
  return d;
}

}  // namespace ironshift::look
