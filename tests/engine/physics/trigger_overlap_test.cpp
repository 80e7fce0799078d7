// The direct sphere-capsule and sphere-box contacts trigger pairs use, against Bullet's own GJK
// on the same shapes in random poses (the same distance, normal and point on the other shape),
// and the manifolds a dispatcher using them keeps, against Bullet's default dispatcher.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "physics/trigger_overlap.h"

namespace engine::physics_detail {
namespace {

// Checks the direct sphere contact functions against Bullet at two levels. The parameterised tests
// draw random poses from a fixed seed, ask both gjkContact and the direct function about the same
// pair, and let sameContact judge the difference; poses the box function hands back are counted,
// not compared. The last test drives two whole collision worlds through one scripted sweep and
// compares the contact manifolds after each step. Counters in these tests make sure the poses
// really reach the cases being tested.
struct Shapes {
  // Becomes the suffix of the generated test's name, so it must be unique in its suite and hold
  // only characters GoogleTest accepts there.
  std::string name;
  float sphereRadius;
  // A factory and not a shape, since the cases use different capsule classes and a test parameter
  // has to be copyable; each test run owns the capsule it makes.
  std::function<std::unique_ptr<btCapsuleShape>()> capsule;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Shapes& s, std::ostream* os) { *os << s.name; }

// Turns by a random angle about a random axis and places the origin in a cube reaching spread each
// way. C++ leaves the order of the rng calls within one argument list open, so a seed repeats its
// poses for one compiler but not necessarily across compilers.
btTransform randomPose(std::mt19937& rng, float spread) {
  std::uniform_real_distribution<float> at(-spread, spread), unit(-1, 1), angle(0, 6.2831853f);
  btVector3 axis(unit(rng), unit(rng), unit(rng));
  // An axis shorter than 0.01 is too close to zero to normalise reliably, so Y stands in for it.
  if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
  return btTransform(btQuaternion(axis.normalized(), angle(rng)), btVector3(at(rng), at(rng), at(rng)));
}

// Bullet's GJK answer for the pair in these poses, and whether ours says the same.
btPointCollector gjkContact(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                            const btTransform& tb) {
  // Both solvers are used through pointers and must outlive the detector. Fresh ones per call keep
  // one pose from influencing the next. The EPA solver supplies the depth where the shapes overlap
  // too far for plain GJK.
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&a, &b, &simplex, &epa);
  // The input's default maximum distance stays in place; it is practically unlimited, so pairs far
  // apart get an answer too.
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = ta;
  in.m_transformB = tb;
  btPointCollector expected;
  // Normal and point are reported on the second shape, so the sphere must be passed as a for them
  // to line up with normalOnOther and pointOnOther.
  gjk.getClosestPoints(in, expected, nullptr);
  return expected;
}

::testing::AssertionResult sameContact(const SphereContact& got, const btPointCollector& expected) {
  // Checked first, because without a result the collector's other fields mean nothing.
  if (!expected.m_hasResult) return ::testing::AssertionFailure() << "GJK found no result";
  if (std::fabs(got.distance - expected.m_distance) > 1e-4f)
    return ::testing::AssertionFailure() << "distance " << got.distance << ", GJK " << expected.m_distance;
  // Comparing the vectors themselves also catches a flipped normal, which would differ by a length
  // of 2; the tolerance allows about 0.06 degrees.
  if ((got.normalOnOther - expected.m_normalOnBInWorld).length() > 1e-3f)
    return ::testing::AssertionFailure() << "the normal differs from GJK's";
  if ((got.pointOnOther - expected.m_pointInWorld).length() > 1e-3f)
    return ::testing::AssertionFailure() << "the point differs from GJK's";
  return ::testing::AssertionSuccess();
}

class SphereCapsule : public ::testing::TestWithParam<Shapes> {};

TEST_P(SphereCapsule, MatchesGjk) {
  const Shapes& p = GetParam();
  btSphereShape sphere(p.sphereRadius);
  const auto capsule = p.capsule();
  std::mt19937 rng(11);
  // Both origins fall in the same cube, which grows with the sphere so that large and small
  // spheres each meet and miss the capsule.
  const float spread = 1.0f + p.sphereRadius;
  int apart = 0, overlapping = 0;
  for (int i = 0; i < 2000; ++i) {
    const btTransform ts = randomPose(rng, spread), tc = randomPose(rng, spread);
    const btPointCollector expected = gjkContact(sphere, ts, *capsule, tc);
    SphereContact got;
    // Every pose is compared here, overlapping ones included; no pose is left to GJK as in the box
    // test.
    sphereCapsuleContact(sphere, ts, *capsule, tc, got);
    ASSERT_TRUE(sameContact(got, expected)) << "pose " << i;
    (expected.m_distance > 0 ? apart : overlapping)++;
  }
  // The poses reach both sides of touching.
  EXPECT_GT(apart, 100);
  EXPECT_GT(overlapping, 100);
}

// The cases cover all three capsule axes. Bullet's height runs between the cap centres, so radius
// 0.6 and height 2.0 make a capsule 3.2 long, while 0.4 and 0.1 make one of 0.9 that is nearly a
// sphere.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereCapsule,
    ::testing::Values(Shapes{"SmallSphereUprightCapsule", 0.3f, [] { return std::make_unique<btCapsuleShape>(0.6f, 2.0f); }},
                      Shapes{"LargeSphereCapsuleAlongX", 2.5f, [] { return std::make_unique<btCapsuleShapeX>(0.9f, 1.0f); }},
                      Shapes{"SphereShortCapsuleAlongZ", 1.0f, [] { return std::make_unique<btCapsuleShapeZ>(0.4f, 0.1f); }}),
    [](const auto& p) { return p.param.name; });

struct BoxCase {
  std::string name;
  float sphereRadius;
  // Half extents, margin included: (2, 0.25, 1) is a box of 4 by 0.5 by 2.
  btVector3 half;
};

void PrintTo(const BoxCase& s, std::ostream* os) { *os << s.name; }

class SphereBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(SphereBox, MatchesGjkOutsideTheCore) {
  const BoxCase& p = GetParam();
  btSphereShape sphere(p.sphereRadius);
  btBoxShape box(p.half);
  std::mt19937 rng(23);
  // Half the box's diagonal plus the radius, about 2.73 for the unit-radius sphere and the cube.
  const float spread = p.half.length() + p.sphereRadius;
  int apart = 0, overlapping = 0, leftToGjk = 0;
  for (int i = 0; i < 3000; ++i) {
    const btTransform ts = randomPose(rng, spread), tb = randomPose(rng, spread);
    SphereContact got;
    // False means the function leaves this pose to GJK, so got is not read.
    if (!sphereBoxContact(sphere, ts, box, tb, got)) {
      ++leftToGjk;
      continue;
    }
    const btPointCollector expected = gjkContact(sphere, ts, box, tb);
    ASSERT_TRUE(sameContact(got, expected)) << "pose " << i;
    (expected.m_distance > 0 ? apart : overlapping)++;
  }
  EXPECT_GT(apart, 100);
  EXPECT_GT(overlapping, 100);
  // Without this the test could pass with the fallback branch never taken.
  EXPECT_GT(leftToGjk, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SphereBox,
                         ::testing::Values(BoxCase{"SmallSphereFlatBox", 0.3f, btVector3(2.0f, 0.25f, 1.0f)},
                                           BoxCase{"LargeSphereSmallBox", 6.0f, btVector3(0.5f, 0.8f, 0.3f)},
                                           BoxCase{"SphereCube", 1.0f, btVector3(1.0f, 1.0f, 1.0f)}),
                         [](const auto& p) { return p.param.name; });

TEST(SphereBoxCore, CentresInOrNearTheCoreAreLeftToGjk) {
  btSphereShape sphere(1.0f);
  btBoxShape box(btVector3(1, 2, 3));
  // The core is the box shrunk by its collision margin; the cases below are placed relative to its
  // face on the X side.
  const btScalar coreX = box.getHalfExtentsWithoutMargin().x();
  const btTransform tb(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(4, 5, 6));
  struct Case {
    btScalar x;
    bool direct;
  };
  // A centre 0.005 outside the core still counts as near and 0.02 does not, so the switch to the
  // direct answer is pinned between the two.
  for (const Case c : {Case{0, false}, Case{coreX - 0.2f, false}, Case{coreX + 0.005f, false}, Case{coreX + 0.02f, true},
                       Case{coreX + 3, true}}) {
    SphereContact got;
    // The centre is given in the box's own space and moved to the world by tb. Its y and z lie
    // well inside the core, so only x decides the distance.
    const btTransform ts(btQuaternion::getIdentity(), tb(btVector3(c.x, 0.5f, -1)));
    EXPECT_EQ(sphereBoxContact(sphere, ts, box, tb, got), c.direct) << "x " << c.x;
    if (c.direct) {
      // The gap from the core face to the centre, less the sphere's radius of 1 and the box
      // margin: at coreX + 3 that is 2 minus the margin.
      EXPECT_NEAR(got.distance, c.x - coreX - 1 - box.getMargin(), 1e-4f);
    }
  }
}

// Two collision worlds, one with the direct trigger pairs and one with Bullet's defaults, with
// a trigger sphere sweeping through a compound (capsule and box), a box and a capsule.
struct DirectTrialWorld {
  // Members are destroyed in reverse order, so this outlives the dispatcher it is set up with, and
  // the world goes before the broadphase, dispatcher and configuration it points to.
  DirectTriggerFuncs direct;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  // The first shape becomes the trigger and the rest are solid. Shapes are borrowed, so the caller
  // must keep them alive; both worlds can share them.
  DirectTrialWorld(bool useDirect, const std::vector<btCollisionShape*>& shapes) {
    // Done before any detection runs, because Bullet keeps the algorithm it first picks for an
    // overlapping pair.
    if (useDirect) useDirectTriggerPairs(dispatcher, config, direct);
    for (size_t i = 0; i < shapes.size(); ++i) {
      auto& o = objects.emplace_back(std::make_unique<btCollisionObject>());
      o->setCollisionShape(shapes[i]);
      // The position in the list identifies the object in manifolds(), which lets records from two
      // worlds be compared.
      o->setUserIndex(static_cast<int>(i));
      o->setCollisionFlags(i == 0 ? btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT
                                  : btCollisionObject::CF_KINEMATIC_OBJECT);
      world.addCollisionObject(o.get());
    }
  }
  // The objects member is destroyed before the world, whose own destructor still visits the
  // objects it holds, so they are taken out first.
  ~DirectTrialWorld() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  // The manifolds with points: the two objects, the points' child indices and distances.
  using Record = std::tuple<int, int, int, int, int, std::vector<btScalar>>;
  std::vector<Record> manifolds() {
    std::vector<Record> out;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // Bullet can keep a manifold for a pair whose bounds overlap without touching; skipping
      // those also makes reading point 0 below valid.
      if (m->getNumContacts() == 0) continue;
      std::vector<btScalar> distances;
      for (int k = 0; k < m->getNumContacts(); ++k) distances.push_back(m->getContactPoint(k).getDistance());
      const btManifoldPoint& p = m->getContactPoint(0);
      out.emplace_back(m->getBody0()->getUserIndex(), m->getBody1()->getUserIndex(), p.m_index0, p.m_index1,
                       m->getNumContacts(), std::move(distances));
    }
    // The dispatcher's order carries no meaning, so records are ordered by objects and child
    // indices. Distances stay out of the key because they may differ slightly between the worlds.
    std::sort(out.begin(), out.end(), [](const Record& a, const Record& b) {
      return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a)) <
             std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b), std::get<3>(b));
    });
    return out;
  }
};

TEST(DirectTriggerPairs, KeepTheManifoldsOfBulletsOwnAlgorithms) {
  btSphereShape sphere(3.0f);
  btCapsuleShape piece(1.0f, 2.0f);
  btBoxShape head(btVector3(1.5f, 0.8f, 0.7f));
  btCompoundShape robot(false);
  // The order of adding fixes the child indices: the capsule is 0 and the box is 1, which the
  // count of box contacts below relies on.
  robot.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.5f, 0)), &piece);
  robot.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 3.5f, 0)), &head);
  btBoxShape crate(btVector3(2.0f, 0.5f, 2.0f));
  btCapsuleShapeZ post(0.6f, 3.0f);
  const std::vector<btCollisionShape*> shapes = {&sphere, &robot, &crate, &post};
  DirectTrialWorld direct(true, shapes), bullet(false, shapes);
  const btTransform fixed[] = {btTransform(btQuaternion::getIdentity(), btVector3(8, 0, 0)),
                               btTransform(btQuaternion(btVector3(1, 0, 0), 0.4f), btVector3(-8, 1, 0))};
  int touching[4] = {0, 0, 0, 0};
  for (int step = 0; step < 3000; ++step) {
    const float t = static_cast<float>(step);
    // The three sines have different periods, so the path keeps changing. X swings between -12 and
    // 12 about every 483 steps, roughly six times in the run, passing the crate at 8 and the post
    // at -8.
    const btTransform at(btQuaternion(btVector3(0, 1, 0), t * 0.011f),
                         btVector3(12 * std::sin(t * 0.013f), 2 + 3 * std::sin(t * 0.021f), 4 * std::sin(t * 0.017f)));
    const btTransform robotAt(btQuaternion(btVector3(0, 1, 0), t * 0.005f), btVector3(0, 0, 0));
    std::vector<DirectTrialWorld::Record> seen[2];
    int side = 0;
    // Both worlds get identical poses; seen[0] holds the direct result and seen[1] Bullet's own.
    for (DirectTrialWorld* w : {&direct, &bullet}) {
      w->objects[0]->setWorldTransform(at);
      w->objects[1]->setWorldTransform(robotAt);
      w->objects[2]->setWorldTransform(fixed[0]);
      w->objects[3]->setWorldTransform(fixed[1]);
      w->world.performDiscreteCollisionDetection();
      seen[side++] = w->manifolds();
    }
    ASSERT_EQ(seen[0].size(), seen[1].size()) << "step " << step;
    for (size_t i = 0; i < seen[0].size(); ++i) {
      const auto& [a0, a1, ai0, ai1, an, ad] = seen[0][i];
      const auto& [b0, b1, bi0, bi1, bn, bd] = seen[1][i];
      ASSERT_EQ(std::tie(a0, a1, ai0, ai1, an), std::tie(b0, b1, bi0, bi1, bn)) << "step " << step;
      // The point counts were just found equal, so both lists have the same length.
      for (size_t k = 0; k < ad.size(); ++k) ASSERT_NEAR(ad[k], bd[k], 1e-3f) << "step " << step;
      // The solid objects stand apart, so the trigger, index 0, is in each touching pair and the
      // larger index names what it touches. That leaves slot 0 free to count the compound's box.
      touching[std::max(a0, a1)] += 1;
      if (std::max(a0, a1) == 1) touching[0] += std::max(ai0, ai1) == 1;  // the box of the compound
    }
  }
  // The sweep touches the compound's capsule and box, the crate and the post.
  EXPECT_GT(touching[0], 50);
  // Slot 1 counts both children of the compound, so the excess over slot 0 is the capsule's share:
  // with 80 box contacts the total must pass 130.
  EXPECT_GT(touching[1], touching[0] + 50);
  EXPECT_GT(touching[2], 50);
  EXPECT_GT(touching[3], 50);
}

}  // namespace
}  // namespace engine::physics_detail
