// Which contact callbacks fire, to whom and how often, for each kind of pair; and how pairs end
// when a side is disabled, deactivated or destroyed.

#include <ostream>
#include <functional>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// A count of -1 means "at least once".
struct Expect {
  // Written as listener, event, other side: "Zone triggerEnter Door" is the zone hearing of the
  // door. Each side's callback is its own line.
  std::string line;
  int count;
};

struct ContactCase {
  std::string name;
  std::function<void(PhysicsTest&)> setup;
  int steps;
  // An empty list is itself a check: no event at all may be logged.
  std::vector<Expect> expect;
  // Runs before each step, for scenes where something has to be moved by hand; the default lets
  // the other rows leave it out.
  std::function<void(PhysicsTest&)> eachStep = nullptr;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name << ", " << c.steps << " steps"; }

// Moves the controller on "Walker" across the scene, one move per physics step.
void walk(PhysicsTest& t) {
  // 0.1 m forward a step, with a small downward part to stay on the ground. Without a "Walker" in
  // the scene it does nothing.
  if (Object* w = t.world.find("Walker")) w->getComponent<CharacterController>()->move({0.1f, -0.05f, 0});
}

Object& walker(PhysicsTest& t, const glm::vec3& pos) {
  Object& o = t.make("Walker", pos);
  o.addComponent<CharacterController>();
  o.setActive(true);
  return o;
}

// In most scenes with a short run the shapes overlap from the start, so silence comes from the
// kinds of the two sides and not from distance. The falling and walking scenes run long enough for
// the whole passage.
std::vector<ContactCase> contactCases() {
  return {
      {"TriggerAgainstStaticSolidIsSilent",
       [](PhysicsTest& t) {
         t.box("Zone", {0, 0, 0}, {2, 2, 2}, BodyKind::None, true);
         t.box("Wall", {0, 0, 0}, {1, 1, 1});
       },
       5,
       {}},
      {"TwoStaticTriggersAreSilent",
       [](PhysicsTest& t) {
         t.box("Zone", {0, 0, 0}, {2, 2, 2}, BodyKind::None, true);
         t.box("Other", {0.5f, 0, 0}, {2, 2, 2}, BodyKind::None, true);
       },
       5,
       {}},
      {"TriggerAgainstKinematicBody",
       [](PhysicsTest& t) {
         // The door starts inside the zone, so five steps are one enter and four stays, with no
         // exit.
         t.box("Zone", {0, 0, 0}, {2, 2, 2}, BodyKind::None, true);
         t.box("Door", {0.5f, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
       },
       5,
       {{"Zone triggerEnter Door", 1},
        {"Door triggerEnter Zone", 1},
        {"Zone triggerStay Door", 4},
        {"Door triggerStay Zone", 4},
        {"Zone triggerExit Door", 0}}},
      {"DynamicBodyFallsThroughTriggerOntoGround",
       [](PhysicsTest& t) {
         // The zone spans y from 4.5 to 5.5, so the ball passes right through it. The fall to the
         // ground takes about 1.2 s of the 3 s run, and the expected exit count of 0 means that it
         // stays there.
         t.ground();
         t.box("Zone", {0, 5, 0}, {4, 1, 4}, BodyKind::None, true);
         t.sphere("Ball", {0, 8, 0}, 0.5f, BodyKind::Dynamic);
       },
       150,
       {{"Ball triggerEnter Zone", 1},
        {"Ball triggerExit Zone", 1},
        {"Zone triggerEnter Ball", 1},
        {"Zone triggerExit Ball", 1},
        {"Ball collisionEnter Ground", 1},
        {"Ground collisionEnter Ball", 1},
        {"Ball collisionStay Ground", -1},
        {"Ball collisionExit Ground", 0},
        {"Zone collisionEnter Ball", 0}}},
      {"KinematicBodyAgainstStaticIsSilent",
       [](PhysicsTest& t) {
         t.box("Wall", {0, 0, 0}, {2, 2, 2});
         t.box("Door", {0.5f, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
       },
       5,
       {}},
      {"DynamicBodyLandsOnKinematicBody",
       [](PhysicsTest& t) {
         t.box("Lift", {0, 0, 0}, {10, 1, 10}, BodyKind::Kinematic);
         t.sphere("Ball", {0, 2, 0}, 0.5f, BodyKind::Dynamic);
       },
       60,
       {{"Ball collisionEnter Lift", 1}, {"Lift collisionEnter Ball", 1}, {"Ball collisionExit Lift", 0}}},
      {"TriggerOnKinematicBodyAgainstStaticSolid",
       [](PhysicsTest& t) {
         // The same overlap as in the silent kinematic scene above, but here the kinematic side is
         // a trigger, and both sides hear of it.
         t.box("Wall", {0, 0, 0}, {2, 2, 2});
         t.box("Sensor", {0.5f, 0, 0}, {1, 1, 1}, BodyKind::Kinematic, true);
       },
       5,
       {{"Sensor triggerEnter Wall", 1}, {"Wall triggerEnter Sensor", 1}, {"Wall collisionEnter Sensor", 0}}},
      {"CharacterWalksThroughTrigger",
       [](PhysicsTest& t) {
         t.ground();
         t.box("Zone", {3, 1, 0}, {1, 2, 1}, BodyKind::None, true);
         // The walk covers 80 × 0.1 = 8 m, and the zone reaches from x = 2.5 to 3.5, so the walker
         // goes in and comes out. Standing on the ground must not count as a collision.
         walker(t, {0, 1.05f, 0});
       },
       80,
       {{"Walker triggerEnter Zone", 1},
        {"Zone triggerEnter Walker", 1},
        {"Walker triggerExit Zone", 1},
        {"Zone triggerExit Walker", 1},
        {"Walker collisionEnter Ground", 0}},
       walk},
      {"DynamicBodyFallsOnCharacter",
       [](PhysicsTest& t) {
         t.ground();
         walker(t, {0, 1.0f, 0});
         t.sphere("Ball", {0, 4, 0}, 0.5f, BodyKind::Dynamic);
       },
       60,
       {{"Ball collisionEnter Walker", 1}, {"Walker collisionEnter Ball", 1}}},
      {"SphereTriggerSweepsPastEachPartOfAKinematicBody",
       [](PhysicsTest& t) {
         // The eye touches the leg from about x = -1.9 to -0.1 and the arm from 1 to 3, so it has
         // left one before it reaches the other. The robot, which holds the body, therefore hears
         // two enters and two exits, and the eye hears of the robot twice.
         Object& robot = t.make("Robot", {0, 0, 0});
         t.addBody(robot, BodyKind::Kinematic);
         Object& leg = t.make("Leg", {-1, 0, 0}, &robot);
         auto& capsule = leg.addComponent<CapsuleCollider>();
         capsule.radius = 0.4f;
         capsule.height = 2;
         leg.setActive(true);
         t.box("Arm", {2, 0, 0}, {1, 1, 1}, BodyKind::None, false, &robot);
         robot.setActive(true);
         t.sphere("Eye", {-6, 0.5f, 0}, 0.5f, BodyKind::None, true);
       },
       120,
       {{"Leg triggerEnter Eye", 1},
        {"Leg triggerExit Eye", 1},
        {"Arm triggerEnter Eye", 1},
        {"Arm triggerExit Eye", 1},
        {"Robot triggerEnter Eye", 2},
        {"Robot triggerExit Eye", 2},
        {"Eye triggerEnter Robot", 2},
        {"Eye triggerExit Robot", 2},
        {"Eye collisionEnter Robot", 0}},
       [](PhysicsTest& t) {
         Transform& eye = t.world.find("Eye")->transform();
         // 120 steps of 0.1 carry the eye from x = -6 to 6, past both parts. It has no body;
         // moving the transform is enough.
         eye.setLocalPosition(eye.localPosition() + glm::vec3(0.1f, 0, 0));
       }},
      {"ChildColliderReportsToItsObjectAndTheBody",
       [](PhysicsTest& t) {
         t.ground();
         Object& body = t.make("Robot", {0, 3, 0});
         t.addBody(body, BodyKind::Dynamic);
         body.setActive(true);
         // The foot's contact is told to the foot and to the robot that holds the body, while the
         // ground is told of the robot alone.
         t.box("Foot", {0, -1, 0}, {1, 0.5f, 1}, BodyKind::None, false, &body);
       },
       100,
       {{"Foot collisionEnter Ground", 1},
        {"Robot collisionEnter Ground", 1},
        {"Ground collisionEnter Robot", 1},
        {"Ground collisionEnter Foot", 0}}},
  };
}

class ContactTable : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTable, FiresTheExpectedCallbacks) {
  const ContactCase& c = GetParam();
  c.setup(*this);
  for (int i = 0; i < c.steps; ++i) {
    // The move comes before the step so that this step already sees the new position.
    if (c.eachStep) c.eachStep(*this);
    steps(1);
  }
  if (c.expect.empty()) {
    EXPECT_TRUE(events.empty()) << (events.empty() ? "" : events.front());
  }
  for (const Expect& e : c.expect) {
    // Stays are a minimum when a positive count is given. Other counts are exact, so 0 means that
    // the line must never appear, for stays as well.
    if (e.count < 0) EXPECT_GE(count(e.line), 1) << e.line;
    else if (e.line.find("Stay") != std::string::npos && e.count > 0) EXPECT_GE(count(e.line), e.count) << e.line;
    else EXPECT_EQ(count(e.line), e.count) << e.line;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ContactTable, ::testing::ValuesIn(contactCases()),
                         [](const auto& p) { return p.param.name; });

// Ways a pair can end without the two separating: each ends it silently.
struct EndCase {
  std::string name;
  // Ends the pair from the door's side while the two boxes still overlap.
  std::function<void(PhysicsTest&, Object& door)> end;
  std::function<void(PhysicsTest&, Object& door)> restore;  // null: cannot come back
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PairEnding : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PairEnding, EndsSilentlyAndANewTouchIsANewEnter) {
  const EndCase& c = GetParam();
  box("Zone", {0, 0, 0}, {2, 2, 2}, BodyKind::None, true);
  Object& door = box("Door", {0.5f, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
  // The pair must have begun, or the missing exit checked below would prove nothing.
  steps(3);
  ASSERT_EQ(count("Zone triggerEnter Door"), 1);
  c.end(*this, door);
  // A destroyed object lives to the end of the frame, so that frame may still see the pair.
  steps(1);
  EXPECT_EQ(count("Zone triggerExit Door"), 0);
  EXPECT_EQ(count("Door triggerExit Zone"), 0);
  // Cleared after the extra step, so that a stay from the frame in which the door was destroyed
  // does not count against the check below.
  events.clear();
  steps(5);
  EXPECT_EQ(countPrefix("Zone"), 0) << "the zone heard of a pair that had ended";
  if (!c.restore) return;
  c.restore(*this, door);
  // The log was cleared above, so exactly one enter means that the pair began afresh and did not
  // carry on with stays.
  steps(2);
  EXPECT_EQ(count("Zone triggerEnter Door"), 1);
  EXPECT_EQ(count("Door triggerEnter Zone"), 1);
  EXPECT_EQ(count("Zone triggerExit Door"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PairEnding,
    ::testing::Values(
        EndCase{"DisableCollider", [](PhysicsTest&, Object& d) { d.getComponent<BoxCollider>()->setEnabled(false); },
                [](PhysicsTest&, Object& d) { d.getComponent<BoxCollider>()->setEnabled(true); }},
        EndCase{"DeactivateObject", [](PhysicsTest&, Object& d) { d.setActive(false); },
                [](PhysicsTest&, Object& d) { d.setActive(true); }},
        EndCase{"DestroyObject", [](PhysicsTest& pt, Object& d) { pt.world.destroy(d); }, nullptr},
        EndCase{"DestroyCollider",
                [](PhysicsTest& pt, Object& d) { pt.world.destroy(*d.getComponent<BoxCollider>()); }, nullptr}),
    [](const auto& p) { return p.param.name; });

// Disables its own object's collider on the first trigger enter.
struct DisableOnEnter : Component {
  // Runs while the pair's events are being handed out, so what would be told next has to take the
  // change into account.
  void onTriggerEnter(Collider&) override { getComponent<Collider>()->setEnabled(false); }
};

// Destroys the other side's object on the first collision.
struct DestroyOther : Component {
  int calls = 0;
  void onCollisionEnter(const Collision& c) override {
    ++calls;
    // The destroyed object lives to the end of the frame, so listeners called after this one can
    // still be given it.
    world().destroy(*c.object);
  }
};

TEST_F(PhysicsTest, CallbackThatDisablesItsColliderStopsThePairAtOnce) {
  world.types().add<DisableOnEnter>("DisableOnEnter");
  // The door joins first, so its side of the pair hears first.
  Object& door = world.createObject("Door");
  // Kept inactive until every component is on it, so they join together and in the order in which
  // they were added.
  door.setActive(false);
  door.transform().setLocalPosition({0.5f, 0, 0});
  // The disabler comes before the log: the log must not hear of the pair any more.
  door.addComponent<BoxCollider>();
  door.addComponent<DisableOnEnter>();
  door.addComponent<ContactLog>().out = &events;
  addBody(door, BodyKind::Kinematic);
  door.setActive(true);
  box("Zone", {0, 0, 0}, {2, 2, 2}, BodyKind::None, true);
  steps(5);
  // The zone was made with the fixture's log too, so this also checks that the other side hears
  // nothing once the door's collider is off.
  EXPECT_TRUE(events.empty()) << (events.empty() ? "" : events.front());
  EXPECT_FALSE(door.getComponent<BoxCollider>()->inSimulation());
}

TEST_F(PhysicsTest, ContactsArriveInTheOrderCollidersJoined) {
  ground();
  // The balls are 2 m apart and do not touch each other. Their centres are at 0.4 with a radius of
  // 0.5, so all six already reach into the ground and start their contact in the same step.
  for (int i = 0; i < 6; ++i) sphere("Ball" + std::to_string(i), {i * 2.0f - 5, 0.4f, 0}, 0.5f, BodyKind::Dynamic);
  steps(1);
  std::vector<std::string> enters;
  // "Ground collisionEnter " is 22 characters long, so what is left of the line is the ball's
  // name.
  for (const auto& e : events)
    if (e.rfind("Ground collisionEnter", 0) == 0) enters.push_back(e.substr(22));
  EXPECT_EQ(enters, (std::vector<std::string>{"Ball0", "Ball1", "Ball2", "Ball3", "Ball4", "Ball5"}));
}

TEST_F(PhysicsTest, CallbackThatDestroysTheOtherSideEndsTheContactWithoutExit) {
  world.types().add<DestroyOther>("DestroyOther");
  Object& g = ground();
  // Added after the ground was made, so the enter is still logged once although the ball is
  // destroyed in answer to it.
  auto& destroyer = g.addComponent<DestroyOther>();
  sphere("Ball", {0, 1, 0}, 0.5f, BodyKind::Dynamic);
  steps(60);
  EXPECT_EQ(destroyer.calls, 1);
  EXPECT_EQ(world.find("Ball"), nullptr);
  EXPECT_EQ(count("Ground collisionEnter Ball"), 1);
  EXPECT_EQ(count("Ground collisionExit Ball"), 0);
  EXPECT_EQ(count("Ground collisionStay Ball"), 0);
}

// Pairs no component hears are not followed; a listener added while its collider already
// touches hears the pair begin.
struct LateListenerCase {
  std::string name;
  bool trigger;
  // Full log lines expected on the crate's side once it has a listener.
  std::string enter, stay;
};

void PrintTo(const LateListenerCase& c, std::ostream* os) { *os << c.name; }

class LateListener : public PhysicsTest, public ::testing::WithParamInterface<LateListenerCase> {};

TEST_P(LateListener, HearsTheTouchEnterThenStay) {
  const LateListenerCase& c = GetParam();
  // Made without the fixture's helper and given no log, so that at first neither side of the pair
  // has a listener.
  Object& ground = world.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {20, 1, 20};
  Object& crate = world.createObject("Crate");
  crate.setActive(false);
  crate.transform().setPosition({0, 0.5f, 0});
  auto& box = crate.addComponent<BoxCollider>();
  box.isTrigger = c.trigger;
  // A trigger without a body would be silent against the static ground, so the trigger row uses a
  // kinematic body.
  addBody(crate, c.trigger ? BodyKind::Kinematic : BodyKind::Dynamic);
  crate.setActive(true);
  // The touch is ten steps old before anyone listens, so an enter heard later cannot come from a
  // new contact.
  steps(10);
  const int before = countPrefix("Crate");
  crate.addComponent<ContactLog>().out = &events;
  steps(3);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(count(c.enter), 1);
  EXPECT_GE(count(c.stay), 1);
  // Three steps with a listener give one enter and two stays. A pair that had been followed all
  // along would start with a stay instead.
  EXPECT_EQ(countPrefix("Crate"), 3) << "one enter, then a stay each step";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LateListener,
                         ::testing::Values(LateListenerCase{"Collision", false, "Crate collisionEnter Ground", "Crate collisionStay Ground"},
                                           LateListenerCase{"Trigger", true, "Crate triggerEnter Ground", "Crate triggerStay Ground"}),
                         [](const auto& p) { return p.param.name; });

TEST_F(PhysicsTest, RestingBodyKeepsItsContactWhileAsleep) {
  ground();
  Object& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  steps(200);  // long enough to fall asleep
  EXPECT_TRUE(crate.getComponent<RigidBody>()->isSleeping());
  // A single enter and no exit over the whole 4 s: neither settling nor falling asleep may end the
  // pair and begin it again.
  EXPECT_EQ(count("Crate collisionEnter Ground"), 1);
  EXPECT_EQ(count("Crate collisionExit Ground"), 0);
}

TEST_F(PhysicsTest, CollisionTellsThePointAndTheOtherSide) {
  struct Probe : Component {
    Collision last;
    bool got = false;
    void onCollisionEnter(const Collision& c) override {
      // Despite its name, last keeps the first collision, so a slower second hit after a bounce
      // cannot replace the values checked below.
      if (!got) last = c;
      got = true;
    }
  };
  world.types().add<Probe>("Probe");
  Object& g = ground();
  g.setTag("Floor");
  g.setLayer(8);
  // Dropped away from the origin on both x and z, so that the contact point can be told from the
  // ground's own position.
  Object& ball = make("Ball", {2, 3, -1});
  ball.addComponent<SphereCollider>().radius = 0.5f;
  addBody(ball, BodyKind::Dynamic);
  auto& probe = ball.addComponent<Probe>();
  ball.setActive(true);
  steps(80);
  ASSERT_TRUE(probe.got);
  ASSERT_EQ(probe.last.object, &g);
  EXPECT_EQ(probe.last.object->tag(), "Floor");
  EXPECT_EQ(probe.last.object->layer(), 8);
  EXPECT_EQ(probe.last.collider, g.getComponent<BoxCollider>());
  EXPECT_NEAR(probe.last.point.x, 2, 0.05);
  EXPECT_NEAR(probe.last.point.y, 0, 0.1);
  EXPECT_NEAR(probe.last.point.z, -1, 0.05);
  EXPECT_GT(probe.last.normal.y, 0.9f) << "the normal points from the ground towards the ball";
  // A fall of 2.5 m ends at about √(2 × 9.81 × 2.5) = 7 m/s, so the reported speed has to be the
  // one before the ground stopped the ball.
  EXPECT_GT(glm::length(probe.last.relativeVelocity), 3.0f);
}

}  // namespace
}  // namespace engine::test
