#pragma once
// Passes a scene event on to components elsewhere: an animation event (or a button, or code)
// calls `Raise` on this object, and the relay runs its `onRaise` bindings, which name
// components on any object. An animation clip's events reach only the components of the
// animator's own object; a relay there is how a clip cues the rest of the scene.

#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/ui_event.h"

namespace engine {

class EventRelay : public Component {
 public:
  UiEvent onRaise;

  // Runs the bindings while the relay is enabled on an active object.
  void Raise();

  static void reflect(Reflector<EventRelay>& r) {
    r.field("onRaise", &EventRelay::onRaise);
    r.op("Raise", &EventRelay::Raise);
  }
};

}  // namespace engine
