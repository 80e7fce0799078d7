// The endless plane collider (level ground) and continuous collision for fast small bodies.

#include <functional>
#include <ostream>

#include "physics_fixture.h"
#include "scene/scene_manager.h"

namespace engine::test {
namespace {

// Pose and normal are set between make and setActive, so the plane already has its final
// orientation and scale when it wakes.
Object& plane(PhysicsTest& t, const std::string& name, const glm::vec3& pos, const glm::vec3& normal = {0, 1, 0},
              const glm::vec3& eulerDegrees = {0, 0, 0}, const glm::vec3& scale = {1, 1, 1}) {
  Object& o = t.make(name, pos);
  o.transform().setLocalEulerAngles(eulerDegrees);
  o.transform().setLocalScale(scale);
  o.addComponent<PlaneCollider>().normal = normal;
  o.setActive(true);
  return o;
}

struct RestCase {
  std::string name;
  float groundY;
  std::function<void(Object&)> shape;  // adds the falling body's collider
  // Measured from groundY, not from world zero: the sphere case has its plane at 2 and restY 0.3,
  // so the expected height is 2.3.
  float restY;                         // where its origin comes to rest above the ground
  bool upright = false;                // kept from turning over X and Z, as characters are
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class PlaneRest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

// Drops two bodies per case from 3 above the plane, one at its origin and one more than 1100 units
// away, and expects the same resting height for both.
TEST_P(PlaneRest, DroppedBodiesComeToRestOnThePlane) {
  const RestCase& c = GetParam();
  plane(*this, "Ground", {0, c.groundY, 0});
  // Far from the plane's origin too: it has no edge.
  std::vector<Object*> fallers;
  for (const glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(900, 0, -700)}) {
    Object& o = make("Faller", at + glm::vec3(0, c.groundY + 3, 0));
    c.shape(o);
    RigidBody& b = addBody(o, BodyKind::Dynamic);
    // Both axes take the same flag. A capsule that tipped over would rest at its radius, 0.4,
    // instead of half its height, 0.9.
    b.freezeRotationX = b.freezeRotationZ = c.upright;
    o.setActive(true);
    fallers.push_back(&o);
  }
  // Four simulated seconds, enough to fall the 3 units and settle.
  steps(200);
  for (Object* o : fallers) {
    // The x printed on failure tells the two fallers apart, since they share a name: 0 is the near
    // one, 900 the far one.
    EXPECT_NEAR(o->transform().position().y, c.groundY + c.restY, 0.05) << o->transform().position().x;
    // A body may be at rest without having been put to sleep yet, so a very low speed is accepted
    // as well.
    EXPECT_TRUE(o->getComponent<RigidBody>()->isSleeping() || glm::length(o->getComponent<RigidBody>()->velocity()) < 0.05f);
  }
  // The shared name makes this the sum over both fallers. It is a lower bound because a bounce can
  // end a contact and start it again.
  EXPECT_GE(count("Faller collisionEnter Ground"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PlaneRest,
    ::testing::Values(RestCase{"Box", 0, [](Object& o) { o.addComponent<BoxCollider>().size = {1, 1, 1}; }, 0.5f},
                      RestCase{"SphereOnARaisedPlane", 2,
                               [](Object& o) { o.addComponent<SphereCollider>().radius = 0.3f; }, 0.3f},
                      RestCase{"UprightCapsule", -1,
                               [](Object& o) {
                                 auto& c = o.addComponent<CapsuleCollider>();
                                 // The height includes the round ends, which is why the expected
                                 // rest height is 1.8 / 2 = 0.9 and the radius adds nothing to it.
                                 c.radius = 0.4f;
                                 c.height = 1.8f;
                               },
                               0.9f, true}),
    [](const auto& p) { return p.param.name; });

struct PlaneRayCase {
  std::string name;
  // The normal is in the object's local space, while hitNormal below is the expected direction in
  // world space, after euler and scale have been applied.
  glm::vec3 normal, euler, scale, origin, direction;
  float distance;
  glm::vec3 hitNormal;
};

void PrintTo(const PlaneRayCase& c, std::ostream* os) { *os << c.name; }

class PlaneRay : public PhysicsTest, public ::testing::WithParamInterface<PlaneRayCase> {};

// Casts one ray at the posed plane and checks distance and normal, then casts the opposite way
// from the same origin, which must miss.
TEST_P(PlaneRay, RaysMeetThePlaneWhereItLies) {
  const PlaneRayCase& c = GetParam();
  plane(*this, "Ground", {0, 0, 0}, c.normal, c.euler, c.scale);
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast(c.origin, c.direction, 1000, hit));
  EXPECT_EQ(hit.collider->object().name(), "Ground");
  EXPECT_NEAR(hit.distance, c.distance, 1e-3);
  // For unit vectors a dot product of 1 means the same direction, so a flipped normal would give
  // -1 and fail.
  EXPECT_NEAR(glm::dot(hit.normal, c.hitNormal), 1, 1e-4) << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
  EXPECT_FALSE(physics->raycast(c.origin, -c.direction, 1000, hit)) << "nothing behind the ray";
}

// Distances follow from the geometry. The slanted ray drops 0.8 per unit travelled, so from height
// 3 it needs 3 / 0.8 = 3.75. On the stretched slope the plane is at y = -2 where x = 4, so a ray
// from y = 10 travels 12. Its normal has X divided by the scale, giving (0.5, 1, 0) before
// normalizing.
INSTANTIATE_TEST_SUITE_P(
    Poses, PlaneRay,
    ::testing::Values(
        PlaneRayCase{"FlatFromAbove", {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {5, 10, -3}, {0, -1, 0}, 10, {0, 1, 0}},
        PlaneRayCase{"FarOut", {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {600, 4, 800}, {0, -1, 0}, 4, {0, 1, 0}},
        PlaneRayCase{"SlantedRay", {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {0, 3, 0}, {0.6f, -0.8f, 0}, 3.75f, {0, 1, 0}},
        // Turning the object turns the plane: -90 degrees about Z makes up face +X.
        PlaneRayCase{"TurnedToAWall", {0, 1, 0}, {0, 0, -90}, {1, 1, 1}, {5, 1, 2}, {-1, 0, 0}, 5, {1, 0, 0}},
        // Local normal (1, 1, 0) stretched twice along X: the plane y = -x / 2.
        PlaneRayCase{"StretchedSlope", {1, 1, 0}, {0, 0, 0}, {2, 1, 1}, {4, 10, 0}, {0, -1, 0}, 12,
                glm::normalize(glm::vec3(0.5f, 1, 0))}),
    [](const auto& p) { return p.param.name; });

// The normal [0, 2, 0] shows that scene data need not give a unit vector. The plane lies at y = 1
// through its object's position, so a ball of radius 0.5 must rest at 1.5. Raft pairs a plane with
// a kinematic body, which is reported and leaves the plane static; it sits at y = -3, below
// Ground, so it cannot hold the ball up.
TEST_F(PhysicsTest, PlaneFromSceneDataHoldsABallAndABodyCannotCarryIt) {
  world.scenes().loadFromText("plane", R"({"objects": [
    {"name": "Ground", "position": [0, 1, 0], "components": [{"type": "PlaneCollider", "normal": [0, 2, 0]}]},
    {"name": "Ball", "position": [3, 4, 3], "components": [
      {"type": "SphereCollider", "radius": 0.5}, {"type": "RigidBody", "continuousCollision": true}]},
    {"name": "Raft", "position": [0, -3, 40], "components": [{"type": "PlaneCollider"}, {"type": "RigidBody", "isKinematic": true}]}
  ]})");
  EXPECT_TRUE(log::recordContains("/Raft: PlaneCollider cannot move with a rigid body; it stays static"));
  EXPECT_TRUE(world.find("Ball")->getComponent<RigidBody>()->continuousCollision);
  steps(150);
  EXPECT_NEAR(world.find("Ball")->transform().position().y, 1.5f, 0.05);
}

// The flags combine: setByCodeLater matters only when continuous is true, and passesThrough is the
// expected outcome.
struct SweepCase {
  std::string name;
  bool continuous;
  bool setByCodeLater;  // switched on after the body joined
  bool wallIsTrigger;
  bool passesThrough;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class Sweep : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

// A 5 cm ball at 300 m/s moves 6 m a step; the wall is 10 cm thick.
TEST_P(Sweep, FastSmallBallAndAThinWall) {
  const SweepCase& c = GetParam();
  box("Wall", {0, 0, 10}, {4, 4, 0.1f}, BodyKind::None, c.wallIsTrigger);
  Object& ball = make("Ball", {0, 0, 0});
  // The ball must be small against the distance it covers per step. At 6 m a step it lands at z =
  // 6 and then 12, and at neither place does it touch the wall, which spans 9.95 to 10.05.
  ball.addComponent<SphereCollider>().radius = 0.05f;
  RigidBody& body = addBody(ball, BodyKind::Dynamic, 0.01f);
  // Without gravity the ball keeps to the Z axis and cannot drop below the wall.
  body.useGravity = false;
  // The late case starts with the flag off, so the body joins the simulation as a discrete one.
  body.continuousCollision = c.continuous && !c.setByCodeLater;
  ball.setActive(true);
  // Lets the body join before the flag and velocity change. The ball has no speed yet, so it is
  // still at the origin when it is launched.
  steps(1);
  // Changes something only in the late case; for the others it writes the value already there.
  body.continuousCollision = c.continuous;
  body.setVelocity({0, 0, 300});
  // Unhindered, ten steps carry the ball about 60 m, so the limit of 30 below is well past the
  // wall yet leaves slack.
  steps(10);
  const float z = ball.transform().position().z;
  if (c.passesThrough) {
    EXPECT_GT(z, 30);
    // Holds for the trigger wall too, because trigger contacts are logged under triggerEnter, not
    // collisionEnter.
    EXPECT_EQ(count("Ball collisionEnter Wall"), 0);
  } else {
    EXPECT_LT(z, 10) << "stopped on the near side";
    // Exactly one enter: the ball neither misses the contact nor leaves and hits the wall again.
    EXPECT_EQ(count("Ball collisionEnter Wall"), 1);
    EXPECT_LT(body.velocity().z, 1) << "it hit the wall";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Sweep,
                         ::testing::Values(SweepCase{"DiscreteJumpsTheWall", false, false, false, true},
                                           SweepCase{"ContinuousStops", true, false, false, false},
                                           SweepCase{"SwitchedOnByCode", true, true, false, false},
                                           SweepCase{"TriggersDoNotStopASweptBall", true, false, true, true}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace engine::test
