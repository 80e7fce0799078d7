#pragma once
// The window choices a player makes on the command line are kept in the preference store, so
// the next run opens the same way: windowed or fullscreen, the size, OpenGL or OpenGL ES, and
// whether losing the focus pauses. A flag given now wins and is stored; a choice not given
// comes from the store, and a stored value that makes no sense is ignored with one warning.
// F11 in the window's loop stores its toggle under the same key.

namespace CLI {
class App;
}

namespace engine {

class PreferenceStore;
struct WindowOptions;

inline constexpr const char* kWindowFullscreenKey = "WindowFullscreen";
inline constexpr const char* kWindowWidthKey = "WindowWidth";
inline constexpr const char* kWindowHeightKey = "WindowHeight";
inline constexpr const char* kGraphicsEsKey = "GraphicsES";
inline constexpr const char* kPauseOnFocusLossKey = "PauseOnFocusLoss";

// `app` has been parsed with addWindowFlags filling `options`.
void rememberWindowChoices(const CLI::App& app, PreferenceStore& prefs, WindowOptions& options);

}  // namespace engine
