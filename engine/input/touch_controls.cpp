/*
 * Turns pointer events into virtual axes and buttons held in the InputSystem. Each event updates
 * the control's own state, which is then written under a source string built from the control's
 * address, so a press and its later release name the same source. Disabling or destroying a
 * control runs the same reset as lifting the finger, so it does not leave its input held.
 */
#include "input/touch_controls.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/world.h"
#include "input/input_system.h"
#include "input/key_hints.h"
#include "ui/ui_system.h"

namespace engine {

namespace {
InputSystem* inputOf(const Component& c) { return c.world().system<InputSystem>(); }
}  // namespace

void TouchJoystick::onWake() {
  if (auto* input = inputOf(*this))
    addKeyHint(object(), stickKeysOf(input->bindings(), useHorizontal ? horizontalAxis : "", useVertical ? verticalAxis : ""));
}

std::string TouchJoystick::source() const { return fmt::format("stick@{}", static_cast<const void*>(this)); }

// A later finger takes the stick over; moves and lifts of the earlier one then fail the finger_
// test and are ignored.
void TouchJoystick::onPointerDown(const PointerEvent& e) {
  finger_ = e.finger;
  centre_ = e.targetRect.centre();
  follow(e);
}

void TouchJoystick::onPointerMove(const PointerEvent& e) {
  if (e.finger == finger_) follow(e);
}

void TouchJoystick::onPointerUp(const PointerEvent& e) {
  if (e.finger == finger_) reset();
}

void TouchJoystick::follow(const PointerEvent& e) {
  glm::vec2 d = (e.position - centre_) / (e.canvasScale > 0 ? e.canvasScale : 1.0f);  // canvas units
  const float range = movementRange > 0 ? movementRange : 1.0f;
  // Zeroed before the clamp, so a switched-off axis cannot use up the range of the other.
  if (!useHorizontal) d.x = 0;
  if (!useVertical) d.y = 0;
  // Clamped to a circle: with range 100 and scale 2, a finger (300, 400) from the centre gives
  // (150, 200), cut to (60, 80), and value_ becomes (0.6, -0.8).
  if (glm::length(d) > range) d = glm::normalize(d) * range;
  if (RectTransform* h = handle.get()) h->anchoredPosition = d;
  value_ = {d.x / range, -d.y / range};  // screen y grows downwards; up is positive
  publish();
}

void TouchJoystick::publish() {
  InputSystem* in = inputOf(*this);
  if (!in) return;
  const std::string src = source();
  if (!horizontalAxis.empty()) in->setVirtualAxis(horizontalAxis, src, value_.x);
  if (!verticalAxis.empty()) in->setVirtualAxis(verticalAxis, src, value_.y);
}

void TouchJoystick::reset() {
  finger_ = -1000;
  value_ = {0, 0};
  if (RectTransform* h = handle.get()) h->anchoredPosition = {0, 0};
  publish();
}

void TouchButton::onWake() {
  if (auto* input = inputOf(*this)) addKeyHint(object(), keyOf(input->bindings(), buttonName));
}

std::string TouchButton::source() const { return fmt::format("touch@{}", static_cast<const void*>(this)); }

void TouchButton::onPointerDown(const PointerEvent&) {
  // Later fingers only add to the count; the press is sent once.
  if (++fingers_ != 1) return;
  if (pressSound)
    if (auto* ui = world().system<UiSystem>()) ui->pressSound().play(object(), pressVoice_);
  InputSystem* in = inputOf(*this);
  if (!in) return;
  if (!buttonName.empty()) in->pressButton(buttonName, source());
  if (!axisName.empty()) in->setVirtualAxis(axisName, source(), axisValue);
}

void TouchButton::onPointerUp(const PointerEvent&) {
  // A reset may have zeroed the count with fingers still down; their late lifts stop here instead
  // of taking it below 0.
  if (fingers_ == 0 || --fingers_ != 0) return;
  reset();
}

void TouchButton::reset() {
  fingers_ = 0;
  InputSystem* in = inputOf(*this);
  if (!in) return;
  if (!buttonName.empty()) in->releaseButton(buttonName, source());
  if (!axisName.empty()) in->setVirtualAxis(axisName, source(), 0);
}

}  // namespace engine
