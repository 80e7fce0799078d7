/*
 * Forwards every static call to the input system that is current at that moment. Without one,
 * queries answer false, 0 or the origin and the setters do nothing, so game code can poll at any
 * time. Virtual presses and axis values go in under the caller's source name, next to keys and
 * pads that feed the same name.
 */
#include "input/input.h"

#include "input/input_system.h"

namespace engine {

namespace {
// Asked afresh on each call, because the current system changes as systems are created and
// destroyed.
InputSystem* in() { return InputSystem::current(); }
}  // namespace

float Input::getAxis(std::string_view n) { return in() ? in()->axis(n) : 0.0f; }
bool Input::getButton(std::string_view n) { return in() && in()->button(n); }
bool Input::getButtonDown(std::string_view n) { return in() && in()->buttonDown(n); }
bool Input::getButtonUp(std::string_view n) { return in() && in()->buttonUp(n); }
bool Input::getKey(std::string_view n) { return in() && in()->key(n); }
bool Input::getKeyDown(std::string_view n) { return in() && in()->keyDown(n); }
bool Input::getKeyUp(std::string_view n) { return in() && in()->keyUp(n); }
bool Input::getPointer() { return in() && in()->pointerHeld(); }
bool Input::getPointerDown() { return in() && in()->pointerDown(); }
bool Input::getPointerUp() { return in() && in()->pointerUp(); }
glm::vec2 Input::pointerPosition() { return in() ? in()->pointerPosition() : glm::vec2(0.0f); }

void Input::setButtonDown(std::string_view n, std::string_view source) {
  if (in()) in()->pressButton(n, source);
}
void Input::setButtonUp(std::string_view n, std::string_view source) {
  if (in()) in()->releaseButton(n, source);
}
void Input::setAxis(std::string_view n, float value, std::string_view source) {
  if (in()) in()->setVirtualAxis(n, source, value);
}

}  // namespace engine
