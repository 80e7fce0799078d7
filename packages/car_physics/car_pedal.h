#pragma once
// An on-screen pedal or steering button of the car physics package: a held button whose
// `pressing` flag the car reads every step. Code may force the flag (a nitro button holds the
// gas down through it).

#include "reflect/reflector.h"
#include "ui/hold_button.h"

namespace car_physics {

class CarPedal : public engine::HoldButton {
 public:
  static void reflect(engine::Reflector<CarPedal>& r) { r.base<engine::HoldButton>(); }
};

}  // namespace car_physics
