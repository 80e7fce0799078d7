#pragma once
// A button that is held rather than clicked (pedals, fire buttons, a nitro button): `pressing`
// is true while a finger is on it, and `onPress` / `onRelease` run as the first finger goes
// down and the last one lifts. Code may set `pressing` itself to hold it down or let it go;
// that runs no bindings.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/pointer.h"
#include "ui/ui_event.h"

namespace engine {

class AudioSource;

class HoldButton : public Component, public PointerTarget {
 public:
  bool pressing = false;
  UiEvent onPress;
  UiEvent onRelease;
  // Clicks (the shared press sound) as the first finger goes down.
  bool pressSound = true;

  // Presses and lets go as a finger would, without hit testing (code and tools).
  void Press();
  void Release();

  void onWake() override;
  // A hidden button lets go quietly: nothing stays held behind a closed canvas, and what its
  // release would do is left to the components that hide it.
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  static void reflect(Reflector<HoldButton>& r) {
    r.field("pressing", &HoldButton::pressing);
    r.field("onPress", &HoldButton::onPress);
    r.field("onRelease", &HoldButton::onRelease);
    r.field("pressSound", &HoldButton::pressSound);
    r.op("Press", &HoldButton::Press);
    r.op("Release", &HoldButton::Release);
  }

 private:
  int fingers_ = 0;
  Handle<AudioSource> pressVoice_;
};

}  // namespace engine
