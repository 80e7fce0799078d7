/*
 * Registers the window's flags with a CLI11 app, each with a callback that writes into the
 * options. A field whose flags are not given keeps the value it had. The callbacks hold a
 * reference to `options`, so that object must live until parsing is over. A bad value ends in a
 * CLI::ValidationError naming the flag, and the fields it was meant for stay unchanged.
 */
#include "window/window_cli.h"

#include <cmath>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/error.h"
#include "window/window_options.h"

namespace engine {

void addWindowFlags(CLI::App& app, WindowOptions& options) {
  app.add_flag_callback("--fullscreen", [&options] { options.fullscreen = true; }, "Start fullscreen (F11 toggles; remembered)");
  app.add_flag_callback("--windowed", [&options] { options.fullscreen = false; }, "Start in a window, the default (remembered)");
  app.add_option_function<std::string>(
         "--size",
         [&options](const std::string& s) {
           // CLI11's parse handling catches its own error types, so the engine's Error is turned
           // into one of them with its text kept.
           try {
             options.size = parseWindowSize(s);
           } catch (const Error& e) {
             throw CLI::ValidationError("--size", e.what());
           }
         },
         "Window size, WIDTHxHEIGHT (default 1280x720; remembered)")
      ->type_name("WxH");
  app.add_option_function<int>(
         "--fps-cap",
         [&options](int n) {
           if (n < 0) throw CLI::ValidationError("--fps-cap", "must be 0 (no cap) or more");
           options.fpsCap = n;
         },
         "At most this many frames per second (0: no cap)")
      ->type_name("N");
  app.add_flag_callback("--no-vsync", [&options] { options.vsync = false; }, "Do not wait for the display");
  app.add_flag_callback("--gles", [&options] { options.gles = true; },
                        "Draw with OpenGL ES 3.0, as on phones (remembered)");
  app.add_flag_callback("--gl", [&options] { options.gles = false; }, "Draw with OpenGL 3.3 core, the default (remembered)");
  app.add_flag_callback("--pause-on-focus-loss", [&options] { options.pauseOnFocusLoss = true; },
                        "Pause while the window has no focus, the default (remembered)");
  app.add_flag_callback("--no-pause-on-focus-loss", [&options] { options.pauseOnFocusLoss = false; },
                        "Keep running when the window loses focus (remembered)");
  app.add_option_function<std::vector<std::string>>(
         "--screenshot",
         [&options](const std::vector<std::string>& v) {
           double seconds = -1;
           try {
             size_t used = 0;
             seconds = std::stod(v.at(0), &used);
             // stod stops at the first character it cannot use: "2s" gives 2 with one character of
             // two used, so the whole text is refused.
             if (used != v[0].size()) seconds = -1;
           } catch (const std::exception&) {
             seconds = -1;
           }
           // stod also accepts "nan" and "inf". NaN fails the first test, as comparisons with it
           // are false, and infinity fails the second.
           if (!(seconds >= 0) || !std::isfinite(seconds))
             throw CLI::ValidationError("--screenshot", "SECONDS \"" + v.at(0) + "\" is not a number of seconds (0 or more)");
           const std::filesystem::path file = v.at(1);
           // The comparison is case-sensitive, so shot.PNG is refused.
           if (file.extension() != ".png") throw CLI::ValidationError("--screenshot", "FILE \"" + v[1] + "\" must end in .png");
           options.screenshotAfter = seconds;
           options.screenshotFile = file;
         },
         "Save the window as a PNG once SECONDS of game time have passed, then quit")
      ->expected(2)
      ->type_name("SECONDS FILE.png");
}

}  // namespace engine
