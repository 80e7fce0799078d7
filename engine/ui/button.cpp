/*
 * Turns pointer events into a pressed state, a tint and onClick calls.
 */
#include "ui/button.h"

#include "audio/audio_source.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"
#include "ui/ui_system.h"

namespace engine {

glm::vec4 Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.invoke(object());
}

void Button::onWake() {
  for (const auto& p : onClick.check(object())) log::error("{}: Button.onClick {}", object().path(), p);
}

void Button::onPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  const bool first = !pressed();
  // The latest finger takes over the hold, silently if the button was already down. With finger 0
  // down and then finger 1, lifting 0 changes nothing; lifting 1 ends the press.
  pressedBy_ = e.finger;
  if (first && pressSound)
    if (auto* ui = world().system<UiSystem>()) ui->pressSound().play(object(), pressVoice_);
}

void Button::onPointerUp(const PointerEvent& e) {
  if (pressedBy_ == e.finger) pressedBy_ = kNone;
}

void Button::onPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
