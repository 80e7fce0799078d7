#pragma once
// The car physics package's car controller. It drives the engine's raycast vehicle on the same
// object from the on-screen pedals and steering buttons, the "Vertical" and "Horizontal" axes
// (keyboard and gamepad) and the "Jump" button as the handbrake.
//
// Driving: the gas pushes with `engineForce` shaped by the gear and a torque curve that falls
// to nothing at `topSpeed`; gears change by themselves with speed. The brake pedal slows a car
// that is rolling forward and, once it stands, reverses it. Steering eases towards the wheel
// (`steerSpeed`) and narrows with speed so a fast car stays on the road. The nitro hook
// multiplies the engine force and raises the top speed while it is on.

#include <vector>

#include "core/handle.h"
#include "physics/vehicle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/text.h"

namespace car_physics {

class CarPedal;

class CarController : public engine::Component {
 public:
  engine::Handle<CarPedal> gasPedal, brakePedal, leftButton, rightButton, handbrakeButton;
  engine::Handle<engine::Text> speedText;  // "KM/H" readout, if the canvas has one

  float engineForce = 9000;   // newtons in first gear at standstill
  float brakeForce = 250;     // per wheel
  float engineBraking = 0.08f;  // the brake a car off the gas feels, as a share of the full brake
  float topSpeed = 38;        // metres per second
  std::vector<float> gearRatios{1.0f, 0.72f, 0.55f, 0.44f, 0.37f};
  float steerSpeed = 3;       // steering travel per second
  float highSpeedSteer = 0.4f;  // the steering left at top speed, as a share of full lock
  float nitroMultiplier = 1.8f;
  float nitroTopSpeed = 1.3f;   // the top speed's multiplier during nitro
  bool useKeyboard = true;      // the axes and the handbrake button count too

  // Read-outs.
  int gear = 0;
  float speed = 0;  // forward, metres per second
  bool nitro = false;
  float steer = 0;

  void SetNitro(bool on) { nitro = on; }
  // The driver's wish this step: throttle -1 (reverse) … 1, brake 0 … 1, steering -1 … 1.
  struct Wish {
    float throttle = 0, brake = 0, steer = 0;
    bool handbrake = false;
  };
  Wish readInput() const;
  // The engine's pull at `forwardSpeed` in `gearIndex`, before the throttle (newtons).
  float driveForce(float forwardSpeed, int gearIndex) const;
  // The gear for a forward speed.
  int gearFor(float forwardSpeed) const;

  void onPhysicsStep() override;
  void onFrame() override;
  void onDisable() override;

  static void reflect(engine::Reflector<CarController>& r);

 private:
  engine::Vehicle* vehicle() const;
};

}  // namespace car_physics
