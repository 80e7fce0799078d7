#pragma once
// Keys and virtual buttons for the robot's on-screen controls: pressing one clicks its button
// through the UI's pointer path, so a locked or covered button does nothing, just as a finger
// on it would.

#include <string>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class PowerKeys : public engine::Component {
 public:
  // Parallel lists: the button object, the virtual button that presses it, and a key.
  std::vector<engine::Handle<engine::Object>> buttons;
  std::vector<std::string> names;
  std::vector<std::string> keys;

  // Clicks the button at `index` where it shows on screen; false when it is not on screen.
  bool press(size_t index);

  void onWake() override;
  void onFrame() override;

  static void reflect(engine::Reflector<PowerKeys>& r) {
    r.field("buttons", &PowerKeys::buttons).field("names", &PowerKeys::names).field("keys", &PowerKeys::keys);
  }
};

}  // namespace ironshift
