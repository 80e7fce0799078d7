#pragma once
// The automated player at the wheel of the car form: it drives along the streets towards the
// nearest enemy its guns hurt, turns its nose onto it, stops in range and fires volleys with
// the on-screen FIRE button; it backs out when it stands stuck against something.

#include <string>

namespace engine {
class World;
class Object;
}  // namespace engine

namespace ironshift {

class CarPilot {
 public:
  float fireRange = 30;   // stops and shoots from this close
  float volleyPause = 0.3f;

  // One frame of driving `car` with the keyboard axes held under `source`; what it did.
  std::string drive(engine::World& world, engine::Object& car, const std::string& source);

 private:
  double nextVolley_ = 0;
  double stuckSince_ = -1;
  double reverseUntil_ = 0;
  float reverseSteer_ = 1;
};

}  // namespace ironshift
