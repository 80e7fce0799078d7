#pragma once
// The phone's back key (Escape, or B/Back on a gamepad): presses the back button of whatever is
// open on top, so it closes a dialog or panel exactly as its own button does. With nothing
// open it presses the screen's own fallback (the exit dialog on the main menu, pause in a
// level). While a blocker is shown (a loading or outcome dialog) it does nothing.

#include <string>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/button.h"

namespace ironshift {

class BackKey : public engine::Component {
 public:
  std::string buttonName = "MenuBack";
  // Topmost first; the first one shown and interactable is pressed.
  std::vector<engine::Handle<engine::Button>> backButtons;
  engine::Handle<engine::Button> fallback;
  std::vector<engine::Handle<engine::Object>> blockers;

  // What one press of the back key does now.
  void Back();

  void onFrame() override;

  static void reflect(engine::Reflector<BackKey>& r) {
    r.field("buttonName", &BackKey::buttonName)
        .field("backButtons", &BackKey::backButtons)
        .field("fallback", &BackKey::fallback)
        .field("blockers", &BackKey::blockers);
    r.op("Back", &BackKey::Back);
  }
};

}  // namespace ironshift
