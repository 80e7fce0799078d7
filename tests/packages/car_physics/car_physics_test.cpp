// The car controller on the raycast vehicle: pedals, keyboard, gears, the brake that turns into
// reverse, eased steering and the nitro hook.

#include <gtest/gtest.h>

#include "car_physics/car_controller.h"
#include "car_physics/car_engine_sound.h"
#include "car_physics/car_pedal.h"
#include "car_physics/install.h"
#include "audio/install.h"
#include "core/world.h"
#include "input/input.h"
#include "input/install.h"
#include "physics/install.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "physics/vehicle.h"
#include "scene/object.h"
#include "ui/install.h"

namespace car_physics::test {
namespace {

struct CarTest : ::testing::Test {
  engine::World world{engine::WorldOptions{}};
  engine::Object* car = nullptr;
  CarController* driver = nullptr;
  CarPedal *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr;

  CarTest() {
    engine::installInput(world, false);
    engine::installAudio(world);
    engine::installPhysics(world);
    engine::installUi(world);
    installCarPhysics(world);
    engine::Object& road = world.createObject("Road");
    road.setActive(false);
    road.transform().setLocalPosition({0, -0.5f, 0});
    road.addComponent<engine::BoxCollider>().size = {2000, 1, 2000};
    road.setActive(true);

    engine::Object& pad = world.createObject("Pad");
    auto pedal = [&](const char* name) { return &world.createObject(name, &pad).addComponent<CarPedal>(); };
    gas = pedal("Gas");
    brake = pedal("Brake");
    left = pedal("Left");
    right = pedal("Right");

    car = &world.createObject("Car");
    car->setActive(false);
    car->transform().setLocalPosition({0, 0.9f, 0});
    car->addComponent<engine::BoxCollider>().size = {1.8f, 0.6f, 4};
    car->addComponent<engine::RigidBody>().mass = 900;
    auto& v = car->addComponent<engine::Vehicle>();
    const glm::vec3 at[] = {{-0.9f, -0.4f, 1.4f}, {0.9f, -0.4f, 1.4f}, {-0.9f, -0.4f, -1.4f}, {0.9f, -0.4f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      engine::Object& w = world.createObject("Wheel" + std::to_string(i), car);
      w.transform().setLocalPosition(at[i]);
      v.wheels.emplace_back(&w);
    }
    driver = &car->addComponent<CarController>();
    driver->gasPedal = gas;
    driver->brakePedal = brake;
    driver->leftButton = left;
    driver->rightButton = right;
    car->setActive(true);
    seconds(1);  // settle on the suspension
  }
  ~CarTest() override { engine::Input::setAxis("Vertical", 0); }

  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 50.0f + 0.5f); ++i) world.frame(0.02f);
  }
  glm::vec3 pos() const { return car->transform().position(); }
};

TEST_F(CarTest, TheGasDrivesForwardUpTheGearsAndNoFasterThanTheTopSpeed) {
  gas->pressing = true;
  seconds(2);
  EXPECT_GT(driver->speed, 5);
  EXPECT_GT(pos().z, 3);
  const int early = driver->gear;
  seconds(20);
  EXPECT_GT(driver->gear, early);
  EXPECT_LE(driver->speed, driver->topSpeed);
  EXPECT_GT(driver->speed, driver->topSpeed * 0.6f);
  gas->pressing = false;
  const float cruising = driver->speed;
  seconds(2);
  EXPECT_LT(driver->speed, cruising) << "it rolls out without the gas";
}

TEST_F(CarTest, TheBrakeSlowsARollingCarAndThenReversesIt) {
  gas->pressing = true;
  seconds(3);
  gas->pressing = false;
  brake->pressing = true;
  seconds(0.5f);
  EXPECT_GT(driver->speed, -0.1f) << "braking, not yet reversing";
  seconds(6);
  EXPECT_LT(driver->speed, -1) << "standing still, the pedal reverses";
}

TEST_F(CarTest, SteeringEasesInAndTurnsTheCarTheWayAsked) {
  gas->pressing = true;
  right->pressing = true;
  seconds(0.04f);
  EXPECT_GT(driver->steer, 0);
  EXPECT_LT(driver->steer, 0.5f) << "the wheel turns over time";
  seconds(3);
  EXPECT_GT(pos().x, 1) << "positive is right";
  right->pressing = false;
  left->pressing = true;
  seconds(1);
  EXPECT_LT(driver->steer, 0);
}

TEST_F(CarTest, TheKeyboardAxisDrivesLikeThePedal) {
  engine::Input::setAxis("Vertical", 1);
  seconds(2);
  EXPECT_GT(driver->speed, 5);
  driver->useKeyboard = false;
  seconds(2);
  EXPECT_EQ(car->getComponent<engine::Vehicle>()->throttle, 0) << "without the keyboard only the pedals count";
}

TEST_F(CarTest, NitroPullsHarderAndPastTheTopSpeed) {
  struct Case {
    float speed;
    int gear;
    bool nitro;
    float share;  // of engineForce
  };
  for (const Case c : {Case{0, 0, false, 1.0f}, Case{0, 0, true, 1.8f}, Case{38, 0, false, 0.0f},
                       Case{19, 0, false, 0.75f}, Case{0, 4, false, 0.37f}}) {
    driver->nitro = c.nitro;
    EXPECT_NEAR(driver->driveForce(c.speed, c.gear), c.share * driver->engineForce, 1.0f)
        << "speed " << c.speed << " gear " << c.gear << (c.nitro ? " nitro" : "");
  }
  driver->nitro = false;
  gas->pressing = true;
  seconds(25);
  const float plain = driver->speed;
  driver->SetNitro(true);
  seconds(10);
  EXPECT_GT(driver->speed, plain + 2);
  car->setActive(false);
  EXPECT_FALSE(driver->nitro) << "leaving the car drops the nitro";
}

TEST_F(CarTest, TheEngineNoteRisesWithTheSpeedAndFallsBackAtRest) {
  auto& source = car->addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  auto& note = car->addComponent<CarEngineSound>();
  note.car = driver;
  note.source = &source;
  seconds(0.1f);
  EXPECT_NEAR(source.pitch, note.idlePitch, 0.05f);
  EXPECT_NEAR(source.volume, note.idleVolume, 0.05f);
  gas->pressing = true;
  seconds(3);
  const float climbing = source.pitch;
  EXPECT_GT(climbing, note.idlePitch + 0.2f);
  seconds(4);
  EXPECT_GT(source.pitch, climbing);
  EXPECT_LE(source.pitch, note.topPitch);
  EXPECT_GT(source.volume, note.idleVolume);
  const float fast = source.pitch;
  gas->pressing = false;
  brake->pressing = true;
  seconds(3);
  brake->pressing = false;
  seconds(0.02f);
  EXPECT_LT(source.pitch, fast) << "it falls as the car slows";
  EXPECT_NEAR(source.pitch, note.idlePitch + (note.topPitch - note.idlePitch) * std::abs(driver->speed) / driver->topSpeed, 0.02f);
}

}  // namespace
}  // namespace car_physics::test
