#include "physics/install.h"

#include <new>

#include <btBulletDynamicsCommon.h>

#include "core/error.h"
#include "core/world.h"
#include "physics/character_controller.h"
#include "physics/physics_world.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "physics/vehicle.h"

namespace engine {

static_assert(sizeof(btScalar) == sizeof(float), "the engine is built for Bullet's single-precision libraries");

namespace {

// The Bullet libraries linked at run time must store vectors as this build does: a box built
// inside the library is read back here. With the double-precision libraries the fields land
// elsewhere (the buffer leaves room so the check itself cannot overrun).
void checkBulletPrecision() {
  alignas(16) static unsigned char buffer[sizeof(btBoxShape) * 3];
  auto* box = new (buffer) btBoxShape(btVector3(1.5f, 2.5f, 3.5f));
  const btVector3 half = box->getHalfExtentsWithMargin();
  const bool ok = half.x() == 1.5f && half.y() == 2.5f && half.z() == 3.5f && box->getMargin() == btScalar(0.04f);
  box->~btBoxShape();
  if (!ok)
    throw Error("Bullet's libraries do not match this build's precision (single precision expected: link the "
                "pkg-config 'bullet' libraries, not 'bullet-float64')");
}

}  // namespace

void installPhysics(World& world) {
  static const bool checked = (checkBulletPrecision(), true);
  (void)checked;
  auto& types = world.types();
  types.add<BoxCollider>("BoxCollider");
  types.add<SphereCollider>("SphereCollider");
  types.add<CapsuleCollider>("CapsuleCollider");
  types.add<MeshCollider>("MeshCollider");
  types.add<PlaneCollider>("PlaneCollider");
  types.add<RigidBody>("RigidBody");
  types.add<CharacterController>("CharacterController");
  types.add<Vehicle>("Vehicle");
  world.addSystem(std::make_unique<PhysicsWorld>(world));
}

}  // namespace engine
