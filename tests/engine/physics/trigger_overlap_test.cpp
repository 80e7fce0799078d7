// The sphere-capsule contact trigger pairs use, against Bullet's own GJK on the same shapes in
// random poses: the same distance, normal and point on the capsule.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "physics/trigger_overlap.h"

namespace engine::physics_detail {
namespace {

struct Shapes {
  std::string name;
  float sphereRadius;
  std::function<std::unique_ptr<btCapsuleShape>()> capsule;
};

void PrintTo(const Shapes& s, std::ostream* os) { *os << s.name; }

btTransform randomPose(std::mt19937& rng, float spread) {
  std::uniform_real_distribution<float> at(-spread, spread), unit(-1, 1), angle(0, 6.2831853f);
  btVector3 axis(unit(rng), unit(rng), unit(rng));
  if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
  return btTransform(btQuaternion(axis.normalized(), angle(rng)), btVector3(at(rng), at(rng), at(rng)));
}

class SphereCapsule : public ::testing::TestWithParam<Shapes> {};

TEST_P(SphereCapsule, MatchesGjk) {
  const Shapes& p = GetParam();
  btSphereShape sphere(p.sphereRadius);
  const auto capsule = p.capsule();
  std::mt19937 rng(11);
  const float spread = 1.0f + p.sphereRadius;
  int apart = 0, overlapping = 0;
  for (int i = 0; i < 2000; ++i) {
    const btTransform ts = randomPose(rng, spread), tc = randomPose(rng, spread);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&sphere, capsule.get(), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = ts;
    in.m_transformB = tc;
    btPointCollector expected;
    gjk.getClosestPoints(in, expected, nullptr);
    ASSERT_TRUE(expected.m_hasResult) << "pose " << i;
    SphereCapsuleContact got;
    sphereCapsuleContact(sphere, ts, *capsule, tc, got);
    (expected.m_distance > 0 ? apart : overlapping)++;
    ASSERT_NEAR(got.distance, expected.m_distance, 1e-4f) << "pose " << i;
    ASSERT_NEAR((got.normalOnCapsule - expected.m_normalOnBInWorld).length(), 0, 1e-3f) << "pose " << i;
    ASSERT_NEAR((got.pointOnCapsule - expected.m_pointInWorld).length(), 0, 1e-3f) << "pose " << i;
  }
  // The poses reach both sides of touching.
  EXPECT_GT(apart, 100);
  EXPECT_GT(overlapping, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereCapsule,
    ::testing::Values(Shapes{"SmallSphereUprightCapsule", 0.3f, [] { return std::make_unique<btCapsuleShape>(0.6f, 2.0f); }},
                      Shapes{"LargeSphereCapsuleAlongX", 2.5f, [] { return std::make_unique<btCapsuleShapeX>(0.9f, 1.0f); }},
                      Shapes{"SphereShortCapsuleAlongZ", 1.0f, [] { return std::make_unique<btCapsuleShapeZ>(0.4f, 0.1f); }}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace engine::physics_detail
