#pragma once
// On-screen touch controls, placed on a canvas like any widget (an Image on the same object
// makes them visible and receives the touch). Each finger is followed on its own, so a thumb
// on the stick and another on a button work together; on desktop the mouse is a finger.

#include <string>

#include <glm/vec2.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/pointer.h"
#include "ui/rect_transform.h"

namespace engine {

class AudioSource;

// A thumb stick: dragging from its centre sets its axes to the offset over movementRange
// (right and up positive), and moves the handle with the finger; letting go returns both to 0.
// Its child "Label" shows the keys that push the same axes on a desktop.
class TouchJoystick : public Component, public PointerTarget {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  bool useHorizontal = true;
  bool useVertical = true;
  float movementRange = 100.0f;  // canvas units
  Handle<RectTransform> handle;   // the knob, moved by anchoredPosition

  glm::vec2 value() const { return value_; }

  void onWake() override;
  void onDisable() override { reset(); }
  void onDestroy() override { reset(); }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerMove(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  static void reflect(Reflector<TouchJoystick>& r) {
    r.field("horizontalAxis", &TouchJoystick::horizontalAxis);
    r.field("verticalAxis", &TouchJoystick::verticalAxis);
    r.field("useHorizontal", &TouchJoystick::useHorizontal);
    r.field("useVertical", &TouchJoystick::useVertical);
    r.field("movementRange", &TouchJoystick::movementRange);
    r.field("handle", &TouchJoystick::handle);
  }

 private:
  void follow(const PointerEvent& e);
  void publish();
  void reset();
  std::string source() const;
  int finger_ = -1000;
  glm::vec2 centre_{0.0f};
  glm::vec2 value_{0.0f};
};

// A button of the virtual-input layer: held while a finger is on it. It holds the virtual
// button `buttonName`, and, when `axisName` is set, holds that axis at `axisValue` (pedals).
// Its child "Label" shows the button's key on a desktop.
class TouchButton : public Component, public PointerTarget {
 public:
  std::string buttonName = "Jump";
  std::string axisName;
  float axisValue = 1.0f;
  // Clicks (the shared press sound) as the first finger goes down.
  bool pressSound = true;

  bool held() const { return fingers_ > 0; }

  void onWake() override;
  void onDisable() override { reset(); }
  void onDestroy() override { reset(); }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  static void reflect(Reflector<TouchButton>& r) {
    r.field("buttonName", &TouchButton::buttonName);
    r.field("axisName", &TouchButton::axisName);
    r.field("axisValue", &TouchButton::axisValue);
    r.field("pressSound", &TouchButton::pressSound);
  }

 private:
  void reset();
  std::string source() const;
  int fingers_ = 0;
  Handle<AudioSource> pressVoice_;
};

}  // namespace engine
