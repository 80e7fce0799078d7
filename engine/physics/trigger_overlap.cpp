#include "physics/trigger_overlap.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::physics_detail {

namespace {

struct Segment {
  btVector3 a, b;
  btScalar radius;
};

Segment capsuleSegment(const btCapsuleShape& c, const btTransform& t) {
  btVector3 up(0, 0, 0);
  up[c.getUpAxis()] = c.getHalfHeight();
  const btVector3 axis = t.getBasis() * up;
  return {t.getOrigin() - axis, t.getOrigin() + axis, c.getRadius()};
}

btVector3 closestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  const btScalar t = len2 > SIMD_EPSILON ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
  return a + ab * t;
}

}  // namespace

void sphereCapsuleContact(const btSphereShape& sphere, const btTransform& ts, const btCapsuleShape& capsule,
                          const btTransform& tc, SphereCapsuleContact& out) {
  const btVector3& centre = ts.getOrigin();
  const Segment s = capsuleSegment(capsule, tc);
  const btVector3 onSegment = closestOnSegment(centre, s.a, s.b);
  const btVector3 apart = centre - onSegment;
  const btScalar len = apart.length();
  out.normalOnCapsule = len > SIMD_EPSILON ? apart / len : btVector3(0, 1, 0);
  out.pointOnCapsule = onSegment + out.normalOnCapsule * s.radius;
  out.distance = len - sphere.getRadius() - s.radius;
}

namespace {

bool isTrigger(const btCollisionObjectWrapper* w) { return !w->getCollisionObject()->hasContactResponse(); }

// Bullet's convex narrow phase (GJK) on a sphere and a capsule, computed directly: the same
// closest points, normal and distance go into the manifold, so the manifold and the touches it
// gives are as before. Used on trigger pairs only (no solver reads their points).
class SphereCapsuleAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  SphereCapsuleAlgorithm(btPersistentManifold* shared, const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1)
      : btActivatingCollisionAlgorithm(ci, w0, w1), manifold_(shared) {
    if (!manifold_) {
      manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
      ownManifold_ = true;
    }
  }
  ~SphereCapsuleAlgorithm() override {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo&,
                        btManifoldResult* out) override {
    if (!manifold_) return;
    out->setPersistentManifold(manifold_);
    const bool sphereFirst = w0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sphere = sphereFirst ? w0 : w1;
    const btCollisionObjectWrapper* capsule = sphereFirst ? w1 : w0;
    SphereCapsuleContact c;
    sphereCapsuleContact(*static_cast<const btSphereShape*>(sphere->getCollisionShape()), sphere->getWorldTransform(),
                         *static_cast<const btCapsuleShape*>(capsule->getCollisionShape()),
                         capsule->getWorldTransform(), c);
    // As GJK reports it: the normal from body 1 towards body 0 and the point on body 1.
    if (sphereFirst) {
      out->addContactPoint(c.normalOnCapsule, c.pointOnCapsule, c.distance);
    } else {
      const btVector3 onSphere = c.pointOnCapsule + c.normalOnCapsule * c.distance;
      out->addContactPoint(-c.normalOnCapsule, onSphere, c.distance);
    }
    if (ownManifold_) out->refreshContactPoints();
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
};

}  // namespace

SphereCapsuleCreateFunc::SphereCapsuleCreateFunc(btCollisionAlgorithmCreateFunc* fallback) : fallback_(fallback) {}

btCollisionAlgorithm* SphereCapsuleCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                        const btCollisionObjectWrapper* w0,
                                                                        const btCollisionObjectWrapper* w1) {
  if (!isTrigger(w0) && !isTrigger(w1)) return fallback_->CreateCollisionAlgorithm(ci, w0, w1);
  void* at = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereCapsuleAlgorithm));
  return new (at) SphereCapsuleAlgorithm(ci.m_manifold, ci, w0, w1);
}

void useDirectSphereCapsule(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                            std::unique_ptr<SphereCapsuleCreateFunc> (&funcs)[2]) {
  funcs[0] = std::make_unique<SphereCapsuleCreateFunc>(
      config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE));
  funcs[1] = std::make_unique<SphereCapsuleCreateFunc>(
      config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE));
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, funcs[0].get());
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, funcs[1].get());
}

}  // namespace engine::physics_detail
