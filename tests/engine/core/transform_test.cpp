/*
 * Checks the pose arithmetic of transforms and the world's record of which objects moved. Poses
 * are set locally or in world space and read back the other way, through a parent where there is
 * one. The moved-list tests switch tracking on, run a mutation and drain the list with takeMoved,
 * which also resets it; one parameterised body covers the mutations. Every test gets a new world
 * from the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "core/world.h"
#include "scene/object.h"

namespace engine {
namespace {

// Compares each component within eps, because poses built from sines and cosines seldom land on
// the exact value. On failure it prints both vectors.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                      << b.y << "," << b.z;
}

struct TransformTest : ::testing::Test {
  World world{WorldOptions{}};
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  Object& parent = world.createObject("P");
  Object& child = world.createObject("C", &parent);
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale(glm::vec3(2));
  // The parent applies scale, then rotation, then translation: (0,0,1) becomes (0,0,2), then
  // (2,0,0), then (12,0,0).
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {12, 0, 0});  // +Z turned 90° about Y is +X
  expectNear(child.transform().forward(), {1, 0, 0});
  // Setting a world position undoes the parent in reverse: (10,4,0) less (10,0,0) is (0,4,0), the
  // turn about Y leaves that alone, and halving gives (0,2,0).
  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {0, 2, 0});
  expectNear(child.transform().inverseTransformPoint({10, 4, 0}), {0, 0, 0});
}

TEST_F(TransformTest, DetachKeepsTheWorldPose) {
  Object& parent = world.createObject("P");
  Object& child = world.createObject("C", &parent);
  parent.transform().setLocalPosition({5, 0, 0});
  parent.transform().setLocalEulerAngles({0, 45, 0});
  child.transform().setLocalPosition({0, 0, 2});
  // About (6.41, 0, 1.41): the child's 2 units of +Z, turned 45° about Y, are added to the
  // parent's (5,0,0).
  glm::vec3 before = child.transform().position();
  child.setParent(nullptr);
  expectNear(child.transform().position(), before);
  expectNear(child.transform().eulerAngles(), {0, 45, 0});
  EXPECT_EQ(parent.childCount(), 0u);
}

TEST_F(TransformTest, LookAtRotateAndRotateAround) {
  Object& o = world.createObject("O");
  o.transform().lookAt({0, 0, -5});
  expectNear(o.transform().forward(), {0, 0, -1});
  o.transform().lookAt({3, 0, 0});
  expectNear(o.transform().forward(), {1, 0, 0});
  // +90° about Y takes +Z to +X, so −90° takes +X back to +Z.
  o.transform().rotate({0, -90, 0});
  expectNear(o.transform().forward(), {0, 0, 1});
  o.transform().setPosition({1, 0, 0});
  // Position and facing both turn: (1,0,0) goes to (0,0,-1), and forward goes from +Z to +X.
  o.transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
  expectNear(o.transform().position(), {0, 0, -1});
  o.transform().translate({0, 0, 1});  // along its own forward, which also turned
  expectNear(o.transform().position(), {1, 0, -1});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 270, 5}, {350, 10, 180}, {0, 179, 0}};
  for (const auto& e : cases) {
    glm::quat q = eulerToQuat(e);
    glm::quat back = eulerToQuat(quatToEuler(q));
    // q and −q are the same rotation, hence the absolute value. Rotations are compared, not
    // angles, because different angle triples can describe one rotation.
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

// The world's list of moved objects, which physics reads to bring over only what moved.
struct MoveCase {
  std::string name;
  std::function<void(Object&, Object& other)> move;
};

struct MovedListTest : TransformTest, ::testing::WithParamInterface<MoveCase> {
  // Drains the world's list, so a second call with no move in between returns nothing. Handles are
  // resolved to plain pointers to compare them with the test's objects.
  std::vector<Object*> taken() {
    std::vector<Handle<Object>> got;
    world.takeMoved(got);
    std::vector<Object*> out;
    for (auto& h : got) out.push_back(h.get());
    return out;
  }
};

TEST_P(MovedListTest, ListsAMovedObjectOnceUntilTaken) {
  Object& o = world.createObject("Crate");
  Object& other = world.createObject("Shelf");
  // Moved before tracking starts, so the shelf must not show up in the first list.
  other.transform().setPosition({1, 2, 3});
  world.trackMoves(true);
  EXPECT_TRUE(taken().empty());
  // Two moves before one take must leave a single entry. NewParent attaches on the first call and
  // detaches on the second, so each call is a real change.
  GetParam().move(o, other);
  GetParam().move(o, other);
  EXPECT_EQ(taken(), std::vector<Object*>{&o});
  EXPECT_TRUE(taken().empty());
  GetParam().move(o, other);  // taking cleared its flag
  EXPECT_EQ(taken().size(), 1u);
  world.trackMoves(false);
  // Several cases have been setting the same value since the first call, so a setter lists its
  // object even if the value is unchanged; only switching tracking off silences it.
  GetParam().move(o, other);
  EXPECT_TRUE(taken().empty());
}

// Each case's name becomes part of its test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , MovedListTest,
    ::testing::Values(
        MoveCase{"LocalPosition", [](Object& o, Object&) { o.transform().setLocalPosition(o.transform().localPosition() + glm::vec3(1)); }},
        MoveCase{"LocalRotation", [](Object& o, Object&) { o.transform().setLocalRotation(glm::quat(0.9f, 0.1f, 0, 0)); }},
        MoveCase{"LocalScale", [](Object& o, Object&) { o.transform().setLocalScale({2, 2, 2}); }},
        MoveCase{"LocalEuler", [](Object& o, Object&) { o.transform().setLocalEulerAngles({0, 30, 0}); }},
        MoveCase{"WorldPosition", [](Object& o, Object&) { o.transform().setPosition({5, 0, 0}); }},
        MoveCase{"WorldRotation", [](Object& o, Object&) { o.transform().setRotation(glm::quat(0.9f, 0, 0.1f, 0)); }},
        MoveCase{"Translate", [](Object& o, Object&) { o.transform().translate({0, 1, 0}); }},
        MoveCase{"RotateSelf", [](Object& o, Object&) { o.transform().rotate({0, 10, 0}); }},
        MoveCase{"RotateAround", [](Object& o, Object&) { o.transform().rotateAround({0, 0, 0}, {0, 1, 0}, 10); }},
        MoveCase{"LookAt", [](Object& o, Object&) { o.transform().lookAt({3, 0, 3}); }},
        MoveCase{"NewParent", [](Object& o, Object& other) { o.setParent(o.parent() ? nullptr : &other, false); }}),
    [](const auto& p) { return p.param.name; });

TEST_F(TransformTest, ObjectsOutsideTheSceneAreNotListed) {
  world.trackMoves(true);
  // Creating an object while tracking is on is not a move either: the list must be empty despite
  // this crate.
  Object& o = world.createObject("Crate");
  auto copy = world.copyStaged(o);
  copy->transform().setPosition({1, 0, 0});
  std::vector<Handle<Object>> got;
  world.takeMoved(got);
  EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace engine
