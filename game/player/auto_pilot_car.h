#pragma once
// The automated player at the wheel of the car form. Its guns hurt enemy robots, its bumper
// runs over foot soldiers, zombies and the small enemy cars, so it goes for the nearest of
// those: it drives along the streets towards it, lines its nose up on a robot and fires
// volleys with the on-screen FIRE button, and rams the others at speed. Turrets and tanks are
// armoured against both, so it leaves them be. It backs out when it stands stuck against
// something, and backs round when a robot it is close to stands off to the side.

#include <string>

#include "core/handle.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace ironshift {

class CarPilot {
 public:
  float fireRange = 45;    // fires at a robot lined up this close
  float standOff = 18;     // and stops short of it at this distance
  float volleyPause = 0.3f;

  // One frame of driving `car` with the keyboard axes held under `source`; what it did.
  std::string drive(engine::World& world, engine::Object& car, const std::string& source);
  // What it went for last, or null.
  engine::Object* target() const { return target_.get(); }

 private:
  engine::Handle<engine::Object> target_, avoided_;
  double chasedSince_ = 0;
  double avoidUntil_ = 0;
  double nextVolley_ = 0;
  double stuckSince_ = -1;
  double reverseUntil_ = 0;
  float reverseSteer_ = 1;
};

}  // namespace ironshift
