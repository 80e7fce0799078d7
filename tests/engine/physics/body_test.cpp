// Rigid bodies on measured outcomes: pushes, explosions, freezing, drag, gravity, and how
// bodies and transforms follow each other; bodies added and removed at run time.

#include <functional>
#include <ostream>
#include <utility>
#include <cmath>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Runs rigid bodies in a physics world and compares where they go and how fast with numbers worked
// out from mass, push and time. A test builds objects through the fixture, sets their collider and
// body fields, makes them active, runs steps of 0.02 s and reads the result from the body, the
// transform, a ray cast or the logged contact lines. The tables pair a callable or a few switches
// with an expected outcome and share one test body each. Several tests change a transform, a field
// or a component between steps and check that the following steps act on it.
struct BodyTest : PhysicsTest {
  // A free-floating ball (no gravity) of the given mass.
  RigidBody& floating(const std::string& name, const glm::vec3& pos, float mass = 1) {
    Object& o = make(name, pos);
    o.addComponent<SphereCollider>().radius = 0.5f;
    auto& b = addBody(o, BodyKind::Dynamic, mass);
    // Without gravity and angular drag, the velocity and spin read after a step come from the push
    // alone.
    b.useGravity = false;
    b.angularDrag = 0;
    o.setActive(true);
    return b;
  }
};

TEST_F(BodyTest, ImpulseChangesVelocityByImpulseOverMass) {
  RigidBody& b = floating("Ball", {0, 0, 0}, 2);
  b.addForce({10, 0, 0}, ForceMode::Impulse);
  // 50 steps of 0.02 s are one second, so 10 / 2 = 5 m/s also means 5 m travelled. The position
  // tolerance of 0.15 is wider than the 0.1 m covered in one step.
  steps(50);
  EXPECT_NEAR(b.velocity().x, 5, 1e-3);
  EXPECT_NEAR(b.object().transform().position().x, 5, 0.15);
  EXPECT_NEAR(b.object().transform().position().y, 0, 1e-4);
}

struct PushCase {
  std::string name;
  std::function<void(RigidBody&)> push;  // applied once, before one step
  glm::vec3 velocity;                    // after that step
  // In radians per second about the world axes. The ball's moment of inertia is 0.4 × 2 × 0.5² =
  // 0.2, so an angular impulse of 10 gives 50. An impulse of 1 along Z applied 0.5 out along X is
  // an angular impulse of -0.5 about Y, hence -2.5.
  glm::vec3 angular;
};

// GoogleTest finds this by argument lookup and prints the case by its name instead of dumping its
// bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface rather than TestWithParam because BodyTest already brings in
// ::testing::Test, and a second copy of that base would be ambiguous.
class PushTable : public BodyTest, public ::testing::WithParamInterface<PushCase> {};

// Force and Acceleration work over one step: 100 × 0.02 / 2 = 1 with the mass, 100 × 0.02 = 2
// without it. Impulse and VelocityChange do not depend on the step length. The quarter turn makes
// a relative push along Z come out along the world's X, so 4 / 2 = 2 is expected there.
TEST_P(PushTable, OneStepOfPushGivesTheExpectedVelocity) {
  RigidBody& b = floating("Ball", {0, 0, 0}, 2);
  // Turned 90 degrees about Y: its own +Z is the world's +X.
  b.object().transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // This step comes before the push so that the turned pose is already in the simulation when the
  // body axes are used.
  steps(1);
  GetParam().push(b);
  steps(1);
  const glm::vec3 v = b.velocity(), w = b.angularVelocity();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(v[i], GetParam().velocity[i], 1e-3) << "velocity axis " << i;
    // Spin is allowed 5% of the expected value but no less than 0.05, so 50 may be off by 2.5 and
    // an expected zero by 0.05.
    EXPECT_NEAR(w[i], GetParam().angular[i], 0.05 * std::max(1.0f, std::abs(GetParam().angular[i]))) << "spin axis " << i;
  }
}

// Force F over one 0.02 s step on mass 2 changes velocity by F × 0.01.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushTable,
    ::testing::Values(
        PushCase{"Force", [](RigidBody& b) { b.addForce({100, 0, 0}); }, {1, 0, 0}, {0, 0, 0}},
        PushCase{"Acceleration", [](RigidBody& b) { b.addForce({100, 0, 0}, ForceMode::Acceleration); }, {2, 0, 0}, {0, 0, 0}},
        PushCase{"VelocityChange", [](RigidBody& b) { b.addForce({0, 3, 0}, ForceMode::VelocityChange); }, {0, 3, 0}, {0, 0, 0}},
        PushCase{"RelativeImpulseUsesTheBodyAxes",
                 [](RigidBody& b) { b.addRelativeForce({0, 0, 4}, ForceMode::Impulse); }, {2, 0, 0}, {0, 0, 0}},
        PushCase{"TorqueSpinsWithoutMoving", [](RigidBody& b) { b.addTorque({0, 10, 0}, ForceMode::Impulse); }, {0, 0, 0},
                 {0, 50, 0}},
        PushCase{"RelativeTorqueUsesTheBodyAxes",
                 [](RigidBody& b) { b.addRelativeTorque({0, 0, 10}, ForceMode::Impulse); }, {0, 0, 0}, {50, 0, 0}},
        PushCase{"ForceAtAPointAlsoTurns",
                 [](RigidBody& b) { b.addForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse); }, {0, 0, 0.5f},
                 {0, -2.5f, 0}}),
    [](const auto& p) { return p.param.name; });

TEST_F(BodyTest, ExplosionPushesAwayFallsOffWithDistanceAndReachesNoFurtherThanItsRadius) {
  RigidBody& nearBall = floating("Near", {2, 0, 0});
  RigidBody& farBall = floating("Far", {6, 0, 0});
  RigidBody& outside = floating("Outside", {-12, 0, 0});
  for (RigidBody* b : {&nearBall, &farBall, &outside}) b->addExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  // A single step, because the near ball is the faster one: it moves about 1.7 m while the far
  // ball moves 0.9 m, and they have not met yet.
  steps(1);
  EXPECT_GT(nearBall.velocity().x, 0);
  EXPECT_GT(farBall.velocity().x, 0);
  // Fall-off measured from the nearest point of each ball: 1 - 1.5/10 and 1 - 5.5/10.
  EXPECT_NEAR(nearBall.velocity().x, 100 * 0.85f, 1.0f);
  EXPECT_NEAR(farBall.velocity().x, 100 * 0.45f, 1.0f);
  EXPECT_NEAR(nearBall.velocity().y, 0, 1e-3);
  // Exact comparison: with no push, no gravity and no contact nothing has written to this
  // velocity.
  EXPECT_EQ(outside.velocity(), glm::vec3(0));
}

TEST_F(BodyTest, ExplosionUpwardModifierThrowsBodiesUp) {
  RigidBody& level = floating("Level", {3, 0, 0});
  RigidBody& lifted = floating("Lifted", {0, 0, 3});
  level.addExplosionForce(50, {0, 0, 0}, 20, 0, ForceMode::Impulse);
  // Both balls are 3 from the centre, on different axes, so the upward modifier of 3 against 0 is
  // what sets their results apart.
  lifted.addExplosionForce(50, {0, 0, 0}, 20, 3, ForceMode::Impulse);
  steps(1);
  EXPECT_NEAR(level.velocity().y, 0, 1e-3);
  // From a centre 3 below, the push rises at 45 degrees.
  EXPECT_GT(lifted.velocity().y, 10);
  EXPECT_NEAR(lifted.velocity().y, lifted.velocity().z, 0.5);
}

TEST_F(BodyTest, FrozenAxesNeitherMoveNorTurn) {
  Object& g = ground();
  (void)g;
  Object& o = make("Crate", {0, 3, 0});
  o.addComponent<BoxCollider>();
  RigidBody& b = addBody(o, BodyKind::Dynamic);
  // The freezes are set before the object becomes active, so they hold from the first step, when
  // gravity and both pushes would otherwise act.
  b.freezePositionY = true;
  b.freezeRotationX = b.freezeRotationY = b.freezeRotationZ = true;
  o.setActive(true);
  b.addForce({3, 0, 0}, ForceMode::VelocityChange);
  b.addTorque({5, 5, 5}, ForceMode::Impulse);
  steps(50);
  EXPECT_NEAR(o.transform().position().y, 3, 1e-4) << "gravity must not move a frozen Y";
  // X is left free: 3 m/s for one second is about 3 m, which shows that the body is simulated and
  // not simply stuck.
  EXPECT_GT(o.transform().position().x, 2.5f);
  // glm::quat takes w first, so this is the identity rotation, and a dot product of 1 means the
  // crate has not turned.
  EXPECT_NEAR(glm::dot(o.transform().rotation(), glm::quat(1, 0, 0, 0)), 1, 1e-5);
  // Freezing set later takes effect at the next step.
  b.freezePositionY = false;
  // Ten steps are 0.2 s, in which a fall from rest covers about 0.5 × 9.81 × 0.2² = 0.2 m, enough
  // to pass below 2.9.
  steps(10);
  EXPECT_LT(o.transform().position().y, 2.9f);
}

TEST_F(BodyTest, DragSlowsAsTheWellKnownEnginesDo) {
  RigidBody& free = floating("Free", {0, 0, 0});
  // Placed 10 m from the free ball so that the two, starting at the same x, cannot touch.
  RigidBody& dragged = floating("Dragged", {0, 10, 0});
  dragged.drag = 1;
  free.setVelocity({10, 0, 0});
  dragged.setVelocity({10, 0, 0});
  // The expected speed is 10 / 1.02^50, about 3.72. Multiplying by 1 - 0.02 each step instead
  // would give about 3.64, which the tolerance of 0.05 rejects.
  steps(50);
  EXPECT_NEAR(free.velocity().x, 10, 1e-4);
  // One second of 50 steps, each dividing by 1 + drag × 0.02.
  EXPECT_NEAR(dragged.velocity().x, 10 * std::pow(1 / 1.02, 50), 0.05);
}

TEST_F(BodyTest, GravitySwitch) {
  RigidBody& b = floating("Ball", {0, 10, 0});
  steps(25);
  EXPECT_NEAR(b.object().transform().position().y, 10, 1e-4);
  // Switched on while the body is in the simulation. One second must then give the full 9.81 m/s;
  // a single missed step would cost 0.196, well over the tolerance.
  b.useGravity = true;
  steps(50);
  EXPECT_NEAR(b.velocity().y, -9.81f, 0.05);
  // Removing the world's gravity stops the acceleration but must leave the speed already gained.
  physics->setGravity({0, 0, 0});
  const float v = b.velocity().y;
  steps(10);
  EXPECT_NEAR(b.velocity().y, v, 1e-3);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Object& pusher = box("Pusher", {0, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
  RigidBody& ball = floating("Ball", {1.2f, 0, 0});
  for (int i = 0; i < 25; ++i) {
    // 0.1 m per 0.02 s step is 5 m/s. The pusher's face starts at 0.5 and the ball's edge at 0.7,
    // so they meet after about two steps.
    pusher.transform().translate({0.1f, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.5f, 1e-4) << "physics never moves a kinematic body";
  EXPECT_GT(ball.object().transform().position().x, 2.9f);
  // The ball must have gained speed, not just been shifted out of the overlap.
  EXPECT_GT(ball.velocity().x, 1.0f);
}

TEST_F(BodyTest, DynamicBodyWritesItsPoseAndCodeCanTeleportIt) {
  ground();
  Object& crate = box("Crate", {0, 5, 0}, {1, 1, 1}, BodyKind::Dynamic);
  // The fall of 4.5 m takes just under a second; the rest of the two seconds lets the crate settle
  // with its centre half a metre up.
  steps(100);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05);
  crate.transform().setPosition({10, 8, 0});
  steps(1);
  EXPECT_NEAR(crate.transform().position().x, 10, 1e-3);
  // One step of falling from rest is about 4 mm, so 7.9 shows that the crate continues from the
  // new pose and is not put back on the ground.
  EXPECT_GT(crate.transform().position().y, 7.9f);
}

TEST_F(BodyTest, StaticColliderMovedByCodeIsWhereItsTransformSays) {
  Object& wall = box("Wall", {0, 0, 5}, {4, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
  wall.transform().setPosition({0, 0, 9});
  // Both changes are needed for 9 - 3 / 2 = 7.5: the move alone would give a distance of 8.5 and
  // the scale alone 3.5.
  wall.transform().setLocalScale({1, 1, 3});
  steps(1);
  ASSERT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
}

// Poses are brought over only for what moved: a static and a kinematic collider on children
// of a plain object follow whatever moves them from above.
struct MoveAbove {
  std::string name;
  // Called once between steps. It may move the parent or hang the children on the second parent,
  // which stands at z = 40.
  std::function<void(Object& parent, Object& elsewhere, Object& staticChild, Object& kinematicChild)> move;
  glm::vec3 staticAt, kinematicAt;  // where each child's box stands after the move
};

struct MoveAboveTest : BodyTest, ::testing::WithParamInterface<MoveAbove> {};

TEST_P(MoveAboveTest, ChildCollidersFollowTheirParent) {
  Object& parent = world.createObject("Parent");
  Object& elsewhere = world.createObject("Elsewhere");
  elsewhere.transform().setPosition({0, 0, 40});
  Object& wall = box("Wall", {3, 0, 0}, {1, 1, 1}, BodyKind::None, false, &parent);
  Object& door = box("Door", {-3, 0, 0}, {1, 1, 1}, BodyKind::Kinematic, false, &parent);
  // The colliders are first simulated at their old places, so the ray casts below test an update
  // and not the first placing.
  steps(2);
  GetParam().move(parent, elsewhere, wall, door);
  steps(1);
  // Each ray starts 5 above the expected centre of a 1 m box, so it meets the top face after 4.5.
  for (auto [who, at] : {std::pair{&wall, GetParam().staticAt}, std::pair{&door, GetParam().kinematicAt}}) {
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10, hit)) << who->name();
    EXPECT_EQ(&hit.collider->object(), who);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3) << who->name();
  }
}

// A turn of 90 degrees about Y carries +X to -Z, which is why the wall at x = 3 ends at z = -3 and
// the door opposite it at z = 3.
INSTANTIATE_TEST_SUITE_P(
    , MoveAboveTest,
    ::testing::Values(
        MoveAbove{"ParentMoved", [](Object& p, Object&, Object&, Object&) { p.transform().setPosition({0, 0, 10}); },
                  {3, 0, 10}, {-3, 0, 10}},
        MoveAbove{"ParentTurned", [](Object& p, Object&, Object&, Object&) { p.transform().rotate({0, 90, 0}); },
                  {0, 0, -3}, {0, 0, 3}},
        MoveAbove{"ChildrenPutUnderAnotherParent",
                  [](Object&, Object& e, Object& w, Object& d) {
                    // With false the child keeps its local position, so (3, 0, 0) becomes (3, 0,
                    // 40) under the new parent.
                    w.setParent(&e, false);
                    d.setParent(&e, false);
                  },
                  {3, 0, 40}, {-3, 0, 40}}),
    [](const auto& p) { return p.param.name; });

// What hangs on a falling body follows the poses the step writes back: a trigger riding on
// its own object, and a child with a kinematic body of its own.
TEST_F(BodyTest, WhatHangsOnAFallingBodyFollowsIt) {
  ground();
  Object& crate = make("Crate", {0, 5, 0});
  crate.addComponent<BoxCollider>().size = {1, 1, 1};
  auto& sense = crate.addComponent<SphereCollider>();
  sense.radius = 0.2f;
  sense.isTrigger = true;
  addBody(crate, BodyKind::Dynamic);
  // The position is local to the crate. The mount's underside is 0.5 above the crate's top, so the
  // two boxes do not touch.
  Object& mount = make("Mount", {0, 1.5f, 0}, &crate);
  mount.addComponent<BoxCollider>().size = {1, 1, 1};
  addBody(mount, BodyKind::Kinematic);
  crate.setActive(true);
  mount.setActive(true);
  steps(150);
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05);
  // This small sphere sits at the crate's resting centre. A trigger left behind at y = 5 would be
  // far out of its reach.
  const auto found = physics->overlapSphere({0, 0.5f, 0}, 0.05f);
  EXPECT_NE(std::find(found.begin(), found.end(), &sense), found.end()) << "the riding trigger came down with it";
  RaycastHit hit;
  // With the crate at 0.5 the mount is at y = 2, where the ray from x = 3 meets its face at x =
  // 0.5 after 2.5.
  ASSERT_TRUE(physics->raycast({3, 2, 0}, {-1, 0, 0}, 10, hit));
  EXPECT_EQ(hit.collider->object().name(), "Mount");
  EXPECT_NEAR(hit.distance, 2.5f, 0.05);
}

TEST_F(BodyTest, BodyAddedAtRunTimeTakesTheCollidersAndFalls) {
  ground();
  Object& dragon = box("Dragon", {0, 10, 0}, {2, 1, 4});
  steps(10);
  // Without a body the box is static, so its height is compared exactly.
  EXPECT_EQ(dragon.transform().position().y, 10);
  // Added to an object that is already active: the box, static until now, has to move over to the
  // new body.
  RigidBody& b = dragon.addComponent<RigidBody>();
  b.mass = 80;
  steps(150);
  EXPECT_NEAR(dragon.transform().position().y, 0.5f, 0.1);
  EXPECT_EQ(dragon.getComponent<BoxCollider>()->attachedRigidBody(), &b);
  EXPECT_EQ(count("Dragon collisionEnter Ground"), 1);
}

TEST_F(BodyTest, BodyRemovedAtRunTimeLeavesItsCollidersStaticWhereTheyAre) {
  ground();
  Object& gunner = box("Gunner", {0, 3, 0}, {1, 2, 1}, BodyKind::Dynamic);
  steps(10);
  world.destroy(*gunner.getComponent<RigidBody>());
  steps(1);  // the body goes at the end of this frame
  // Read while the gunner is still in the air, about 0.2 m into its fall, so staying at this
  // height means that gravity no longer acts on it.
  const glm::vec3 at = gunner.transform().position();
  steps(30);
  EXPECT_EQ(gunner.transform().position(), at);
  EXPECT_EQ(gunner.getComponent<BoxCollider>()->attachedRigidBody(), nullptr);
  RaycastHit hit;
  // Aimed at the final position, to show that the collider stayed there and did not return to
  // where the object was made.
  ASSERT_TRUE(physics->raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, gunner.getComponent<BoxCollider>());
}

TEST_F(BodyTest, KinematicSwitchedOffStartsFalling) {
  Object& robot = box("Robot", {0, 5, 0}, {1, 1, 1}, BodyKind::Kinematic);
  steps(20);
  EXPECT_EQ(robot.transform().position().y, 5);
  robot.getComponent<RigidBody>()->isKinematic = false;
  // Pushed before any step has run with the switch off. The z check fails if this impulse is lost
  // in the change of kind.
  robot.getComponent<RigidBody>()->addForce({0, 0, -5}, ForceMode::Impulse);
  steps(20);
  EXPECT_LT(robot.transform().position().y, 4.5f);
  EXPECT_LT(robot.transform().position().z, -1.5f);
}

TEST_F(BodyTest, CompoundBodyMovesItsChildColliders) {
  ground();
  Object& cart = make("Cart", {0, 2, 0});
  addBody(cart, BodyKind::Dynamic);
  cart.setActive(true);
  // The cart has a body but no collider of its own; the two boxes join the body after it is
  // active. At 0.5 high they hold the cart's origin 0.25 above the ground.
  Object& left = box("Left", {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::None, false, &cart);
  box("Right", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::None, false, &cart);
  steps(100);
  EXPECT_NEAR(cart.transform().position().y, 0.25f, 0.05);
  EXPECT_NEAR(left.transform().position().x, -1, 0.05);
  EXPECT_EQ(left.getComponent<BoxCollider>()->attachedRigidBody(), cart.getComponent<RigidBody>());
}

// Switches off the object's body in its own enable, before the body's enable comes.
struct SwitchesOffBody : Component {
  // It runs between the collider's enable and the body's because the test adds it between those
  // two components.
  void onEnable() override {
    if (auto* b = getComponent<RigidBody>()) b->setEnabled(false);
  }
};

// A collider and its body made active together: the collider waits for the body rather than
// going in as static first. When the body never joins (a bad mass, or switched off by a
// component enabled between them) the collider is static by the next query and stays put.
struct JoinCase {
  std::string name;
  float mass;
  bool switchOff;
  // The expected outcome: true when the collider should belong to the body, false when it should
  // be static.
  bool joins;
};

struct ColliderJoinTest : BodyTest, ::testing::WithParamInterface<JoinCase> {};

TEST_P(ColliderJoinTest, ColliderEndsOnTheBodyOrStaticBeforeAnyQuery) {
  const JoinCase& k = GetParam();
  world.types().add<SwitchesOffBody>("SwitchesOffBody");
  Object& o = make("Crate", {0, 5, 0});
  auto& c = o.addComponent<BoxCollider>();
  if (k.switchOff) o.addComponent<SwitchesOffBody>();
  RigidBody& b = addBody(o, BodyKind::Dynamic, k.mass);
  o.setActive(true);
  RaycastHit hit;
  // No step has run yet, so the query itself has to find a collider that was still waiting for its
  // body.
  ASSERT_TRUE(physics->raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider, &c);
  EXPECT_EQ(c.attachedRigidBody(), k.joins ? &b : nullptr);
  // One object, not two: the collider must not be present both as a static and on the body.
  EXPECT_EQ(physics->collisionObjectCount(), 1u);
  steps(20);
  if (k.joins) EXPECT_LT(o.transform().position().y, 4.5f);
  else EXPECT_EQ(o.transform().position().y, 5);
}

INSTANTIATE_TEST_SUITE_P(, ColliderJoinTest,
                         ::testing::Values(JoinCase{"BodyJoins", 1, false, true},
                                           JoinCase{"BadMass", 0, false, false},
                                           JoinCase{"BodySwitchedOff", 1, true, false}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace engine::test
