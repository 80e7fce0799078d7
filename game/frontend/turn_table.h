#pragma once
// Turns its object about the vertical axis at a steady rate: the robots on the menu's stand.

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class TurnTable : public engine::Component {
 public:
  float degreesPerSecond = 30;

  void onFrame() override;

  static void reflect(engine::Reflector<TurnTable>& r) { r.field("degreesPerSecond", &TurnTable::degreesPerSecond); }
};

}  // namespace ironshift
