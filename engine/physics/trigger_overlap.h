#pragma once
// Internal to the physics concern: a faster narrow phase for the trigger pairs that fights are
// full of (a robot's detection sphere around the capsules and boxes of the robots near it).
// Bullet runs GJK on a sphere against a capsule or a box; the closest points of a point and a
// segment or a box need no iteration, so for trigger pairs the dispatcher computes them
// directly and feeds the manifold exactly what GJK would. Pairs with a solid response keep
// Bullet's own algorithm.

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// The shape the sphere meets in a direct trigger pair.
enum class DirectShape { Capsule, Box };

class DirectTriggerCreateFunc : public btCollisionAlgorithmCreateFunc {
 public:
  DirectTriggerCreateFunc(DirectShape other, btCollisionAlgorithmCreateFunc* fallback);
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* w0,
                                                 const btCollisionObjectWrapper* w1) override;

 private:
  DirectShape other_;
  btCollisionAlgorithmCreateFunc* fallback_;
};

// The create functions of the direct pairs, kept for as long as the dispatcher lives.
struct DirectTriggerFuncs {
  std::unique_ptr<DirectTriggerCreateFunc> funcs[4];
};

// Registers the direct sphere-capsule and sphere-box algorithms (both orders) for trigger pairs.
void useDirectTriggerPairs(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config, DirectTriggerFuncs& keep);

// The closest approach of a sphere and a capsule or box, as GJK finds it: the normal from the
// other shape towards the sphere, the point on the other shape's surface and the distance
// between the surfaces (negative while they overlap).
struct SphereContact {
  btVector3 normalOnOther, pointOnOther;
  btScalar distance = 0;
};
void sphereCapsuleContact(const btSphereShape& sphere, const btTransform& ts, const btCapsuleShape& capsule,
                          const btTransform& tc, SphereContact& out);
// False when the sphere's centre lies inside the box's core (its extents less the margin) or
// within a centimetre of it: GJK then hands over to its penetration solver, and so must we.
bool sphereBoxContact(const btSphereShape& sphere, const btTransform& ts, const btBoxShape& box, const btTransform& tb,
                      SphereContact& out);

}  // namespace engine::physics_detail
