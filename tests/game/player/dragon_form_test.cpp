// The dragon's flight model and its key panel: the engine force's steps, lift that fades out
// with height, the bank into a turn, backwards flight, landing on contact but not on barrels,
// and the attack layers.

#include <gtest/gtest.h>

#include "animation/animator.h"
#include "physics/rigid_body.h"
#include "character_controller/third_person.h"
#include "input/input.h"
#include "player/dragon_form.h"
#include "robot_world.h"

namespace ironshift::test {
namespace {

// Flies the dragon template over flat ground with a barrel hung at height 30, and follows how key
// presses, engine force and stick turn into motion. Each test starts from a dragon settled on its
// feet; the flight tests then place it by hand and call FlyingDragon, which hands control to the
// helicopter-style controller until a landing gives it back. Expected heights come from the
// balance of lift and gravity.
constexpr const char* kSky = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Barrel", "tag": "Barrel", "position": [0, 30, 0], "components": [{"type": "BoxCollider", "size": [6, 1, 6]}]},
  {"name": "Dragon", "template": "templates/form_dragon.json", "position": [0, 0.05, 0]}
]})";

struct DragonTest : ::testing::Test {
  RobotWorld w;
  DragonFlyController* dragon = nullptr;
  HelicopterController* heli = nullptr;
  engine::RigidBody* body = nullptr;
  void SetUp() override {
    w.scene(kSky);
    w.frames(60);  // settled on its feet
    dragon = &w.get<DragonFlyController>("/Dragon");
    heli = &w.get<HelicopterController>("/Dragon");
    body = &w.get<engine::RigidBody>("/Dragon");
  }
  // In the destructor, so the axes return to zero even when a test stops early.
  ~DragonTest() override {
    engine::Input::setAxis("Horizontal", 0);
    engine::Input::setAxis("Vertical", 0);
  }
};

TEST_F(DragonTest, TheDownKeyStepsTheEngineForceAndDropsItToNothingBelowThree) {
  struct Case {
    float before;
    PressedKeyCode key;
    float after;
  };
  // The step is 0.5. 3.5 goes to 3.0 and is kept; 3.4 would go to 2.9, below three, and becomes 0.
  // The row at 200 shows that the up key is not capped there.
  for (const Case c : {Case{3.5f, PressedKeyCode::SpeedDownPressed, 3.0f}, Case{3.4f, PressedKeyCode::SpeedDownPressed, 0.0f},
                       Case{15, PressedKeyCode::SpeedUpPressed, 15.5f}, Case{200, PressedKeyCode::SpeedUpPressed, 200.5f}}) {
    heli->Adjustheight(c.before);
    heli->OnKeyPressed({c.key});
    EXPECT_NEAR(heli->EngineForce(), c.after, 1e-4f) << "from " << c.before;
  }
  heli->hMove = {0.5f, -0.5f};
  heli->IsOnGround = true;
  heli->OnKeyPressed({PressedKeyCode::ForwardPressed, PressedKeyCode::RightPressed});
  // Each call eases both axes 0.02 towards zero: 0.5 to 0.48 and -0.5 to -0.48.
  EXPECT_NEAR(heli->hMove.x, 0.48f, 1e-4f) << "on the ground the move keys only ease back";
  EXPECT_NEAR(heli->hMove.y, -0.48f, 1e-4f);
  heli->IsOnGround = false;
  heli->OnKeyPressed({PressedKeyCode::ForwardPressed, PressedKeyCode::RightPressed});
  // In the air the keys count: right moves x up by 0.02 from 0.48 instead of easing it back, and
  // forward moves y up by 0.02 from -0.48.
  EXPECT_NEAR(heli->hMove.x, 0.50f, 1e-4f);
  EXPECT_NEAR(heli->hMove.y, -0.46f, 1e-4f);
}

TEST_F(DragonTest, TakeOffClimbsToWhereLiftMatchesGravityAndAboveTheEffectiveHeightNothingLifts) {
  w.object("/Dragon").transform().setPosition({60, 0.05f, 0});  // clear of the barrel
  w.frames(30);
  dragon->FlyingDragon();
  w.frames(2);
  EXPECT_FLOAT_EQ(heli->EngineForce(), 15) << "each take-off starts at 15";
  EXPECT_TRUE(body->freezeRotationX && body->freezeRotationZ && !body->freezeRotationY);
  // Lift (1 - y/100) * 15 equals gravity near y = 35; drag 1 lets it settle there.
  w.frames(60 * 20);
  // At 34.6 the lift is 0.654 × 15 = 9.81, which is gravity.
  EXPECT_NEAR(w.object("/Dragon").transform().position().y, 34.6f, 3.0f);

  w.object("/Dragon").transform().setPosition({60, 120, 0});
  body->setVelocity({0, 0, 0});
  // A very large force, so that any lift left at this height would show as a climb.
  heli->Adjustheight(1000);
  w.frames(30);
  EXPECT_LT(body->velocity().y, -2) << "at 120 no engine force lifts";
}

TEST_F(DragonTest, TheStickBanksIntoTheTurnAndPullingBackFliesBackwards) {
  // The balance height for a force of 15, so it neither climbs nor sinks much while the stick is
  // tried.
  w.object("/Dragon").transform().setPosition({60, 34.6f, 0});
  dragon->FlyingDragon();
  w.frames(60);
  engine::Input::setAxis("Horizontal", 1);
  w.frames(60);
  EXPECT_GT(heli->hTilt.x, 0.5f);
  EXPECT_LT(w.object("/Dragon").transform().right().y, -0.2f) << "banks twice the roll, right wing down";
  EXPECT_GT(body->angularVelocity().y, 0.05f) << "and yaws right";
  engine::Input::setAxis("Horizontal", 0);
  const glm::vec3 fwd = w.object("/Dragon").transform().forward();
  const glm::vec3 start = w.object("/Dragon").transform().position();
  engine::Input::setAxis("Vertical", -1);
  w.frames(90);
  // Projects the path onto the heading held before the pull, so drifting sideways or sinking does
  // not count as flying backwards.
  EXPECT_LT(glm::dot(w.object("/Dragon").transform().position() - start, fwd), -1);
}

TEST_F(DragonTest, TouchingABarrelKeepsItFlyingAndTheGroundLandsIt) {
  // The barrel's underside is at 29.5, between this start and the balance height near 34.6, so the
  // climb must run into it.
  w.object("/Dragon").transform().setPosition({0, 26, 0});
  dragon->FlyingDragon();
  w.frames(200);  // climbs into the barrel above it
  EXPECT_TRUE(heli->isActiveAndEnabled()) << "a barrel does not land it";
  heli->Adjustheight(0);
  // Moved clear of the barrel with no engine force, so the ground is what it meets next.
  w.object("/Dragon").transform().setPosition({40, 20, 0});
  w.frames(240);
  EXPECT_FALSE(heli->enabled());
  EXPECT_TRUE(heli->IsOnGround);
  // Landing swaps the controllers: flight goes off and walking comes back on.
  EXPECT_TRUE(w.get<character_controller::ThirdPersonController>("/Dragon").enabled());
}

TEST_F(DragonTest, EachAttackDropsOnlyTheGroundLayerAfterItsTime) {
  auto& anim = w.get<engine::Animator>("/Dragon");
  dragon->GroundAttack_2();
  EXPECT_FLOAT_EQ(anim.layerWeight(1), 1);
  dragon->GroundAttack();
  EXPECT_FLOAT_EQ(anim.layerWeight(2), 1);
  // No frame passes between the two attacks, so both have had the same 95 frames, about 1.6 s,
  // when the weights are compared.
  w.frames(95);
  EXPECT_FLOAT_EQ(anim.layerWeight(2), 0);
  EXPECT_FLOAT_EQ(anim.layerWeight(1), 1) << "the flight layer keeps its weight";
}

}  // namespace
}  // namespace ironshift::test
