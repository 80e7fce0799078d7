#pragma once
// Internal to the physics concern: a faster narrow phase for the trigger pairs that fights are
// full of (a robot's detection sphere around the capsules of the robots near it). Bullet runs
// GJK on a sphere against a capsule; the closest points of a point and a segment need no
// iteration, so for trigger pairs the dispatcher computes them directly and feeds the manifold
// exactly what GJK would. Pairs with a solid response keep Bullet's own algorithm.

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class SphereCapsuleCreateFunc : public btCollisionAlgorithmCreateFunc {
 public:
  explicit SphereCapsuleCreateFunc(btCollisionAlgorithmCreateFunc* fallback);
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* w0,
                                                 const btCollisionObjectWrapper* w1) override;

 private:
  btCollisionAlgorithmCreateFunc* fallback_;
};

// Registers the direct sphere-capsule algorithm (both orders) for trigger pairs; `funcs` keep
// the create functions for as long as the dispatcher lives.
void useDirectSphereCapsule(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                            std::unique_ptr<SphereCapsuleCreateFunc> (&funcs)[2]);

// The closest approach of a sphere and a capsule, as GJK finds it: the normal from the capsule
// towards the sphere, the point on the capsule's surface and the distance between the surfaces
// (negative while they overlap).
struct SphereCapsuleContact {
  btVector3 normalOnCapsule, pointOnCapsule;
  btScalar distance = 0;
};
void sphereCapsuleContact(const btSphereShape& sphere, const btTransform& ts, const btCapsuleShape& capsule,
                          const btTransform& tc, SphereCapsuleContact& out);

}  // namespace engine::physics_detail
