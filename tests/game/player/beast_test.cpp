// The beast's movement from the stick: its speeds by the stick's position, the frozen body of a
// strike, the fixed drop in the air, and the gauge.

#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "input/input.h"
#include "player/beast_controllers.h"
#include "robot_world.h"
#include "ui/image.h"

namespace ironshift::test {
namespace {

// Spawns the beast from its template into a small scene, writes the stick's axes, steps whole
// frames and reads back the controller's moveDirection or the body's position. The order matters:
// the world comes first, then its scene, then the beast, whose constructor looks up objects of
// that scene. The axes are set through static calls rather than through the world, so the helper
// puts them back to zero when it goes.
const char* kGround = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Shield", "active": true},
  {"name": "Gauge", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0.5}]}]})";

// Needs a world with kGround already loaded: the gauge found by path is dereferenced at once. The
// pointers belong to the world, so a Beast must not outlive it.
struct Beast {
  explicit Beast(RobotWorld& w, glm::vec3 at = {0, 0.05f, 0}) : world(w) {
    auto tmpl = w.world().assets().load<engine::Template>("templates/lion_player.json");
    engine::Object& o = w.world().instantiate(*tmpl, at, {1, 0, 0, 0});
    body = &o;
    panther = o.getComponent<PantherController>();
    panther->panthershield = w.world().find("/Shield");
    panther->runslider = w.world().find("/Gauge")->getComponent<engine::Image>();
  }
  ~Beast() { stick(0, 0); }
  void stick(float h, float v) {
    engine::Input::setAxis("Horizontal", h, "test");
    engine::Input::setAxis("Vertical", v, "test");
  }
  // This frame's speed along the ground.
  float groundSpeed() const { return glm::length(glm::vec2(panther->moveDirection.x, panther->moveDirection.z)); }
  RobotWorld& world;
  engine::Object* body = nullptr;
  PantherController* panther = nullptr;
};

struct Push {
  const char* name;
  float h, v;
  float speed;  // along the ground, once the factor has settled
  bool shieldShown;
};

void PrintTo(const Push& p, std::ostream* os) { *os << p.name; }

class BeastSpeeds : public testing::TestWithParam<Push> {};

TEST_P(BeastSpeeds, TheStickSetsTheSpeed) {
  const Push p = GetParam();
  RobotWorld w;
  w.scene(kGround);
  Beast beast(w);
  beast.stick(p.h, p.v);
  // The first frame still moves with the default factor, so several are run before the speed is
  // read. HalfOn then gives 0.5 × 10 = 5.
  w.frames(5);
  EXPECT_NEAR(beast.groundSpeed(), p.speed, 1e-4);
  EXPECT_EQ(w.object("/Shield").activeSelf(), p.shieldShown);
}

// Hard turns are not symmetric: right leaves a speed of 1, left 3. A full turn with half push
// keeps 0.5 × 10 = 5, so slowing takes a strong push on both axes.
INSTANTIATE_TEST_SUITE_P(Table, BeastSpeeds,
                         testing::Values(Push{"StraightOn", 0, 1, 10, true}, Push{"HalfOn", 0, 0.5f, 5, true},
                                         Push{"TurningRightHard", 1, 1, 1, true},
                                         Push{"TurningLeftHard", -1, 1, 3, true},
                                         // Below the turning thresholds the full speed holds.
                                         Push{"TurningGently", 0.3f, 1, 10, true},
                                         Push{"TurningWithHalfPush", 1, 0.5f, 5, true},
                                         // Pulled back it creeps at 2 × |V| and drops its shield.
                                         Push{"Back", 0, -1, 2, false}, Push{"AtRest", 0, 0, 0, false}),
                         [](const testing::TestParamInfo<Push>& p) { return std::string(p.param.name); });

TEST(BeastMovement, TheFirstFrameUsesTheDefaultFactor) {
  RobotWorld w;
  w.scene(kGround);
  Beast beast(w);
  beast.stick(0, 0.5f);
  w.frames(1);
  EXPECT_NEAR(beast.groundSpeed(), 50, 1e-3) << "V × 100 before any frame has set the factor";
}

TEST(BeastMovement, AStrikeFreezesTheBodyGravityIncluded) {
  RobotWorld w;
  w.scene(kGround);
  Beast beast(w, {0, 20, 0});
  beast.stick(0, 1);
  beast.panther->RightPunch();
  // Taken after the strike begins and before any frame runs, so the comparison can be exact. At
  // height 20 either gravity or the fixed drop would show.
  const glm::vec3 at = beast.body->transform().position();
  w.frames(20);
  EXPECT_EQ(beast.body->transform().position(), at);
  beast.panther->StopEffect();
  w.frames(1);
  EXPECT_NE(beast.body->transform().position(), at);
}

TEST(BeastMovement, OffTheGroundItDropsFiveUnitsAFrameBesidesGravity) {
  RobotWorld w;
  w.scene(kGround);
  Beast beast(w, {0, 100, 0});
  w.frames(1);
  const float y = beast.body->transform().position().y;
  w.frames(1);
  const float dt = 1.0f / 60;
  // 10 × dt² is about 0.0028, nearly three times the tolerance, so leaving out gravity or counting
  // it twice fails as surely as a wrong drop.
  EXPECT_NEAR(y - beast.body->transform().position().y, 5 + 10 * dt * dt, 1e-3);
}

TEST(BeastMovement, TheGaugeStartsFullAndStaysFull) {
  RobotWorld w;
  w.scene(kGround);
  Beast beast(w);
  w.frames(30);
  // The scene sets the gauge to 0.5, so a full reading has to come from the controller.
  EXPECT_FLOAT_EQ(w.get<engine::Image>("/Gauge").fillAmount, 1.0f);
}

}  // namespace
}  // namespace ironshift::test
