/*
 * Turns key and virtual button presses into clicks at the centre of on-screen buttons. onWake
 * checks that the lists line up by index and labels the buttons; onFrame relies on that check as
 * it polls and calls press.
 */
#include "player/power_keys.h"

#include "core/error.h"
#include "core/world.h"
#include "input/input.h"
#include "input/input_system.h"
#include "input/key_hints.h"
#include "ui/ui_system.h"

namespace ironshift {

void PowerKeys::onWake() {
  // keys may be left empty, but not partly filled.
  if (names.size() != buttons.size() || (!keys.empty() && keys.size() != buttons.size()))
    throw engine::Error(object().path() + ": PowerKeys needs as many names (and keys) as buttons");
  const auto* input = world().system<engine::InputSystem>();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    // The player's binding wins for the hint; keys[i] only fills in.
    std::string key = input ? engine::keyOf(input->bindings(), names[i]) : "";
    if (key.empty() && i < keys.size()) key = keys[i];
    engine::addKeyHint(*buttons[i], key);
  }
}

bool PowerKeys::press(size_t index) {
  if (index >= buttons.size() || !buttons[index] || !buttons[index]->activeInHierarchy()) return false;
  auto* ui = world().system<engine::UiSystem>();
  if (!ui) return false;
  const auto rect = ui->screenRectOf(*buttons[index]);
  if (!rect) return false;
  ui->click(rect->centre());
  return true;
}

void PowerKeys::onFrame() {
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool key = i < keys.size() && !keys[i].empty() && engine::Input::getKeyDown(keys[i]);
    // Both inputs in one frame still make one click.
    if (engine::Input::getButtonDown(names[i]) || key) press(i);
  }
}

}  // namespace ironshift
