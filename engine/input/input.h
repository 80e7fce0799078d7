#pragma once
// The calls game code makes to read input, in the style of a cross-platform virtual-input
// layer: named axes and buttons whatever feeds them (keys, mouse, gamepad, on-screen controls).
// They read the running game's input system; with none installed they read as idle.

#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Input {
 public:
  static float getAxis(std::string_view name);
  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);
  // Keys by SDL name; the back key is "Escape".
  static bool getKey(std::string_view name);
  static bool getKeyDown(std::string_view name);
  static bool getKeyUp(std::string_view name);
  // The primary pointer (left mouse button or first finger).
  static bool getPointer();
  static bool getPointerDown();
  static bool getPointerUp();
  static glm::vec2 pointerPosition();
  // Virtual presses from the game's own on-screen controls, held under the name `source`.
  static void setButtonDown(std::string_view name, std::string_view source = "game");
  static void setButtonUp(std::string_view name, std::string_view source = "game");
  static void setAxis(std::string_view name, float value, std::string_view source = "game");
};

}  // namespace engine
