#pragma once
// The mech kit's heads-up display: the fuel gauge, the missiles' reload and the lock marker.
// The level's own HUD shows the health.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mech {

class MechWalker;
class MechArsenal;

class MechHud : public engine::Component {
 public:
  engine::Handle<MechWalker> walker;
  engine::Handle<MechArsenal> arsenal;
  engine::Handle<engine::Image> fuelGauge;      // filled by the tank
  engine::Handle<engine::Image> missileGauge;   // filled by the reload
  engine::Handle<engine::Object> lockMarker;    // shown while a missile target is locked
  engine::Handle<engine::Text> lockText;        // the locked target's name and distance
  float lowFuel = 0.25f;                        // below this fraction the gauge turns red

  void onAfterFrame() override;

  static void reflect(engine::Reflector<MechHud>& r);
};

}  // namespace mech
