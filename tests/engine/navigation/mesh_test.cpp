// The navigation mesh: built from static colliders when a scene starts or on request,
// refined by modifiers, cut by obstacles switched on and off, and drawn as lines.

#include <ostream>

#include "nav_fixture.h"
#include "physics/rigid_body.h"
#include "scene/scene_manager.h"

namespace engine::test {
namespace {

// Probes the navigation mesh from outside: samplePosition returns a value where there is ground to
// stand on, and findPath returns an empty path where the way is shut. Colliders go into the world
// first, then the mesh is built, either as a scene with a NavMeshSurface loads or through a call
// to build, and the probes follow. Obstacles act on a built mesh as frames run, so their tests
// advance time before they look again.
TEST_F(NavTest, SceneWithASurfaceBuildsItsMeshWhenItStarts) {
  world.scenes().loadFromText("level", R"({"objects": [
    {"name": "Nav", "components": [{"type": "NavMeshSurface", "agentRadius": 0.6, "tileSize": 20}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
    {"name": "Enemy", "position": [3, 0, 3], "components": [{"type": "NavMeshAgent", "speed": 5}]}
  ]})");
  ASSERT_TRUE(nav->hasMesh());
  // Each side of the floor takes two tiles, as 30 / 20 rounds up to 2, which makes 2 × 2 = 4.
  EXPECT_EQ(nav->tileCount(), 4u) << "30 m in 20 m tiles";
  world.frame(1.0f / 60);
  EXPECT_TRUE(world.find("Enemy")->getComponent<NavMeshAgent>()->isOnNavMesh());
  // Eroded by the agent radius: the floor's edge is not on the mesh.
  EXPECT_FALSE(nav->samplePosition({14.9f, 0, 0}, 0.3f).has_value());
  // The floor ends at x = 15 and the radius of 0.6 pulls the mesh back to about 14.4. Searching
  // 0.3 around 14.9 gets no nearer than 14.6, while 13.5 lies well inside.
  EXPECT_TRUE(nav->samplePosition({13.5f, 0, 0}, 0.3f).has_value());
}

TEST_F(NavTest, SceneWithoutASurfaceHasNoMesh) {
  world.scenes().loadFromText("level", R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]}]})");
  EXPECT_FALSE(nav->hasMesh());
  EXPECT_TRUE(nav->build());
  EXPECT_TRUE(nav->hasMesh());
}

TEST_F(NavTest, TheNextSceneWithoutASurfaceDropsTheOldMesh) {
  world.scenes().loadFromText("level", R"({"objects": [
    {"name": "Nav", "components": [{"type": "NavMeshSurface"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]}]})");
  ASSERT_TRUE(nav->hasMesh());
  world.scenes().loadFromText("menu", R"({"objects": [
    {"name": "Stage", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
    {"name": "Walker", "components": [{"type": "NavMeshAgent"}]}]})");
  // Stage repeats the old floor exactly, so a mesh left over from the first scene would still lie
  // under Walker and both checks would notice it.
  EXPECT_FALSE(nav->hasMesh());
  world.frame(1.0f / 60);
  EXPECT_FALSE(world.find("Walker")->getComponent<NavMeshAgent>()->isOnNavMesh());
}

TEST_F(NavTest, OnlyStaticSolidCollidersCount) {
  floor();
  Object& crate = block("Crate", {0, 1, 0}, {4, 2, 4});
  crate.addComponent<RigidBody>();  // a body: it moves, so it is no level geometry
  Object& zone = block("Zone", {8, 1, 0}, {4, 2, 4});
  zone.getComponent<BoxCollider>()->isTrigger = true;
  block("Pillar", {-8, 1, 0}, {4, 2, 4});
  Object& plane = world.createObject("Plane");
  plane.transform().setPosition({16, 1, 0});
  plane.addComponent<PlaneCollider>();
  world.frame(0.02f);
  ASSERT_TRUE(nav->build());
  // The boxes stand on the floor and reach 2 m to each side of the probed points, so a search of
  // 0.3 m cannot find the open floor beside them by mistake.
  EXPECT_TRUE(nav->samplePosition({0, 0, 0}, 0.3f).has_value()) << "under the crate is floor";
  EXPECT_TRUE(nav->samplePosition({8, 0, 0}, 0.3f).has_value()) << "a trigger does not block";
  EXPECT_FALSE(nav->samplePosition({-8, 0, 0}, 0.3f).has_value()) << "the pillar does";
  EXPECT_TRUE(nav->samplePosition({16, 0, 0}, 0.3f).has_value()) << "an endless plane is left out";
}

// What one mode should leave behind at the two heights where ground could be: the box's top at y =
// 2 and the floor inside it at y = 0.
struct ModifierCase {
  std::string name;
  NavMeshModifier::Mode mode;
  bool roofWalkable;
  bool groundUnderneath;
};

void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.name; }

class Modifiers : public NavTest, public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(Modifiers, DecideHowAStaticBoxCounts) {
  floor();
  Object& hut = world.createObject("Hut");
  Object& roof = block("Roof", {0, 1, 0}, {6, 2, 6});
  roof.setParent(&hut);
  hut.addComponent<NavMeshModifier>().mode = GetParam().mode;  // on the parent: it reaches the child
  ASSERT_TRUE(nav->build(small()));
  EXPECT_EQ(nav->samplePosition({0, 2, 0}, 0.3f).has_value(), GetParam().roofWalkable);
  EXPECT_EQ(nav->samplePosition({0, 0, 0}, 0.3f).has_value(), GetParam().groundUnderneath);
}

// Walkable gives a roof and buries the floor, NotWalkable buries the floor without giving a roof,
// and Ignore drops the box, so the floor runs on through its place.
INSTANTIATE_TEST_SUITE_P(Modes, Modifiers,
                         ::testing::Values(ModifierCase{"Walkable", NavMeshModifier::Mode::Walkable, true, false},
                                           ModifierCase{"NotWalkable", NavMeshModifier::Mode::NotWalkable, false, false},
                                           ModifierCase{"Ignore", NavMeshModifier::Mode::Ignore, false, true}),
                         [](const auto& p) { return p.param.name; });

TEST_F(NavTest, ObstacleCutsTheWayWhileOnAndFreesItWhenOff) {
  floor();
  // A wall across the floor with one 3 m gap at x = 0.
  block("WallLeft", {-11.5f, 1.5f, 0}, {17, 3, 1});
  block("WallRight", {11.5f, 1.5f, 0}, {17, 3, 1});
  ASSERT_TRUE(nav->build(small()));
  const glm::vec3 from(0, 0, -10), to(0, 0, 10);
  EXPECT_FALSE(nav->findPath(from, to).empty());
  Object& gate = world.createObject("Gate");
  gate.setActive(false);
  gate.transform().setPosition({0, 1, 0});
  // The walls end at x = -3 and x = 3 and the gate spans -2 to 2, which leaves 1 m on each side.
  // Keeping an agent radius of 0.5 m from both wall and gate uses that up, so no strip stays open.
  gate.addComponent<NavMeshObstacle>().size = {4, 2, 2};
  gate.setActive(true);
  frames(1);
  EXPECT_FALSE(nav->findPath(from, to).empty()) << "it cuts once it has stood still for half a second";
  frames(40);
  EXPECT_TRUE(nav->findPath(from, to).empty()) << "the gate closes the gap";
  gate.setActive(false);
  frames(1);
  EXPECT_FALSE(nav->findPath(from, to).empty()) << "switched off, the gap is open again";
  // A moved obstacle cuts where it comes to rest.
  gate.setActive(true);
  frames(40);
  gate.transform().setPosition({0, 1, 8});
  frames(60);
  // The target at z = 5 lies beyond the gap but short of the gate, which now covers z = 7 to 9, so
  // a path proves that the cut at z = 0 is gone.
  EXPECT_FALSE(nav->findPath(from, {0, 0, 5}).empty());
  EXPECT_FALSE(nav->samplePosition({0, 0, 8}, 0.3f).has_value());
}

TEST_F(NavTest, AgentWaitsForTheGateToOpen) {
  floor();
  block("WallLeft", {-11.5f, 1.5f, 0}, {17, 3, 1});
  block("WallRight", {11.5f, 1.5f, 0}, {17, 3, 1});
  Object& gate = world.createObject("Gate");
  gate.setActive(false);
  gate.transform().setPosition({0, 1, 0});
  gate.addComponent<NavMeshObstacle>().size = {4, 2, 2};
  gate.setActive(true);
  ASSERT_TRUE(nav->build(small()));
  NavMeshAgent& a = agent("Robot", {0, 0, -10});
  world.frame(1.0f / 60);
  a.setDestination({0, 0, 10});
  // At the default 3.5 m/s six seconds are worth 21 m, twice the 10 m to the wall, so an agent
  // still at z < 0 was held back and not just slow. It is not sent again later: once the gate
  // opens it must find the way by itself.
  for (int i = 0; i < 60 * 6; ++i) world.frame(1.0f / 60);
  EXPECT_LT(a.transform().position().z, 0) << "the gate is shut";
  gate.setActive(false);
  for (int i = 0; i < 60 * 8; ++i) world.frame(1.0f / 60);
  EXPECT_NEAR(a.transform().position().z, 10, 0.5);
}

// `fields` is spliced into the JSON right after the component's type, so it needs at least one
// member and no trailing comma. `error` only has to occur within a logged record.
struct BadSettingsCase {
  std::string name;
  std::string fields;
  std::string error;
};

void PrintTo(const BadSettingsCase& c, std::ostream* os) { *os << c.name << ": " << c.fields; }

class BadSettings : public NavTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(BadSettings, ReportOneLineAndBuildNothing) {
  world.scenes().loadFromText("level", R"({"objects": [
    {"name": "Nav", "components": [{"type": "NavMeshSurface", )" + GetParam().fields + R"(}]},
    {"name": "Floor", "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]}]})");
  EXPECT_TRUE(log::recordContains(GetParam().error)) << GetParam().error;
  EXPECT_FALSE(nav->hasMesh());
}

// Eight cells of 0.3 m make 2.4 m the smallest tile, so 1 m is refused, and a slope of 90 would
// already be too steep.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadSettings,
    ::testing::Values(BadSettingsCase{"ZeroRadius", R"("agentRadius": 0)", "/Nav: NavMeshSurface.agentRadius must be above 0 (got 0)"},
                      BadSettingsCase{"Slope", R"("agentMaxSlope": 95)",
                                      "/Nav: NavMeshSurface.agentMaxSlope must be from 0 to below 90 degrees (got 95)"},
                      BadSettingsCase{"TinyTiles", R"("tileSize": 1)",
                                      "/Nav: NavMeshSurface.tileSize must be at least 8 cells (got 1 m with cells of 0.3 m)"}),
    [](const auto& p) { return p.param.name; });

TEST_F(NavTest, NothingToWalkOnIsOneClearError) {
  EXPECT_FALSE(nav->build());
  EXPECT_TRUE(log::recordContains("navigation mesh: the scene has no static colliders to walk on"));
  Object& agentObject = world.createObject("Robot");
  agentObject.addComponent<NavMeshAgent>();
  world.frame(1.0f / 60);
  EXPECT_FALSE(agentObject.getComponent<NavMeshAgent>()->isOnNavMesh());
}

TEST_F(NavTest, RandomPointsStayWithinTheirCircle) {
  floor();
  ASSERT_TRUE(nav->build(small()));
  // The points are random, hence the 50 draws. The circle spans x = -2 to 6 and z = -1 to 7, far
  // from the floor's edges, so the mesh covers all of it.
  for (int i = 0; i < 50; ++i) {
    auto p = nav->randomPointAround({2, 0, 3}, 4);
    ASSERT_TRUE(p.has_value());
    EXPECT_LE(glm::length(glm::vec2(p->x - 2, p->z - 3)), 4.0f);
  }
}

TEST_F(NavTest, DebugDrawingOutlinesTheMesh) {
  floor();
  ASSERT_TRUE(nav->build(small()));
  size_t lines = 0;
  float maxX = -1e9f;
  nav->drawDebug([&](const glm::vec3& a, const glm::vec3& b, const glm::vec3&) {
    ++lines;
    maxX = std::max({maxX, a.x, b.x});
  });
  EXPECT_GE(lines, 4u);
  // The accepted range of 19.1 to 19.9 leaves out 20, so an outline along the floor's bare edge
  // would fail, as would drawing nothing at all.
  EXPECT_NEAR(maxX, 20 - 0.5f, 0.4f) << "the outline sits an agent radius inside the floor's edge";
}

}  // namespace
}  // namespace engine::test
