// The raycast vehicle drives forward on throttle, turns right on positive steering, stops on
// the brake, and poses its wheel objects.

#include "physics/vehicle.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

// Builds a four-wheeled car on a flat road, lets it settle, and then drives it through the
// vehicle's throttle, brake and steering fields. Each test sets inputs, advances the simulation
// and reads back speed, position and wheel poses. The last test uses the plain physics fixture, so
// it can assemble a faulty car of its own.
struct VehicleTest : PhysicsTest {
  Object* car = nullptr;
  Vehicle* vehicle = nullptr;
  void SetUp() override {
    // One unit thick and centred at -0.5, so the road's surface lies at y = 0.
    box("Road", {0, -0.5f, 0}, {400, 1, 400});
    car = &make("Car", {0, 0.9f, 0});
    car->addComponent<BoxCollider>().size = {1.8f, 0.6f, 4};
    addBody(*car, BodyKind::Dynamic, 800);
    vehicle = &car->addComponent<Vehicle>();
    // Front left, front right, rear left, rear right, with +Z forward and +X right; the tests rely
    // on 0 being a front wheel and 2 a rear one.
    const glm::vec3 at[] = {{-0.9f, -0.4f, 1.4f}, {0.9f, -0.4f, 1.4f}, {-0.9f, -0.4f, -1.4f}, {0.9f, -0.4f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      Object& w = world.createObject("Wheel" + std::to_string(i), car);
      w.transform().setLocalPosition(at[i]);
      vehicle->wheels.emplace_back(&w);
    }
    vehicle->maxEngineForce = 4000;
    car->setActive(true);
    steps(50);  // settle on the suspension
  }
  glm::vec3 pos() const { return car->transform().position(); }
};

TEST_F(VehicleTest, RestsOnItsWheelsWithTheWheelsOnTheRoad) {
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(vehicle->wheelOnGround(i)) << i;
  EXPECT_NEAR(vehicle->forwardSpeed(), 0, 0.05);
  const Object* wheel = vehicle->wheels[0].get();
  // With the road at 0, a wheel resting on it has its centre one radius up.
  EXPECT_NEAR(wheel->transform().position().y, vehicle->wheelRadius, 0.05) << "the wheel touches the road";
  EXPECT_GT(pos().y, 0.5f);
}

TEST_F(VehicleTest, ThrottleDrivesForwardAndReverseBackward) {
  vehicle->throttle = 1;
  steps(150);
  EXPECT_GT(vehicle->forwardSpeed(), 5);
  EXPECT_GT(pos().z, 5);
  EXPECT_NEAR(pos().x, 0, 0.3);
  vehicle->throttle = 0;
  vehicle->brake = 1;
  steps(200);
  EXPECT_NEAR(vehicle->forwardSpeed(), 0, 0.2);
  vehicle->brake = 0;
  // The car has already driven forward, so reversing is measured from where it stopped.
  const float z = pos().z;
  vehicle->throttle = -1;
  steps(100);
  EXPECT_LT(vehicle->forwardSpeed(), -2);
  EXPECT_LT(pos().z, z - 1);
}

TEST_F(VehicleTest, PositiveSteeringTurnsRight) {
  const glm::quat spinBefore = vehicle->wheels[2]->transform().localRotation();
  vehicle->throttle = 0.6f;
  steps(60);
  vehicle->steering = 1;
  steps(120);
  const glm::vec3 forward = car->transform().forward();
  EXPECT_GT(forward.x, 0.3f) << "heading swung towards +X";
  EXPECT_GT(pos().x, 1);
  // Front wheels show the steering; rear wheels spin about their axle.
  const glm::vec3 frontAxle = vehicle->wheels[0]->transform().right();
  // A dot product below 0.98 means the axle has turned more than about 11 degrees from the car's.
  EXPECT_LT(glm::dot(frontAxle, car->transform().right()), 0.98f);
  // The absolute value is needed because q and -q are the same rotation; 0.999 corresponds to a
  // turn of about 5 degrees.
  EXPECT_LT(std::abs(glm::dot(vehicle->wheels[2]->transform().localRotation(), spinBefore)), 0.999f);
}

TEST_F(PhysicsTest, VehicleWithBadWheelListStaysInert) {
  Object& car = make("Car", {0, 1, 0});
  car.addComponent<BoxCollider>();
  addBody(car, BodyKind::Dynamic, 800);
  auto& v = car.addComponent<Vehicle>();
  Object& stray = world.createObject("Stray");
  // Created without a parent, so it breaks the rule that wheels are children of the vehicle; the
  // vehicle then gets no slot and logs the object's path.
  v.wheels.emplace_back(&stray);
  car.setActive(true);
  steps(2);
  EXPECT_EQ(v.slot(), nullptr);
  EXPECT_TRUE(log::recordContains("/Car: Vehicle.wheels[0] (/Stray) must be a child of the vehicle"));
}

}  // namespace
}  // namespace engine::test
