#pragma once
// Hides its own object 2 s after the level starts.

#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"

namespace ironshift {

class hidetimer : public engine::Component {
 public:
  void HidegameObject() { object().setActive(false); }
  void onFirstFrame() override { invoke("HidegameObject", 2.0f); }

  static void reflect(engine::Reflector<hidetimer>& r) { r.op("HidegameObject", &hidetimer::HidegameObject); }
};

}  // namespace ironshift
