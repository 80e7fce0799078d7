/*
 * Turns player input into throttle, brake and steering for the vehicle on the same object. Each
 * physics step stores the forward speed first, because readInput uses it to choose between braking
 * and reversing; it then picks a gear, eases the steering and writes the results to the vehicle.
 * The frame callback only displays the stored speed. Steering and nitro carry over from step to
 * step until the component is disabled, which resets both.
 */
#include "car_physics/car_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "car_physics/car_pedal.h"
#include "core/time.h"
#include "input/input.h"
#include "scene/object.h"

namespace car_physics {
namespace {

bool held(const engine::Handle<CarPedal>& p) { return p && p->pressing; }

// Below this the car counts as standing, and the brake pedal starts to reverse it.
constexpr float kStandstill = 0.8f;

}  // namespace

void CarController::reflect(engine::Reflector<CarController>& r) {
  r.field("gasPedal", &CarController::gasPedal)
      .field("brakePedal", &CarController::brakePedal)
      .field("leftButton", &CarController::leftButton)
      .field("rightButton", &CarController::rightButton)
      .field("handbrakeButton", &CarController::handbrakeButton)
      .field("speedText", &CarController::speedText)
      .field("engineForce", &CarController::engineForce)
      .field("brakeForce", &CarController::brakeForce)
      .field("engineBraking", &CarController::engineBraking)
      .field("topSpeed", &CarController::topSpeed)
      .field("gearRatios", &CarController::gearRatios)
      .field("steerSpeed", &CarController::steerSpeed)
      .field("highSpeedSteer", &CarController::highSpeedSteer)
      .field("nitroMultiplier", &CarController::nitroMultiplier)
      .field("nitroTopSpeed", &CarController::nitroTopSpeed)
      .field("useKeyboard", &CarController::useKeyboard)
      .field("gear", &CarController::gear)
      .field("speed", &CarController::speed)
      .field("nitro", &CarController::nitro)
      .field("steer", &CarController::steer);
  r.op("SetNitro", &CarController::SetNitro);
}

engine::Vehicle* CarController::vehicle() const { return getComponent<engine::Vehicle>(); }

CarController::Wish CarController::readInput() const {
  float forward = held(gasPedal) ? 1.0f : 0.0f;
  float back = held(brakePedal) ? 1.0f : 0.0f;
  // Holding both buttons cancels out to 0.
  float wheel = (held(rightButton) ? 1.0f : 0.0f) - (held(leftButton) ? 1.0f : 0.0f);
  bool handbrake = held(handbrakeButton);
  if (useKeyboard) {
    const float v = engine::Input::getAxis("Vertical");
    forward = std::max(forward, v);
    back = std::max(back, -v);
    const float h = engine::Input::getAxis("Horizontal");
    // The stronger of buttons and axis wins, and a tie keeps the buttons; adding them would count
    // the same wish twice.
    if (std::fabs(h) > std::fabs(wheel)) wheel = h;
    handbrake = handbrake || engine::Input::getButton("Jump");
  }
  Wish w;
  w.steer = std::clamp(wheel, -1.0f, 1.0f);
  w.handbrake = handbrake;
  // Gas takes precedence: with both pedals held, the brake pedal is ignored.
  if (forward > 0) {
    w.throttle = forward;
  } else if (back > 0) {
    // Rolling forward the pedal brakes; standing or already reversing it drives backwards.
    if (speed > kStandstill) w.brake = back;
    else w.throttle = -back;
  }
  // Full brake replaces any partial pedal value, while the throttle stays as chosen above.
  if (handbrake) w.brake = 1;
  return w;
}

int CarController::gearFor(float forwardSpeed) const {
  if (gearRatios.empty()) return 0;
  // Gears split the top speed evenly: 38 over 5 gears is 7.6 each, so 20 gives index 2. Speeds
  // past the top clamp to the last gear.
  const float band = topSpeed / static_cast<float>(gearRatios.size());
  const int g = band > 0 ? static_cast<int>(std::max(forwardSpeed, 0.0f) / band) : 0;
  return std::clamp(g, 0, static_cast<int>(gearRatios.size()) - 1);
}

float CarController::driveForce(float forwardSpeed, int gearIndex) const {
  const float top = topSpeed * (nitro ? nitroTopSpeed : 1.0f);
  if (top <= 0) return 0;
  // The torque curve: full pull from standstill, easing off to none at the top speed.
  const float k = std::clamp(std::fabs(forwardSpeed) / top, 0.0f, 1.0f);
  // At half the top speed 0.75 of the pull is left. The speed's absolute value is used, so
  // reversing fades the same way.
  const float curve = 1.0f - k * k;
  const float ratio = gearRatios.empty() ? 1.0f
                                         : gearRatios[static_cast<size_t>(std::clamp(
                                               gearIndex, 0, static_cast<int>(gearRatios.size()) - 1))];
  // First gear at standstill gives 9000, or 16200 with nitro at 1.8.
  return engineForce * ratio * curve * (nitro ? nitroMultiplier : 1.0f);
}

void CarController::onPhysicsStep() {
  engine::Vehicle* v = vehicle();
  if (!v) return;
  speed = v->forwardSpeed();
  const Wish w = readInput();
  // Reversing always uses the first gear's ratio.
  gear = w.throttle >= 0 ? gearFor(speed) : 0;

  const float dt = engine::Time::kFixedStep;
  const float top = std::max(topSpeed, 0.01f);
  // With 0.4 left at a top speed of 38, a speed of 19 allows 0.7 of full lock; faster than 38
  // stays at 0.4.
  const float lock = 1.0f - (1.0f - highSpeedSteer) * std::clamp(std::fabs(speed) / top, 0.0f, 1.0f);
  const float want = w.steer * lock;
  const float stepMax = steerSpeed * dt;
  // Limits the change per step: at 3 per second, centre to full lock takes a third of a second.
  steer += std::clamp(want - steer, -stepMax, stepMax);

  v->maxEngineForce = driveForce(speed, gear);
  // Reverse gets half the throttle, so a full pedal gives -0.5.
  v->throttle = w.throttle == 0 ? 0.0f : (w.throttle > 0 ? w.throttle : w.throttle * 0.5f);
  v->maxBrakeForce = brakeForce;
  // Off the gas the engine holds the car back, so it rolls out instead of coasting forever.
  v->brake = w.throttle == 0 && w.brake == 0 ? engineBraking : w.brake;
  v->steering = steer;
}

void CarController::onFrame() {
  // 3.6 converts metres per second to km/h; the sign is dropped so reversing reads positive.
  if (speedText) speedText->text = std::to_string(static_cast<int>(std::fabs(speed) * 3.6f)) + " KM/H";
}

// Once disabled, no step rewrites the vehicle's inputs, so the last ones are zeroed here to keep
// them from staying applied.
void CarController::onDisable() {
  if (engine::Vehicle* v = vehicle()) {
    v->throttle = 0;
    v->brake = 0;
    v->steering = 0;
  }
  steer = 0;
  nitro = false;
}

}  // namespace car_physics
