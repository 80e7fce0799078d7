// Agents on the crowd: they walk around walls to their destination, keep to their speed, stop
// where asked, stand still while stopped or disabled, and know whether they are on the mesh.

#include <algorithm>
#include <ostream>
#include <cmath>

#include "nav_fixture.h"

namespace engine::test {
namespace {

struct AgentTest : NavTest {
  void SetUp() override {
    floor();
    // A wall across the middle, open only beyond x = ±10.
    block("Wall", {0, 1.5f, 0}, {20, 3, 1});
    ASSERT_TRUE(nav->build(small()));
  }
  // Runs frames until the agent is within `near` of its destination (or time runs out);
  // returns the frames taken and the largest |x| it reached on the way.
  std::pair<int, float> walk(NavMeshAgent& a, int maxFrames, float near = 0.3f) {
    float widest = 0;
    for (int i = 0; i < maxFrames; ++i) {
      frames(1);
      const glm::vec3 p = a.transform().position();
      widest = std::max(widest, std::abs(p.x));
      if (glm::length(glm::vec2(p.x - a.destination().x, p.z - a.destination().z)) < near) return {i + 1, widest};
    }
    return {maxFrames, widest};
  }
};

TEST_F(AgentTest, WalksAroundTheWallToItsDestination) {
  NavMeshAgent& a = agent("Robot", {0, 0, -5});
  frames(1);
  ASSERT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.setDestination({0, 0, 5}));
  frames(2);  // the crowd plans in its next update
  EXPECT_GT(a.remainingDistance(), 20) << "the way round is longer than the 10 m straight line";
  auto [taken, widest] = walk(a, 60 * 20);
  const glm::vec3 p = a.transform().position();
  EXPECT_NEAR(p.x, 0, 0.3);
  EXPECT_NEAR(p.z, 5, 0.3);
  EXPECT_NEAR(p.y, 0, 0.25) << "it stands on the floor";
  EXPECT_GT(widest, 10) << "it went round the end of the wall";
  EXPECT_LT(taken, 60 * 15);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_LT(a.remainingDistance(), 0.5f);
}

TEST_F(AgentTest, ChasesADestinationMovedEveryFrameRoundTheWall) {
  // As an enemy chases the player: sent again every frame to where the target is now. The
  // target walks west to east north of the wall, round its east end, and back west south of it.
  NavMeshAgent& a = agent("Robot", {-2, 0, -5}, 4);
  frames(1);
  auto targetAt = [](int frame) {
    const float d = frame * 3.0f / 60;  // 3 m/s along the way
    if (d < 30) return glm::vec3(-15 + d, 0, 5);
    if (d < 40) return glm::vec3(15, 0, 5 - (d - 30));
    return glm::vec3(std::max(15 - (d - 40), 0.0f), 0, -5);
  };
  bool throughWall = false;
  float nearest = 1e9f;
  for (int i = 0; i < 60 * 25; ++i) {
    ASSERT_TRUE(a.setDestination(targetAt(i))) << "frame " << i;
    frames(1);
    const glm::vec3 p = a.transform().position();
    throughWall = throughWall || (std::abs(p.x) < 10 && std::abs(p.z) < 0.5f);
    if (i > 60 * 12) nearest = std::min(nearest, glm::length(glm::vec2(p.x - targetAt(i).x, p.z - targetAt(i).z)));
  }
  EXPECT_FALSE(throughWall);
  EXPECT_LT(nearest, 1.0f) << "it caught up with the target";
  const glm::vec3 p = a.transform().position();
  EXPECT_LT(glm::length(glm::vec2(p.x, p.z + 5)), 0.5f) << "and stands where the target stopped";
}

TEST_F(AgentTest, AnAgentStandingStillLeavesItsObjectUnmoved) {
  world.trackMoves(true);
  NavMeshAgent& a = agent("Robot", {-15, 0, -10});
  frames(5);
  auto movedNow = [&] {
    std::vector<Handle<Object>> moved;
    world.takeMoved(moved);
    const Object* self = &a.object();
    return std::any_of(moved.begin(), moved.end(), [&](const Handle<Object>& h) { return h == self; });
  };
  movedNow();
  for (int i = 0; i < 10; ++i) nav->update(1.0f / 60);
  EXPECT_FALSE(movedNow()) << "nothing under it hears of a move";
  ASSERT_TRUE(a.setDestination({15, 0, -10}));
  for (int i = 0; i < 10; ++i) nav->update(1.0f / 60);
  EXPECT_TRUE(movedNow()) << "once it walks, it moves";
}

TEST_F(AgentTest, KeepsToItsSpeedAndFacesWhereItWalks) {
  NavMeshAgent& a = agent("Robot", {-15, 0, -10}, 2);
  frames(1);
  ASSERT_TRUE(a.setDestination({15, 0, -10}));
  frames(120);
  EXPECT_LE(glm::length(a.velocity()), 2.0f + 1e-3f);
  EXPECT_NEAR(glm::length(a.velocity()), 2.0f, 0.1f);
  const float travelled = a.transform().position().x + 15;
  EXPECT_GT(travelled, 2.5f);
  EXPECT_LT(travelled, 4.01f) << "two seconds at 2 m/s";
  // Turned from facing +Z to facing +X at 120 degrees per second: done within a second.
  EXPECT_GT(a.transform().forward().x, 0.95f);
}

TEST_F(AgentTest, StopsAtItsStoppingDistance) {
  NavMeshAgent& a = agent("Robot", {-15, 0, -10});
  a.stoppingDistance = 4;
  frames(1);
  ASSERT_TRUE(a.setDestination({5, 0, -10}));
  frames(60 * 10);
  const float left = 5 - a.transform().position().x;
  EXPECT_GT(left, 3.0f);
  EXPECT_LT(left, 4.5f);
  EXPECT_LT(glm::length(a.velocity()), 0.05f);
}

TEST_F(AgentTest, StoppedAgentStandsAndWalksOnWhenReleased) {
  NavMeshAgent& a = agent("Robot", {-15, 0, -10});
  frames(1);
  ASSERT_TRUE(a.setDestination({15, 0, -10}));
  frames(30);
  a.isStopped = true;
  frames(60);  // time to brake
  const glm::vec3 at = a.transform().position();
  frames(60);
  EXPECT_LT(glm::length(a.transform().position() - at), 0.01f);
  a.isStopped = false;
  frames(60);
  EXPECT_GT(a.transform().position().x, at.x + 1);
}

TEST_F(AgentTest, DisabledAgentLeavesItsObjectAloneAndIsOffTheMesh) {
  NavMeshAgent& a = agent("Robot", {-15, 0, -10});
  frames(1);
  ASSERT_TRUE(a.setDestination({15, 0, -10}));
  frames(10);
  a.setEnabled(false);
  EXPECT_FALSE(a.isOnNavMesh());
  const glm::vec3 at = a.transform().position();
  frames(60);
  EXPECT_EQ(a.transform().position(), at);
  EXPECT_FALSE(a.setDestination({0, 0, -10}));
  // Code may move it meanwhile; enabled again, it starts from there.
  a.transform().setPosition({-15, 0, 10});
  a.setEnabled(true);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_NEAR(a.transform().position().z, 10, 1e-3);
}

struct OffMeshCase {
  std::string name;
  glm::vec3 at;
};

void PrintTo(const OffMeshCase& c, std::ostream* os) { *os << c.name << " at (" << c.at.x << ", " << c.at.y << ", " << c.at.z << ")"; }

class OffMesh : public AgentTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMesh, AgentAwayFromTheMeshIsOffItAndCannotBeSent) {
  NavMeshAgent& a = agent("Stray", GetParam().at);
  frames(2);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.setDestination({0, 0, -5}));
  EXPECT_EQ(a.transform().position(), GetParam().at) << "an agent off the mesh is not moved onto it";
}

INSTANTIATE_TEST_SUITE_P(Places, OffMesh,
                         ::testing::Values(OffMeshCase{"HighAbove", {0, 30, -5}}, OffMeshCase{"BeyondTheFloor", {60, 0, 0}},
                                           OffMeshCase{"InsideTheWall", {0, 1.5f, 0}}),
                         [](const auto& p) { return p.param.name; });

TEST_F(AgentTest, TeleportedAgentContinuesFromItsNewPlace) {
  NavMeshAgent& a = agent("Robot", {-15, 0, -10});
  frames(1);
  ASSERT_TRUE(a.setDestination({-15, 0, 10}));
  frames(5);
  a.transform().setPosition({15, 0, -10});
  walk(a, 60 * 20);
  EXPECT_NEAR(a.transform().position().x, -15, 0.3);
  EXPECT_NEAR(a.transform().position().z, 10, 0.3);
}

TEST_F(AgentTest, AgentsAvoidEachOther) {
  NavMeshAgent& a = agent("A", {-10, 0, -10});
  NavMeshAgent& b = agent("B", {10, 0, -10});
  frames(1);
  a.setDestination({10, 0, -10});
  b.setDestination({-10, 0, -10});
  float closest = 1e9f;
  for (int i = 0; i < 60 * 10; ++i) {
    frames(1);
    closest = std::min(closest, glm::length(a.transform().position() - b.transform().position()));
  }
  EXPECT_GT(closest, 0.6f) << "two agents of radius 0.5 walking head on pass each other";
  EXPECT_NEAR(a.transform().position().x, 10, 0.5);
}

}  // namespace
}  // namespace engine::test
