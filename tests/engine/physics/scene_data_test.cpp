// Physics components declared in scene data: fields from data, template copies, and one clear
// error line for each bad value, with the component left inert and the frame running on.

#include <ostream>

#include "physics/vehicle.h"
#include "physics_fixture.h"
#include "scene/scene_manager.h"

namespace engine::test {
namespace {

// Loads every object from text and lets Crate fall through Zone onto Ground for three seconds.
// Crate's box is centred 0.5 above its origin with half size 0.5, so its underside is at the
// origin and it rests at y = 0 on Ground's top face.
TEST_F(PhysicsTest, SceneDataBuildsBodiesCollidersAndTriggers) {
  world.scenes().loadFromText("physics", R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
    {"name": "Crate", "position": [0, 4, 0], "components": [
      {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]},
      {"type": "RigidBody", "mass": 20, "drag": 0.5, "freezeRotationX": true}]},
    {"name": "Zone", "position": [0, 2, 0], "components": [
      {"type": "SphereCollider", "radius": 1.5, "isTrigger": true}, {"type": "ContactLog"}]},
    {"name": "Pillar", "position": [5, 0, 0], "components": [
      {"type": "CapsuleCollider", "radius": 0.4, "height": 3, "direction": 1}]},
    {"name": "Floor", "position": [0, 0, 20], "components": [
      {"type": "MeshCollider", "vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], "indices": [0, 2, 1, 0, 3, 2]}]}
  ]})");
  // A logger from scene data has no list yet. Nothing is lost by connecting it now, because no
  // frame has run and Crate starts at y = 4, above Zone's top at 3.5.
  world.find("Zone")->getComponent<ContactLog>()->out = &events;
  Object& crate = *world.find("Crate");
  EXPECT_EQ(crate.getComponent<RigidBody>()->mass, 20);
  steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0, 0.05) << "its box sits 0.5 above its origin";
  EXPECT_EQ(count("Zone triggerEnter Crate"), 1);
  // Zone reaches down to y = 0.5 and the resting Crate fills 0 to 1, so they still overlap at the
  // end and no exit may be logged.
  EXPECT_EQ(count("Zone triggerExit Crate"), 0) << "the crate rests inside the zone's reach";
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast({5, 0.5f, -5}, {0, 0, 1}, 10, hit));
  EXPECT_EQ(hit.collider->object().name(), "Pillar");
  // Direction 1 stands the capsule along Y. The ray meets its straight side at z = -0.4, which is
  // 5 - 0.4 = 4.6 from the start.
  EXPECT_NEAR(hit.distance, 4.6f, 0.01);
  ASSERT_TRUE(physics->raycast({1, 5, 21}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider->object().name(), "Floor");
  EXPECT_NEAR(hit.distance, 5, 1e-3);
}

// The wheel list names child objects, and drivenWheels holds indices into that list, so 2 and 3
// are RL and RR.
TEST_F(PhysicsTest, SceneDataBuildsADrivableCarFromItsWheelList) {
  world.scenes().loadFromText("car", R"({"objects": [
    {"name": "Road", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
    {"name": "Car", "position": [0, 0.9, 0], "components": [
      {"type": "BoxCollider", "size": [1.8, 0.6, 4]},
      {"type": "RigidBody", "mass": 800},
      {"type": "Vehicle", "wheels": ["FL", "FR", "RL", "RR"], "drivenWheels": [2, 3], "maxEngineForce": 3000}],
     "children": [
      {"name": "FL", "position": [-0.9, -0.4, 1.4]}, {"name": "FR", "position": [0.9, -0.4, 1.4]},
      {"name": "RL", "position": [-0.9, -0.4, -1.4]}, {"name": "RR", "position": [0.9, -0.4, -1.4]}]}
  ]})");
  auto* v = world.find("Car")->getComponent<Vehicle>();
  ASSERT_EQ(v->wheels.size(), 4u);
  // Checks that the name in the data was resolved to the actual child object, and that list order
  // was kept.
  EXPECT_EQ(v->wheels[3].get(), world.find("/Car/RR"));
  // Gives the car 0.6 s to settle on its wheels before the throttle opens; the next 100 steps are
  // two seconds of driving.
  steps(30);
  v->throttle = 1;
  steps(100);
  EXPECT_GT(v->forwardSpeed(), 3) << "rear-wheel drive from data";
}

// Copies an object that is already awake. The copy must have the same field values but be wired to
// itself.
TEST_F(PhysicsTest, TemplateCopiesKeepTheirPhysicsFields) {
  Object& proto = make("Bullet", {0, 0, 0});
  auto& s = proto.addComponent<SphereCollider>();
  s.radius = 0.25f;
  s.isTrigger = true;
  auto& b = addBody(proto, BodyKind::Kinematic);
  b.useGravity = false;
  proto.setActive(true);
  Object& copy = world.instantiate(proto, {3, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* cs = copy.getComponent<SphereCollider>();
  EXPECT_EQ(cs->radius, 0.25f);
  EXPECT_TRUE(cs->isTrigger);
  EXPECT_TRUE(copy.getComponent<RigidBody>()->isKinematic);
  // The copy's collider takes part in the simulation straight away, with no frame run and no
  // activation by the test.
  EXPECT_TRUE(cs->inSimulation());
  // Must be the copy's own body; a link still pointing at the body of proto would fail here.
  EXPECT_EQ(cs->attachedRigidBody(), copy.getComponent<RigidBody>());
}

struct BadCase {
  std::string name;
  std::string component;  // JSON of the component on /Thing
  std::string error;      // the one line logged
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name << ": " << c.component; }

class BadData : public PhysicsTest, public ::testing::WithParamInterface<BadCase> {};

// Splices one faulty component into a scene and checks the log line, then runs 20 frames to show
// that the fault does not stop the world. Thing sits under Holder so that the message has to give
// the full path, /Holder/Thing.
TEST_P(BadData, OneClearLineAndTheComponentStaysInert) {
  const BadCase& c = GetParam();
  world.scenes().loadFromText("bad", R"({"objects": [{"name": "Holder", "children": [{"name": "Thing", "position": [0, 5, 0], "components": [)" +
                                         c.component + R"(]}]}]})");
  EXPECT_TRUE(log::recordContains(c.error)) << "wanted: " << c.error;
  // Taken after loading, so the comparison shows that no later frame adds or removes a collision
  // object.
  const size_t before = physics->collisionObjectCount();
  steps(20);
  EXPECT_EQ(physics->collisionObjectCount(), before);
  // This matters most for the zero mass body: had it been simulated, gravity would have pulled it
  // below 5 within these 0.4 s.
  EXPECT_NEAR(world.find("/Holder/Thing")->transform().position().y, 5, 1e-4) << "nothing moved it";
}

// Messages quote the rejected value. For the mesh, the entry at position 2 of the index list is 3,
// while three vertices allow only 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Values, BadData,
    ::testing::Values(
        // A negative mass or drag is refused when the file is read; a zero mass is only wrong
        // on a body that is not kinematic, which the body itself finds.
        BadCase{"ZeroMassOnADynamicBody", R"({"type": "RigidBody", "mass": 0})",
                "/Holder/Thing: RigidBody.mass must be above 0 (got 0)"},
        BadCase{"ZeroRadius", R"({"type": "SphereCollider", "radius": 0})",
                "/Holder/Thing: SphereCollider.radius must be above 0 (got 0)"},
        BadCase{"FlatBox", R"({"type": "BoxCollider", "size": [1, 0, 1]})",
                "/Holder/Thing: BoxCollider.size must be above 0 on every axis (got [1, 0, 1])"},
        BadCase{"CapsuleAxis", R"({"type": "CapsuleCollider", "direction": 3})",
                "/Holder/Thing: CapsuleCollider.direction must be 0, 1 or 2 (got 3)"},
        BadCase{"MeshIndexOutOfRange", R"({"type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0, 1, 3]})",
                "/Holder/Thing: MeshCollider.indices[2] is 3, outside the 3 vertices"},
        BadCase{"PlaneWithoutANormal", R"({"type": "PlaneCollider", "normal": [0, 0, 0]})",
                "/Holder/Thing: PlaneCollider.normal must be a direction, not zero (got [0, 0, 0])"},
        BadCase{"VehicleWithoutWheels", R"({"type": "Vehicle"})",
                "/Holder/Thing: Vehicle.wheels must list at least one wheel object"}),
    [](const auto& p) { return p.param.name; });

// The field is written directly, so the change is picked up only when a frame runs, which is why
// steps come before each check. Ball has no body and stays at the origin.
TEST_F(PhysicsTest, BadValueSetByCodeIsReportedOnceAndTheLastGoodShapeStays) {
  Object& ball = sphere("Ball", {0, 0, 0}, 1);
  steps(1);
  ball.getComponent<SphereCollider>()->radius = -1;
  steps(3);
  EXPECT_TRUE(log::recordContains("/Ball: SphereCollider.radius must be above 0 (got -1)"));
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
  // From z = -5 the radius 1 surface is 4 away, so the refused -1 has not replaced the old shape.
  EXPECT_NEAR(hit.distance, 4, 1e-3);
  // A good value after a bad one must be accepted again: with radius 2 the surface is 5 - 2 = 3
  // away.
  ball.getComponent<SphereCollider>()->radius = 2;
  steps(1);
  ASSERT_TRUE(physics->raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-3);
}

}  // namespace
}  // namespace engine::test
