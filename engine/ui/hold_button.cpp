/*
 * Counts the fingers on the button so that overlapping touches make one press and one release.
 */
#include "ui/hold_button.h"

#include "audio/audio_source.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"
#include "ui/ui_system.h"

namespace engine {

void HoldButton::onWake() {
  for (const auto& p : onPress.check(object())) log::error("{}: HoldButton.onPress {}", object().path(), p);
  for (const auto& p : onRelease.check(object())) log::error("{}: HoldButton.onRelease {}", object().path(), p);
}

void HoldButton::Press() {
  if (!isActiveAndEnabled()) return;
  pressing = true;
  onPress.invoke(object());
}

void HoldButton::Release() {
  // Forgets the fingers still down, so their later lifts do not release again.
  fingers_ = 0;
  // Runs onRelease only if something is held, including when code set the flag.
  if (!pressing) return;
  pressing = false;
  onRelease.invoke(object());
}

void HoldButton::onPointerDown(const PointerEvent&) {
  if (fingers_++ != 0) return;
  if (pressSound && isActiveAndEnabled())
    if (auto* ui = world().system<UiSystem>()) ui->pressSound().play(object(), pressVoice_);
  Press();
}

void HoldButton::onPointerUp(const PointerEvent&) {
  // The zero check ignores lifts that arrive after Release or a disable cleared the count.
  if (fingers_ > 0 && --fingers_ == 0) Release();
}

void HoldButton::onDisable() {
  fingers_ = 0;
  pressing = false;
}

}  // namespace engine
