#pragma once
// The windowed game: opens the window, hands the renderer a GPU, and runs frames with measured
// real time until the window is closed (or a screenshot was taken). Keys of its own: F11
// fullscreen, F1 the developer overlay. Every SDL event also goes to the input concern.
//
// The world must have the render concern installed and its first scene loaded. Returns the
// process exit status: 0; kNoWindowStatus after printing one line when no window can open (no
// display, or none with the GL asked for); 1 when drawing fails.

#include "window/dev_overlay.h"

namespace engine {

class World;
struct WindowOptions;

inline constexpr int kNoWindowStatus = 2;

// `console` runs the overlay console's lines (see window/console.h); none leaves it out.
int runWindowed(World& world, const WindowOptions& options, ConsoleRunner console = {});

}  // namespace engine
