/*
 * Forwards a raise to the onRaise bindings while the relay is active.
 */
#include "ui/event_relay.h"

#include "scene/object.h"

namespace engine {

void EventRelay::Raise() {
  if (!isActiveAndEnabled()) return;
  onRaise.invoke(object());
}

}  // namespace engine
