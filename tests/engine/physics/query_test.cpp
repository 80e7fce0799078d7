// Sphere overlaps and raycasts: what they find, with layer masks and the trigger rule; and the
// debug line hook.

#include <ostream>
#include <algorithm>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// The positions are spaced so that the tables below can tell each object apart by distance, layer
// or trigger flag. Crate and Building keep the default layer, which is layer 0: a mask of 1 finds
// Crate.
struct QueryTest : PhysicsTest {
  // A row of things along +X: a solid box at 5, a trigger sphere at 10 (layer 3), a dynamic
  // ball at 15 (layer 5), a big box at 30 whose inside is at 30.
  void SetUp() override {
    box("Crate", {5, 0, 0}, {1, 1, 1});
    Object& zone = sphere("Zone", {10, 0, 0}, 1, BodyKind::None, true);
    zone.setLayer(3);
    Object& ball = sphere("Ball", {15, 0, 0}, 0.5f, BodyKind::Dynamic);
    ball.setLayer(5);
    ball.getComponent<RigidBody>()->useGravity = false;
    box("Building", {30, 0, 0}, {10, 10, 10});
  }
  // Sorted so that the result does not depend on the order the query returns, which means expected
  // lists must be written alphabetically. Duplicates are kept, so a collider reported twice fails
  // the comparison.
  std::vector<std::string> names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->object().name());
    std::sort(out.begin(), out.end());
    return out;
  }
};

struct OverlapCase {
  std::string name;
  glm::vec3 center;
  float radius;
  // Bit n stands for layer n, so (1 << 5) | (1 << 3) accepts Ball and Zone and nothing on layer 0.
  int mask;
  QueryTriggers triggers;
  std::vector<std::string> found;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapTable : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

// Compares the complete list of names, so an extra collider fails the case just as a missing one
// does.
TEST_P(OverlapTable, FindsExactlyWhatTouchesTheSphere) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(names(physics->overlapSphere(c.center, c.radius, c.mask, c.triggers)), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTable,
    ::testing::Values(
        OverlapCase{"TriggersCountByDefault", {10, 0, 0}, 6, kAllLayers, QueryTriggers::Collide, {"Ball", "Crate", "Zone"}},
        OverlapCase{"TriggersLeftOutOnRequest", {10, 0, 0}, 6, kAllLayers, QueryTriggers::Ignore, {"Ball", "Crate"}},
        OverlapCase{"JustShortOfTheCrate", {10, 0, 0}, 4.4f, kAllLayers, QueryTriggers::Collide, {"Zone"}},
        OverlapCase{"LayerMaskPicksLayers", {10, 0, 0}, 6, (1 << 5) | (1 << 3), QueryTriggers::Collide, {"Ball", "Zone"}},
        OverlapCase{"DefaultLayerOnly", {10, 0, 0}, 6, 1, QueryTriggers::Collide, {"Crate"}},
        OverlapCase{"WhollyInsideABuilding", {30, 1, 1}, 0.5f, kAllLayers, QueryTriggers::Collide, {"Building"}},
        OverlapCase{"Nothing", {0, 50, 0}, 3, kAllLayers, QueryTriggers::Collide, {}}),
    [](const auto& p) { return p.param.name; });

struct RayCase {
  std::string name;
  glm::vec3 origin, direction;
  float maxDistance;
  int mask;
  QueryTriggers triggers;
  std::string hit;  // empty: no hit
  // Measured in world units from the origin, whatever the length of direction; unused when no hit
  // is expected.
  float distance;
  glm::vec3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name << (c.hit.empty() ? " (no hit)" : " hits " + c.hit); }

class RayTable : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTable, HitsTheNearestAcceptedCollider) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool got = physics->raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.triggers);
  // ASSERT rather than EXPECT, because after a wrong answer the fields of hit would not be worth
  // comparing.
  ASSERT_EQ(got, !c.hit.empty());
  if (!got) return;
  EXPECT_EQ(hit.collider->object().name(), c.hit);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3);
  // The direction is normalized here because the distance does not scale with its length: from (5,
  // 10, 0) along (0, -3, 0), a distance of 9.5 gives (5, 0.5, 0), the top of Crate.
  const glm::vec3 expectPoint = c.origin + glm::normalize(c.direction) * c.distance;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(hit.point[i], expectPoint[i], 1e-3) << "point axis " << i;
    EXPECT_NEAR(hit.normal[i], c.normal[i], 1e-3) << "normal axis " << i;
  }
}

// Each distance runs from the origin to the near surface. From 0, Crate's face is at 4.5, so a
// limit of 4 misses it. From 7, already past Crate, Zone's surface at 9 is 2 away; with triggers
// ignored the ray goes on to Ball at 14.5, which is 7.5 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayTable,
    ::testing::Values(
        RayCase{"NearestFirst", {0, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Collide, "Crate", 4.5f, {-1, 0, 0}},
        RayCase{"FromBehindTheCrateHitsTheTrigger", {7, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Collide, "Zone", 2,
                {-1, 0, 0}},
        RayCase{"TriggersSkippedOnRequest", {7, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore, "Ball", 7.5f,
                {-1, 0, 0}},
        RayCase{"MaskedLayersAreSeenThrough", {0, 0, 0}, {1, 0, 0}, 100, 1 << 5, QueryTriggers::Collide, "Ball", 14.5f,
                {-1, 0, 0}},
        RayCase{"TooShort", {0, 0, 0}, {1, 0, 0}, 4, kAllLayers, QueryTriggers::Collide, "", 0, {}},
        RayCase{"DirectionNeedNotBeUnit", {5, 10, 0}, {0, -3, 0}, 100, kAllLayers, QueryTriggers::Collide, "Crate", 9.5f,
                {0, 1, 0}},
        RayCase{"Missing", {0, 0, 0}, {0, 1, 0}, 100, kAllLayers, QueryTriggers::Collide, "", 0, {}}),
    [](const auto& p) { return p.param.name; });

// The names are deliberately not sorted here, since the order itself is under test. No trigger
// argument is passed, so Zone in the list shows that triggers count by default.
TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
  auto hits = physics->raycastAll({0, 0, 0}, {1, 0, 0}, 100);
  std::vector<std::string> order;
  for (auto& h : hits) order.push_back(h.collider->object().name());
  EXPECT_EQ(order, (std::vector<std::string>{"Crate", "Zone", "Ball", "Building"}));
  EXPECT_EQ(hits[2].rigidBody, world.find("Ball")->getComponent<RigidBody>());
}

// Robot has a body but no collider of its own; its children have colliders but no bodies. A hit
// must therefore name the child's collider together with the parent's body.
TEST_F(PhysicsTest, RaycastNamesTheChildColliderOfACompoundBody) {
  Object& robot = make("Robot", {0, 0, 0});
  addBody(robot, BodyKind::Kinematic);
  robot.setActive(true);
  box("Head", {0, 2, 0}, {1, 1, 1}, BodyKind::None, false, &robot);
  // Legs covers y from -1 to 1 and Head from 1.5 to 2.5, so the rays at y = 0 and y = 2 can each
  // meet only one of them.
  Object& legs = box("Legs", {0, 0, 0}, {1, 2, 1}, BodyKind::None, false, &robot);
  RaycastHit hit;
  ASSERT_TRUE(physics->raycast({0, 0, -10}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider, legs.getComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidBody, robot.getComponent<RigidBody>());
  ASSERT_TRUE(physics->raycast({0, 2, -10}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider->object().name(), "Head");
  // Overlaps name the child too.
  auto found = physics->overlapSphere({0, 2.4f, 0}, 0.2f);
  // The query sphere covers y from 2.2 to 2.6, so only Head is in reach and a second entry would
  // be wrong.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->object().name(), "Head");
}

// No frame runs between the toggles and the queries, so disabling and enabling a collider must
// take effect at once.
TEST_F(PhysicsTest, DisabledCollidersAreNotFound) {
  Object& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
  crate.getComponent<BoxCollider>()->setEnabled(false);
  RaycastHit hit;
  EXPECT_FALSE(physics->raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
  EXPECT_TRUE(physics->overlapSphere({0, 0, 0}, 1).empty());
  crate.getComponent<BoxCollider>()->setEnabled(true);
  EXPECT_TRUE(physics->raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
}

TEST_F(PhysicsTest, DebugDrawingEmitsEachColliderWireframe) {
  box("Crate", {0, 0, 0}, {1, 1, 1});
  size_t lines = 0;
  // Starts inside out, so that the first line drawn replaces both corners and the result is the
  // bounding box of the whole wireframe.
  glm::vec3 lo(1e9f), hi(-1e9f);
  physics->drawDebug([&](const glm::vec3& a, const glm::vec3& b, const glm::vec3&) {
    ++lines;
    lo = glm::min(lo, glm::min(a, b));
    hi = glm::max(hi, glm::max(a, b));
  });
  // A lower bound, so that a wireframe drawing an edge more than once or in pieces still passes.
  EXPECT_GE(lines, 12u) << "a box has twelve edges";
  EXPECT_NEAR(lo.x, -0.5f, 0.05);
  EXPECT_NEAR(hi.y, 0.5f, 0.05);
}

}  // namespace
}  // namespace engine::test
