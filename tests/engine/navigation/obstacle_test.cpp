// Obstacles on the crowd's mesh: agents go round a cut obstacle and steer clear of a moving
// one, a moving one frees its old place at once and cuts again where it comes to rest, and many
// switched on together are cut over a few frames once they stand still.

#include <cmath>
#include <ostream>

#include "nav_fixture.h"

namespace engine::test {
namespace {

struct ObstacleTest : NavTest {};

TEST_F(ObstacleTest, AgentGoesRoundACutObstacle) {
  floor();
  ASSERT_TRUE(nav->build(small()));
  // No collider: only the cut keeps the agent out of it.
  obstacle("Crates", {0, 1, 0}, {10, 2, 1});
  NavMeshAgent& a = agent("Robot", {0, 0, -6});
  frames(40);  // it cuts once it has stood still for half a second
  ASSERT_TRUE(a.setDestination({0, 0, 6}));
  float widest = 0;
  bool inside = false;
  for (int i = 0; i < 60 * 15; ++i) {
    frames(1);
    const glm::vec3 p = a.transform().position();
    widest = std::max(widest, std::abs(p.x));
    inside = inside || (std::abs(p.x) < 5 && std::abs(p.z) < 0.5f);
  }
  EXPECT_FALSE(inside) << "it never crossed the obstacle's place";
  EXPECT_GT(widest, 5) << "it went round the end of the obstacle";
  EXPECT_NEAR(a.transform().position().z, 6, 0.5);
}

TEST_F(ObstacleTest, AgentSteersClearOfAMovingObstacle) {
  floor();
  ASSERT_TRUE(nav->build(small()));
  // A 2 m crate pushed head on towards the agent at 2 m/s, never standing still long enough to
  // be cut: only the crowd keeps them apart.
  Object& crate = obstacle("Crate", {0, 1, 10}, {2, 2, 2});
  NavMeshAgent& a = agent("Robot", {0, 0, -10});
  frames(1);
  ASSERT_TRUE(a.setDestination({0, 0, 12}));
  float closest = 1e9f;
  for (int i = 0; i < 60 * 10; ++i) {
    crate.transform().setPosition({0, 1, 10 - std::min(i, 60 * 9) * 2.0f / 60});
    frames(1);
    const glm::vec3 d = a.transform().position() - crate.transform().position();
    closest = std::min(closest, glm::length(glm::vec2(d.x, d.z)));
  }
  EXPECT_GT(closest, 1.2f) << "the agent (radius 0.5) kept off the crate (1 m to its side)";
  EXPECT_NEAR(a.transform().position().z, 12, 0.5) << "and still reached its destination";
}

struct MoveCase {
  std::string name;
  bool onlyStationary;
  bool cutWhileMoving;  // the new place is cut in the frames right after the move
};
std::ostream& operator<<(std::ostream& os, const MoveCase& c) { return os << c.name; }

struct MovedObstacle : ObstacleTest, ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedObstacle, FreesItsOldPlaceAndCutsTheNewOne) {
  floor();
  ASSERT_TRUE(nav->build(small()));
  Object& crate = obstacle("Crate", {0, 1, 0}, {2, 2, 2}, GetParam().onlyStationary);
  frames(40);
  ASSERT_FALSE(walkable({0, 0, 0}));
  // Pushed along by 0.2 m a frame for half a second, then left at x = 6.
  for (int i = 1; i <= 30; ++i) {
    crate.transform().setPosition({i * 0.2f, 1, 0});
    frames(1);
  }
  EXPECT_TRUE(walkable({0, 0, 0})) << "its old place is free";
  EXPECT_EQ(walkable({6, 0, 0}), !GetParam().cutWhileMoving);
  frames(40);  // two thirds of a second standing still
  EXPECT_TRUE(walkable({0, 0, 0}));
  EXPECT_FALSE(walkable({6, 0, 0})) << "it is cut where it came to rest";
}

INSTANTIATE_TEST_SUITE_P(Carving, MovedObstacle,
                         ::testing::Values(MoveCase{"OnlyOnceStationary", true, false},
                                           MoveCase{"WhileMoving", false, true}),
                         [](const auto& p) { return p.param.name; });

TEST_F(ObstacleTest, ManySwitchedOnTogetherAreCutOverAFewFrames) {
  floor();
  ASSERT_TRUE(nav->build(small()));  // 3 × 3 tiles
  std::vector<glm::vec3> places;
  for (int z = -1; z <= 1; ++z)
    for (int x = -1; x <= 1; ++x) places.emplace_back(x * 14.0f, 0, z * 14.0f);
  for (const glm::vec3& p : places) obstacle("Crate", p + glm::vec3(0, 1, 0), {2, 2, 2});
  auto cut = [&] {
    int n = 0;
    for (const glm::vec3& p : places) n += !walkable(p);
    return n;
  };
  int frame = 0;
  while (cut() == 0 && frame++ < 60) frames(1);
  EXPECT_GT(cut(), 0) << "they cut once they have stood still for half a second";
  EXPECT_LT(cut(), 9) << "one frame rebuilds only a few tiles";
  frames(4);
  EXPECT_EQ(cut(), 9);
}

}  // namespace
}  // namespace engine::test
