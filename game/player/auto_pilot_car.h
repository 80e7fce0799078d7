#pragma once
// The automated player at the wheel of the car form. Its guns hurt enemy robots and its nose
// cannon turrets too; its body runs over foot soldiers, zombies, tanks and the small enemy cars.
// So it goes for the nearest of those: it drives along the streets towards it, with the nitro
// on a long straight run, lines its nose up on a robot or turret and fires volleys with the
// on-screen FIRE button, and rams the others. A car cannot turn on the spot, so it backs round
// onto what stands close off its nose; wedged, it backs out and gets round on the other side;
// what it cannot finish it leaves for a while.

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
  float volleyPause = 0.25f;

  // One frame of driving `car` with the keyboard axes held under `source`; what it did.
  std::string drive(engine::World& world, engine::Object& car, const std::string& source);
  // Lets go of the nitro button.
  void release(engine::World& world);
  // What it went for last, or null.
  engine::Object* target() const { return target_.get(); }

 private:
  // Holds the keyboard's gas (-1 reverse … 1) and wheel, and remembers them.
  void pedals(const std::string& source, float gas, float steer);
  void nitro(engine::World& world, bool on);
  // This frame's driving, before the nitro is pressed or let go.
  std::string decide(engine::World& world, engine::Object& car, const std::string& source);

  engine::Handle<engine::Object> target_, avoided_;
  double chasedSince_ = 0;
  double avoidUntil_ = 0;
  double nextVolley_ = 0;
  double stuckSince_ = -1;
  double reverseUntil_ = 0;
  float reverseSteer_ = 1;
  double escapeUntil_ = 0, pullUntil_ = 0;
  float escapeGas_ = -1, escapeSteer_ = 1;
  float lastGas_ = 0, lastSteer_ = 0;
  bool nitroHeld_ = false, wantNitro_ = false;
};

}  // namespace ironshift
