#pragma once
// Brings up a panel one second of game time after it is enabled and freezes the game.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "schedule/routine.h"

namespace ironshift {

class showDelaypanel : public engine::Component {
 public:
  engine::Handle<engine::Object> showobject;

  void onEnable() override;

  static void reflect(engine::Reflector<showDelaypanel>& r) { r.field("showobject", &showDelaypanel::showobject); }

 private:
  engine::Routine showAfterDelay();
};

}  // namespace ironshift
