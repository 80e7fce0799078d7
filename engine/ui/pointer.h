#pragma once
// Pointer events as widgets receive them: a finger (or the mouse, finger -1) pressing,
// dragging and letting go. The UI sends a press to the handler under the topmost widget that
// receives touches, keeps sending that finger's moves and release to it, and sends a click
// when the finger is let go over the same handler.

#include <glm/vec2.hpp>

#include "ui/rect.h"

namespace engine {

// The mouse on desktop acts as this finger; scripts click with it too.
inline constexpr int kMouseFinger = -1;

struct PointerEvent {
  int finger = kMouseFinger;
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 pressPosition{0.0f};  // where this finger went down
  float canvasScale = 1.0f;       // screen pixels per canvas unit of the handler's canvas
  Rect targetRect;                // the handler's own rectangle, screen pixels
};

// Implemented by components that take pointer input (buttons, sliders, on-screen controls).
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerMove(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // Let go over the same handler it went down on.
  virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace engine
