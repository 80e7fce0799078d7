/*
 * Merges the window choices of this command line with those stored by earlier runs. For each
 * choice, a flag given now sends the option's value to the store; otherwise a valid stored value
 * replaces the option's. It must run after parsing, which fills the options, and before the window
 * opens, or the stored size and mode come too late for it.
 */
#include "window/window_prefs.h"

#include <initializer_list>

#include <CLI/CLI.hpp>

#include "log/log.h"
#include "store/preference_store.h"
#include "window/window_options.h"

namespace engine {
namespace {

bool given(const CLI::App& app, std::initializer_list<const char*> flags) {
  for (const char* f : flags)
    if (app.count(f) > 0) return true;
  return false;
}

// A stored on/off choice: 0 or 1, else the current value stays.
void readSwitch(const PreferenceStore& prefs, const char* key, bool& value) {
  if (!prefs.hasKey(key)) return;
  const int v = prefs.getInt(key, value ? 1 : 0);
  if (v == 0 || v == 1)
    value = v == 1;
  else
    log::warning("preference {} = {} is not 0 or 1; using {}", key, v, value ? 1 : 0);
}

}  // namespace

void rememberWindowChoices(const CLI::App& app, PreferenceStore& prefs, WindowOptions& options) {
  if (given(app, {"--fullscreen", "--windowed"}))
    prefs.setInt(kWindowFullscreenKey, options.fullscreen ? 1 : 0);
  else
    readSwitch(prefs, kWindowFullscreenKey, options.fullscreen);

  if (given(app, {"--size"})) {
    prefs.setInt(kWindowWidthKey, options.size.x);
    prefs.setInt(kWindowHeightKey, options.size.y);
  } else if (prefs.hasKey(kWindowWidthKey) || prefs.hasKey(kWindowHeightKey)) {
    // The stored numbers go back through parseWindowSize() and so meet the same limits as the
    // flag. If only a width of 1280 is stored, the text is "1280x0", which is refused, and the
    // current size stays.
    const std::string text = fmt::format("{}x{}", prefs.getInt(kWindowWidthKey, 0), prefs.getInt(kWindowHeightKey, 0));
    try {
      options.size = parseWindowSize(text);
    } catch (const std::exception& e) {
      log::warning("preferences {} and {}: {}; using {}x{}", kWindowWidthKey, kWindowHeightKey, e.what(),
                   options.size.x, options.size.y);
    }
  }

  if (given(app, {"--gles", "--gl"}))
    prefs.setInt(kGraphicsEsKey, options.gles ? 1 : 0);
  else
    readSwitch(prefs, kGraphicsEsKey, options.gles);

  if (given(app, {"--pause-on-focus-loss", "--no-pause-on-focus-loss"}))
    prefs.setInt(kPauseOnFocusLossKey, options.pauseOnFocusLoss ? 1 : 0);
  else
    readSwitch(prefs, kPauseOnFocusLossKey, options.pauseOnFocusLoss);
}

}  // namespace engine
