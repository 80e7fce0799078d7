// The third-person kit: the stick walks the body relative to the camera's view, the body turns
// to face its way at its turn speed, it jumps only from the ground, and switched off it lets go.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "character_controller/third_person.h"
#include "core/world.h"
#include "input/input.h"
#include "input/install.h"
#include "physics/install.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "scene/object.h"

namespace character_controller::test {
namespace {

struct KitTest : ::testing::Test {
  engine::World world{engine::WorldOptions{}};
  engine::Object* walker = nullptr;
  engine::Object* camera = nullptr;
  ThirdPersonController* legs = nullptr;

  KitTest() {
    engine::installInput(world, false);
    engine::installPhysics(world);
    installCharacterController(world);
    engine::Object& ground = world.createObject("Ground");
    ground.setActive(false);
    ground.transform().setLocalPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>().size = {400, 1, 400};
    ground.setActive(true);
    camera = &world.createObject("Camera");
    // Looking along +X: "up" on the stick walks towards +X.
    camera->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    walker = &world.createObject("Walker");
    walker->setActive(false);
    walker->transform().setLocalPosition({0, 0.05f, 0});
    auto& body = walker->addComponent<engine::RigidBody>();
    body.mass = 80;
    body.freezeRotationX = body.freezeRotationY = body.freezeRotationZ = true;
    auto& c = walker->addComponent<engine::CapsuleCollider>();
    c.center = {0, 1, 0};
    legs = &walker->addComponent<ThirdPersonController>();
    walker->addComponent<ThirdPersonInput>().camera = camera;
    walker->setActive(true);
    seconds(0.5f);
  }
  ~KitTest() override { engine::Input::setAxis("Vertical", 0); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) world.frame(0.02f);
  }
  glm::vec3 pos() const { return walker->transform().position(); }
};

TEST_F(KitTest, TheStickWalksAwayFromTheCameraAndTheBodyTurnsThatWay) {
  EXPECT_TRUE(legs->grounded);
  engine::Input::setAxis("Vertical", 1);
  seconds(0.1f);
  const glm::vec3 f = walker->transform().forward();
  EXPECT_LT(f.x, 0.9f) << "it turns at its turn speed, not at once";
  seconds(1.5f);
  EXPECT_GT(pos().x, 7) << "7 units a second along the camera's view";
  EXPECT_NEAR(pos().z, 0, 0.5f);
  EXPECT_GT(walker->transform().forward().x, 0.99f);
}

TEST_F(KitTest, JumpsOnlyFromTheGroundAndLetsGoWhenSwitchedOff) {
  legs->Move({0, 0, 0}, true);
  seconds(0.2f);
  EXPECT_GT(pos().y, 0.5f);
  EXPECT_FALSE(legs->grounded);
  legs->Move({0, 0, 0}, true);
  const float up = walker->getComponent<engine::RigidBody>()->velocity().y;
  seconds(0.04f);
  EXPECT_LT(walker->getComponent<engine::RigidBody>()->velocity().y, up) << "no second jump in the air";
  seconds(2);
  engine::Input::setAxis("Vertical", 1);
  legs->setEnabled(false);
  const glm::vec3 at = pos();
  seconds(1);
  EXPECT_LT(glm::length(pos() - at), 0.05f) << "a controller switched off moves nothing";
  EXPECT_EQ(legs->wish, glm::vec3(0.0f));
}

}  // namespace
}  // namespace character_controller::test
