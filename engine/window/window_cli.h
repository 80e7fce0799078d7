#pragma once
// The window's command-line flags, for the executable that owns the command line:
// --fullscreen, --windowed, --size WxH, --gles, --gl, --fps-cap N, --no-vsync,
// --pause-on-focus-loss, --no-pause-on-focus-loss, --screenshot SECONDS FILE.png. Values are
// checked as they are parsed; window_prefs.h keeps the ones a player would want again.

namespace CLI {
class App;
}

namespace engine {

struct WindowOptions;

void addWindowFlags(CLI::App& app, WindowOptions& options);

}  // namespace engine
