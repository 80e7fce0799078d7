// The character controller: it stands on the ground, slides along walls, climbs low steps but
// not high ones, walks moderate slopes but not steep ones.

#include <ostream>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Walks a character controller over ground, a ledge, a wall, steps and ramps, and checks where it
// ends up and whether it reports being grounded. SetUp makes one active hero on the ground, and
// most tests drive it with walkFor, which makes one move and then runs one physics step per frame.
// Speeds become distances through the 0.02 s frame, so 3 m/s for 50 frames is 3 m. Obstacle tests
// first walk in place for a few frames so that the hero has settled before it sets off.
struct CharacterTest : PhysicsTest {
  CharacterController* cc = nullptr;
  Object* body = nullptr;
  void SetUp() override {
    ground();
    body = &make("Hero", {0, 1.0f, 0});
    cc = &body->addComponent<CharacterController>();
    body->setActive(true);
  }
  // Moves as game code does: walk velocity plus gravity, once per frame.
  void walkFor(int frames, const glm::vec3& velocity) {
    for (int i = 0; i < frames; ++i) {
      // The downward part is a constant 5 m/s, or 0.1 m a frame, not a growing fall speed. It
      // presses the hero onto the ground on every move.
      cc->move((velocity + glm::vec3(0, -5, 0)) * 0.02f);
      steps(1);
    }
  }
  glm::vec3 pos() const { return body->transform().position(); }
};

TEST_F(CharacterTest, FallsToTheGroundAndIsGrounded) {
  body->transform().setPosition({0, 3, 0});
  EXPECT_FALSE(cc->isGrounded());
  // The frames offer 100 × 0.1 = 10 m of descent for a 2 m drop, so the ground is what stops it.
  walkFor(100, {0, 0, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(pos().y, 1.0f, 0.05);
  EXPECT_TRUE(cc->collisionFlags() & kCollidedBelow);
}

TEST_F(CharacterTest, ARiseAskedForIsMadeEvenFromTheGround) {
  walkFor(50, {0, 0, 0});
  ASSERT_TRUE(cc->isGrounded());
  const float start = pos().y;
  // A jump: upward moves, standing still and walking, are not pulled back to the ground.
  for (const glm::vec3 walk : {glm::vec3(0, 0, 0), glm::vec3(0.1f, 0, 0)}) {
    const float before = pos().y;
    // No step is run here: the position is read straight after the call, so the move itself must
    // have written it.
    cc->move(walk + glm::vec3(0, 0.3f, 0));
    EXPECT_NEAR(pos().y - before, 0.3f, 0.02f);
  }
  EXPECT_FALSE(cc->isGrounded());
  walkFor(100, {0, 0, 0});
  EXPECT_NEAR(pos().y, start, 0.05f) << "and it comes down again";
}

TEST_F(CharacterTest, WalkingOffALedgeIsNotGrounded) {
  box("Ledge", {0, 1, 0}, {2, 2, 2});
  body->transform().setPosition({0, 3.0f, 0});
  walkFor(5, {0, 0, 0});
  ASSERT_TRUE(cc->isGrounded());
  walkFor(15, {5, 0, 0});  // 1.5 m: past the edge at x = 1
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(pos().y, 3.0f);
}

TEST_F(CharacterTest, SlidesAlongAWallItWalksInto) {
  box("Wall", {0, 1, 3}, {20, 2, 1});
  // The wall's face is at z = 2.5 and the hero stops one radius, 0.5, before it. Along x nothing
  // is in the way, so nearly the full 3 m is covered.
  walkFor(10, {0, 0, 0});
  walkFor(50, {3, 0, 3});  // diagonally into the wall
  EXPECT_NEAR(pos().z, 2.5f - 0.5f, 0.06) << "stopped at the wall";
  EXPECT_GT(pos().x, 2.8f) << "kept the along-wall part of the move";
  EXPECT_TRUE(cc->isGrounded());
}

struct StepCase {
  std::string name;
  float stepHeight;
  bool climbs;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name << ": " << c.stepHeight << " high"; }

class StepTable : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTable, ClimbsOnlyStepsWithinItsStepOffset) {
  // The step's front is at z = 1, so a blocked hero stops near 0.5, while 60 frames at 3 m/s would
  // carry a climbing one 3.6 m.
  box("Step", {0, GetParam().stepHeight / 2, 3}, {4, GetParam().stepHeight, 4});
  walkFor(10, {0, 0, 0});
  walkFor(60, {0, 0, 3});
  if (GetParam().climbs) {
    EXPECT_GT(pos().z, 2.5f);
    EXPECT_NEAR(pos().y, 1.0f + GetParam().stepHeight, 0.06);
  } else {
    EXPECT_LT(pos().z, 0.6f);
    EXPECT_NEAR(pos().y, 1.0f, 0.06);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTable,
                         ::testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"High", 0.6f, false}),
                         [](const auto& p) { return p.param.name; });

struct SlopeCase {
  std::string name;
  float degrees;
  bool climbs;
};

void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name << ": " << c.degrees << " degrees"; }

class SlopeTable : public CharacterTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTable, WalksUpOnlySlopesWithinItsLimit) {
  // A ramp rising along +Z from z = 2.
  Object& ramp = make("Ramp", {0, 0, 0});
  ramp.addComponent<BoxCollider>().size = {6, 0.2f, 20};
  const float a = glm::radians(GetParam().degrees);
  ramp.transform().setRotation(glm::angleAxis(-a, glm::vec3(1, 0, 0)));
  // The centre lies half the 20 m length up the slope from z = 2, which puts the ramp's lower end
  // at ground level there.
  ramp.transform().setPosition(glm::vec3(0, std::sin(a) * 10, 2 + std::cos(a) * 10));
  ramp.setActive(true);
  walkFor(10, {0, 0, 0});
  walkFor(100, {0, 0, 3});
  if (GetParam().climbs) EXPECT_GT(pos().y, 2.0f);
  else EXPECT_LT(pos().y, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTable,
                         ::testing::Values(SlopeCase{"Gentle", 25, true}, SlopeCase{"Steep", 65, false}),
                         [](const auto& p) { return p.param.name; });

TEST_F(CharacterTest, BadFieldsLeaveItOutOfTheSimulation) {
  Object& o = make("Broken", {5, 1, 0});
  o.addComponent<CharacterController>().radius = 0;
  o.setActive(true);
  // The component stays on the object but is kept out of the simulation, and the log names the
  // object, the field and the value.
  EXPECT_FALSE(o.getComponent<CharacterController>()->inSimulation());
  EXPECT_TRUE(log::recordContains("/Broken: CharacterController.radius must be above 0 (got 0)"));
}

}  // namespace
}  // namespace engine::test
