#pragma once
// The window's command-line flags, for the executable that owns the command line:
// --fullscreen, --windowed, --size WxH, --fps-cap N, --no-vsync, --no-pause-on-focus-loss,
// --screenshot SECONDS FILE.png. Values are checked as they are parsed.

namespace CLI {
class App;
}

namespace engine {

struct WindowOptions;

void addWindowFlags(CLI::App& app, WindowOptions& options);

}  // namespace engine
