#pragma once
// The automated player as the lion. Its claws and guns hurt only robots and turrets, so it
// lives off its speed: it goes for the nearest robot or turret along the streets, lunging down
// long straight runs, and fights with the claw, the paw blow while the claw recharges, and a
// pounce at a robot just ahead. What it cannot hurt (zombies) it outruns: with one at its flank
// or back it lunges clear instead of standing to be bitten.

#include <string>

namespace engine {
class Object;
}  // namespace engine

namespace ironshift {

class AutoPilot;

class LionPilot {
 public:
  // One frame of playing `lion` with the pilot's hands; what it did.
  std::string drive(AutoPilot& pilot, engine::Object& lion);

 private:
  double nextLunge_ = 0;  // game time
  double nextBlow_ = 0;
};

}  // namespace ironshift
