#pragma once
// Compares a rendered picture with a reference: the structural similarity of their brightness
// (8 × 8 windows, half overlapping) and the share of pixels that moved far, so noise of a level
// or two passes and a missing, moved or recoloured part fails.

#include <string>

#include "window/screenshot.h"

namespace ironshift::look {

struct Likeness {
  double ssim = 0;          // mean over the windows, 1 for the same picture
  double worstWindow = 0;   // the lowest window's
  double farPixels = 0;     // share of pixels with a channel off by more than kFar
  static constexpr int kFar = 48;
};

// Both pictures must have the same size.
Likeness compare(const engine::Pixels& a, const engine::Pixels& b);
// Whether the likeness is close enough to call the picture unbroken; `why` says what failed.
bool alike(const Likeness& l, std::string& why);

// The picture halved in each direction (each pixel the mean of four).
engine::Pixels halved(const engine::Pixels& p);
// What the references keep of a window's picture: halved, each channel cut to `levels` steps,
// which keeps the files small (the fine grain of textures is what makes PNGs big).
engine::Pixels keptForm(const engine::Pixels& p, int levels = 16);
// Where the two differ, brightened, over a dimmed copy of `a`: for looking at a failure.
engine::Pixels difference(const engine::Pixels& a, const engine::Pixels& b);

}  // namespace ironshift::look
