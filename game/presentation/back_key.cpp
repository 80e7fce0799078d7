/*
 * One press leads to at most one click: Back stops at a shown blocker, then at the first pressable
 * back button, and only after both tries the fallback.
 */
#include "presentation/back_key.h"

#include "input/input.h"

namespace ironshift {

namespace {
bool pressable(const engine::Handle<engine::Button>& b) {
  return b && b->interactable && b->isActiveAndEnabled();
}
}  // namespace

void BackKey::onFrame() {
  if (engine::Input::getButtonDown(buttonName)) Back();
}

void BackKey::Back() {
  for (const auto& o : blockers)
    if (o && o->activeInHierarchy()) return;
  for (const auto& b : backButtons)
    if (pressable(b)) {
      b->Click();
      return;
    }
  if (pressable(fallback)) fallback->Click();
}

}  // namespace ironshift
