#pragma once
// The key map: which keys, mouse buttons, mouse motion and gamepad controls feed each named
// axis and button. Read from content/input/bindings.json; the built-in map (the same as the
// shipped file) serves when there is none.
//
//   {"axes":    {"Horizontal": {"negative": ["A", "Left"], "positive": ["D", "Right"],
//                               "gamepadAxis": "leftx"},
//                "Mouse X":    {"mouse": "x", "sensitivity": 0.1}},
//    "buttons": {"Jump": {"keys": ["Space"], "gamepad": ["a"]},
//                "Fire1": {"keys": ["Left Ctrl"], "mouse": ["left"]}}}
//
// "does" (what the control does) and "touch" (its on-screen control) are for players: the
// README's Controls section is made from them by tools/controls.
//
// Keys are named as SDL names them ("A", "Space", "Left Ctrl", "Escape") and mean physical
// positions, so WASD stays under the left hand on any layout. Gamepad names are SDL's
// ("a", "leftshoulder", "leftx", "triggerright").

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AxisBinding {
  std::vector<int> negative, positive;  // scancodes
  // Keyboard smoothing in units per second towards the keys' value, and back to 0 when
  // released; 0 jumps at once.
  float sensitivity = 0;
  float gravity = 0;
  int gamepadAxis = -1;  // SDL_GameControllerAxis, -1 for none
  bool invertGamepad = false;
  float deadZone = 0.2f;
  int mouseAxis = -1;  // 0 x, 1 y (up is positive), -1 for none
  float mouseSensitivity = 0.1f;
};

struct ButtonBinding {
  std::vector<int> keys;            // scancodes
  std::vector<int> mouseButtons;    // SDL_BUTTON_LEFT ...
  std::vector<int> gamepadButtons;  // SDL_GameControllerButton
};

struct InputBindings {
  std::map<std::string, AxisBinding, std::less<>> axes;
  std::map<std::string, ButtonBinding, std::less<>> buttons;

  // Parses the JSON text; `label` names the file in errors. Throws Error on any mistake.
  static InputBindings parse(const std::string& label, const std::string& text);
  // content/input/bindings.json when it exists, otherwise the built-in map.
  static InputBindings load(const std::filesystem::path& contentDir);
  static InputBindings defaults();
};

// The scancode of an SDL key name ("Escape", "A", "Left Ctrl"); 0 when there is none.
int scancodeOf(const std::string& name);

}  // namespace engine
