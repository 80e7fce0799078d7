/*
 * Finds the contact of a sphere with a capsule or box by direct geometry, for pairs in which at
 * least one side is a trigger. useDirectTriggerPairs registers a create function for both orders
 * of each shape pair; when Bullet asks for an algorithm, that function makes a
 * DirectTriggerAlgorithm or passes the request to the stock one. The algorithm then writes one
 * contact into a manifold, and hands box poses that the direct answer cannot settle to GJK.
 */
#include "physics/trigger_overlap.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine::physics_detail {

namespace {

// The core line of a capsule, from the centre of one cap to the other; the surface lies `radius`
// away from it.
struct Segment {
  btVector3 a, b;
  btScalar radius;
};

Segment capsuleSegment(const btCapsuleShape& c, const btTransform& t) {
  btVector3 up(0, 0, 0);
  // Bullet's half height leaves the caps out, so the ends are the cap centres.
  up[c.getUpAxis()] = c.getHalfHeight();
  const btVector3 axis = t.getBasis() * up;
  return {t.getOrigin() - axis, t.getOrigin() + axis, c.getRadius()};
}

btVector3 closestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  // Clamping keeps the point between the ends: from (0, -1, 0) to (0, 1, 0), the point (3, 5, 0)
  // gives 12 / 4 = 3, cut to 1, the upper end. A capsule without a cylinder part has no length to
  // divide by and uses `a`.
  const btScalar t = len2 > SIMD_EPSILON ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
  return a + ab * t;
}

// Closer than this to a box's core, GJK's answer comes from its penetration solver.
constexpr btScalar kBoxCoreClearance = 0.01f;

}  // namespace

void sphereCapsuleContact(const btSphereShape& sphere, const btTransform& ts, const btCapsuleShape& capsule,
                          const btTransform& tc, SphereContact& out) {
  const btVector3& centre = ts.getOrigin();
  const Segment s = capsuleSegment(capsule, tc);
  const btVector3 onSegment = closestOnSegment(centre, s.a, s.b);
  const btVector3 apart = centre - onSegment;
  const btScalar len = apart.length();
  // A sphere centred on the capsule's axis has no direction away from it; any unit vector would
  // do, and this avoids dividing by zero.
  out.normalOnOther = len > SIMD_EPSILON ? apart / len : btVector3(0, 1, 0);
  out.pointOnOther = onSegment + out.normalOnOther * s.radius;
  // A sphere of radius 1 whose centre is 2 from the axis of a capsule of radius 0.5 has a gap of
  // 0.5. Overlap comes out negative.
  out.distance = len - sphere.getRadius() - s.radius;
}

bool sphereBoxContact(const btSphereShape& sphere, const btTransform& ts, const btBoxShape& box, const btTransform& tb,
                      SphereContact& out) {
  // GJK works on the box's core and adds the margin back; so does this.
  const btVector3 local = tb.invXform(ts.getOrigin());
  const btVector3& half = box.getHalfExtentsWithoutMargin();
  btVector3 core = local;
  // Together these clamp the centre to the core box, first to at least -half and then to at most
  // half on each axis.
  core.setMax(-half);
  core.setMin(half);
  const btVector3 apart = local - core;
  const btScalar len = apart.length();
  // Also taken when the centre is inside the core, where the length is 0 and gives no normal.
  // `out` is left unwritten, so the caller must not read it after false.
  if (len <= kBoxCoreClearance) return false;
  out.normalOnOther = tb.getBasis() * (apart / len);
  out.pointOnOther = tb(core) + out.normalOnOther * box.getMargin();
  // For a core reaching 0.96 with margin 0.04, a sphere of radius 1 centred at x = 3 is 2.04 from
  // the core, which leaves a gap of 2.04 - 1 - 0.04 = 1.
  out.distance = len - sphere.getRadius() - box.getMargin();
  return true;
}

namespace {

bool isTrigger(const btCollisionObjectWrapper* w) { return !w->getCollisionObject()->hasContactResponse(); }

// Bullet's convex narrow phase (GJK) on a sphere and a capsule or box, computed directly: the
// same closest points, normal and distance go into the manifold, so the manifold and the
// touches it gives are as before. Used on trigger pairs only (no solver reads their points).
class DirectTriggerAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  DirectTriggerAlgorithm(DirectShape other, btPersistentManifold* shared, const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1)
      : btActivatingCollisionAlgorithm(ci, w0, w1), other_(other), manifold_(shared) {
    // A manifold passed in belongs to someone else. `ownManifold_` records which case holds, and
    // only an own manifold is released, refreshed and listed by this class.
    if (!manifold_) {
      manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
      ownManifold_ = true;
    }
  }
  ~DirectTriggerAlgorithm() override {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo&,
                        btManifoldResult* out) override {
    if (!manifold_) return;
    out->setPersistentManifold(manifold_);
    // Both orders are registered, so the sphere may be either body. The casts below rely on
    // `other_` matching the shape types the create function was registered for.
    const bool sphereFirst = w0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sphere = sphereFirst ? w0 : w1;
    const btCollisionObjectWrapper* other = sphereFirst ? w1 : w0;
    const auto& sphereShape = *static_cast<const btSphereShape*>(sphere->getCollisionShape());
    SphereContact c;
    if (other_ == DirectShape::Capsule) {
      sphereCapsuleContact(sphereShape, sphere->getWorldTransform(),
                           *static_cast<const btCapsuleShape*>(other->getCollisionShape()), other->getWorldTransform(), c);
    } else if (!sphereBoxContact(sphereShape, sphere->getWorldTransform(),
                                 *static_cast<const btBoxShape*>(other->getCollisionShape()), other->getWorldTransform(),
                                 c)) {
      runGjk(w0, w1, out);
      return;
    }
    // As GJK reports it: the normal from body 1 towards body 0 and the point on body 1.
    if (sphereFirst) {
      out->addContactPoint(c.normalOnOther, c.pointOnOther, c.distance);
    } else {
      // Body 1 is the sphere here, so the normal is reversed and the point moves across the gap to
      // the sphere's surface. In the example of radius 0.5 and gap 0.5, it goes from 0.5 to 1 away
      // from the axis, where a sphere of radius 1 centred at 2 begins.
      const btVector3 onSphere = c.pointOnOther + c.normalOnOther * c.distance;
      out->addContactPoint(-c.normalOnOther, onSphere, c.distance);
    }
    // Updates the kept points for the current poses and drops those that have drifted apart.
    if (ownManifold_) out->refreshContactPoints();
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // 1 means the whole step is free, so this algorithm never shortens a motion.
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    // A shared manifold is left out, as listing it is up to its owner.
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
  }

 private:
  // What Bullet's convex algorithm does for these shapes, for the poses the direct answer
  // leaves to it.
  void runGjk(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, btManifoldResult* out) {
    const auto* a = static_cast<const btConvexShape*>(w0->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(w1->getCollisionShape());
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(a, b, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    // The search stops at this distance; a pair further apart yields no contact. The threshold
    // comes from the manifold, which processCollision has already made sure exists.
    const btScalar reach =
        a->getMargin() + b->getMargin() + manifold_->getContactBreakingThreshold() + out->m_closestPointDistanceThreshold;
    in.m_maximumDistanceSquared = reach * reach;
    in.m_transformA = w0->getWorldTransform();
    in.m_transformB = w1->getWorldTransform();
    // GJK reports through `out`, so its contact lands in the same manifold as a direct one would.
    gjk.getClosestPoints(in, *out, nullptr);
    if (ownManifold_) out->refreshContactPoints();
  }

  DirectShape other_;
  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
};

}  // namespace

DirectTriggerCreateFunc::DirectTriggerCreateFunc(DirectShape other, btCollisionAlgorithmCreateFunc* fallback)
    : other_(other), fallback_(fallback) {}

btCollisionAlgorithm* DirectTriggerCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                        const btCollisionObjectWrapper* w0,
                                                                        const btCollisionObjectWrapper* w1) {
  // Decided once, when the algorithm is created, and kept for that algorithm's life. Two solid
  // bodies get Bullet's usual algorithm.
  if (!isTrigger(w0) && !isTrigger(w1)) return fallback_->CreateCollisionAlgorithm(ci, w0, w1);
  // The dispatcher provides the memory and takes it back later, hence the placement new rather
  // than a plain one.
  void* at = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(DirectTriggerAlgorithm));
  return new (at) DirectTriggerAlgorithm(other_, ci.m_manifold, ci, w0, w1);
}

void useDirectTriggerPairs(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config, DirectTriggerFuncs& keep) {
  struct Pair {
    int a, b;
    DirectShape other;
  };
  // Bullet looks up the function by the ordered pair of types, so each combination is entered both
  // ways.
  const Pair pairs[4] = {{SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, DirectShape::Capsule},
                         {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, DirectShape::Capsule},
                         {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, DirectShape::Box},
                         {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, DirectShape::Box}};
  for (int i = 0; i < 4; ++i) {
    // The fallback is taken from the configuration, which has to outlive these functions.
    keep.funcs[i] =
        std::make_unique<DirectTriggerCreateFunc>(pairs[i].other, config.getCollisionAlgorithmCreateFunc(pairs[i].a, pairs[i].b));
    // The dispatcher gets only a plain pointer; `keep` owns the function and must live as long as
    // the dispatcher uses it.
    dispatcher.registerCollisionCreateFunc(pairs[i].a, pairs[i].b, keep.funcs[i].get());
  }
}

}  // namespace engine::physics_detail
