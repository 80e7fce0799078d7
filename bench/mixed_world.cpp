/*
 * Simulates one generated crowd of walkers, cars, shots and trigger zones in two ways, through the
 * engine's components and with Bullet called directly, so the two can be compared under the same
 * load. A layout drawn from a fixed seed says where everything starts, and small functions of the
 * step number say how it moves; both worlds call those functions. A step applies the motion,
 * advances the physics by kStep and adds to the running totals of zone enters and exits. Both
 * worlds keep addresses inside the layout they were built from, so it must outlive them and its
 * lists must not change.
 */
#include "mixed_world.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "core/random.h"
#include "core/world.h"
#include "physics/install.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "physics/vehicle.h"
#include "scene/object.h"

namespace mixed {

using namespace engine;

// The shares use integer division and the zones take the remainder, so the total is exactly
// `bodies`: 25 gives 10 walkers, 2 cars, 10 shots and 3 zones. The generator is drawn from in list
// order, so adding or moving a draw changes everything placed after it.
Layout Layout::make(int bodies) {
  Layout l;
  Random rng(11);
  const int walkers = bodies * 4 / 10, cars = bodies / 10, shots = bodies * 4 / 10;
  const int zones = bodies - walkers - cars - shots;
  // Walkers and cars on a grid 8 m apart, the same density at every size.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(walkers + cars))));
  // With 100 bodies, 40 walkers and 10 cars need a side of 8 cells, so half is 32 and the cell
  // centres run from -28 to 28 on both axes.
  const float half = side * 4.0f;
  auto cell = [&](int i) { return glm::vec3(-half + 4 + (i % side) * 8.0f, 0, -half + 4 + (i / side) * 8.0f); };
  // The position is the capsule's centre, so half the height plus 1 cm starts the walker just
  // clear of the ground.
  for (int i = 0; i < walkers; ++i) l.walkers.push_back({cell(i) + glm::vec3(0, kWalkerHeight / 2 + 0.01f, 0), rng.range(0.0f, 6.28f)});
  // Cars continue the cell numbering after the last walker, so no two of them start in the same
  // cell.
  for (int i = 0; i < cars; ++i) l.cars.push_back({cell(walkers + i) + glm::vec3(0, 0.9f, 0), rng.range(0.0f, 6.28f)});
  for (int i = 0; i < shots; ++i) {
    const float a = rng.range(0.0f, 6.28f);
    const glm::vec3 muzzle(rng.range(-half, half), 1.5f, rng.range(-half, half));
    // The direction points slightly down: 60 across and 4.8 downwards. Taking the first step
    // modulo kShotLife spreads the firing over the steps instead of launching all shots at once.
    l.shots.push_back({muzzle, glm::vec3(std::cos(a), -0.08f, std::sin(a)) * 60.0f, i % kShotLife});
  }
  for (int i = 0; i < zones; ++i) l.zones.push_back({rng.range(-half, half), 1, rng.range(-half, half)});
  return l;
}

// The heading turns at 0.7 radians per second at a speed of 2, a circle of radius 2 / 0.7, about
// 2.9 m, so an undisturbed walker stays near its cell. The zero y is a placeholder: both callers
// put in the body's own vertical speed.
glm::vec3 walkVelocity(const Layout::Walker& w, long step) {
  const float a = static_cast<float>(step) * kStep * 0.7f + w.phase;
  return {std::cos(a) * 2.0f, 0, std::sin(a) * 2.0f};
}

float carThrottle() { return 0.5f; }

// A fraction of full lock, swinging between -0.6 and 0.6; the steering limit in degrees is applied
// by the user of the value.
float carSteering(const Layout::Car& c, long step) { return 0.6f * std::sin(static_cast<float>(step) * kStep * 0.3f + c.phase); }

// A shot is one body fired again and again: with a firstStep of 3 it fires at step 3, then at 3 +
// kShotLife, and so on.
bool firesAt(const Layout::Shot& s, long step) { return step >= s.firstStep && (step - s.firstStep) % kShotLife == 0; }

// --- Through the engine ---

namespace {

struct Walk : Component {
  const Layout::Walker* plan = nullptr;
  RigidBody* body = nullptr;
  long steps = 0;
  void onPhysicsStep() override {
    // The post-increment makes the first physics step number 0, matching the counter in Parts, so
    // both worlds follow the plan in phase.
    const glm::vec3 v = walkVelocity(*plan, steps++);
    // Keeping the current vertical speed leaves gravity and contacts in charge of height.
    body->setVelocity({v.x, body->velocity().y, v.z});
  }
};

struct Drive : Component {
  const Layout::Car* plan = nullptr;
  Vehicle* vehicle = nullptr;
  long steps = 0;
  void onPhysicsStep() override {
    vehicle->throttle = carThrottle();
    vehicle->steering = carSteering(*plan, steps++);
  }
};

struct Fire : Component {
  const Layout::Shot* plan = nullptr;
  RigidBody* body = nullptr;
  long steps = 0;
  void onPhysicsStep() override {
    if (!firesAt(*plan, steps++)) return;
    transform().setPosition(plan->muzzle);
    body->setVelocity(plan->velocity);
    // Spin picked up in the previous flight would otherwise carry over into this one.
    body->setAngularVelocity({0, 0, 0});
  }
};

struct Count : Component {
  Events* events = nullptr;
  void onTriggerEnter(Collider&) override { ++events->enters; }
  void onTriggerExit(Collider&) override { ++events->exits; }
};

}  // namespace

EngineWorld::EngineWorld(const Layout& l) : world_(std::make_unique<World>(WorldOptions{})), events_(std::make_unique<Events>()) {
  World& world = *world_;
  installPhysics(world);
  world.types().add<Walk>("Walk");
  world.types().add<Drive>("Drive");
  world.types().add<Fire>("Fire");
  world.types().add<Count>("Count");
  // Objects are built while inactive, so their components have all their settings and pointers
  // before the object becomes active.
  auto add = [&](const char* name, const glm::vec3& at, auto&& build) {
    Object& o = world.createObject(name);
    o.setActive(false);
    o.transform().setPosition(at);
    build(o);
    o.setActive(true);
  };
  add("Ground", {0, 0, 0}, [](Object& o) { o.addComponent<PlaneCollider>(); });
  for (const auto& z : l.zones)
    add("Zone", z, [&](Object& o) {
      auto& s = o.addComponent<SphereCollider>();
      s.radius = kZoneRadius;
      s.isTrigger = true;
      // Every zone adds to the same totals, which live on the heap so that this pointer stays
      // good.
      o.addComponent<Count>().events = events_.get();
    });
  for (const auto& w : l.walkers)
    add("Walker", w.at, [&](Object& o) {
      auto& c = o.addComponent<CapsuleCollider>();
      c.radius = kWalkerRadius;
      c.height = kWalkerHeight;
      auto& b = o.addComponent<RigidBody>();
      b.mass = kWalkerMass;
      b.freezeRotationX = b.freezeRotationZ = true;  // kept upright
      auto& walk = o.addComponent<Walk>();
      walk.plan = &w;
      walk.body = &b;
    });
  for (const auto& c : l.cars)
    add("Car", c.at, [&](Object& o) {
      o.addComponent<BoxCollider>().size = kCarSize;
      o.addComponent<RigidBody>().mass = kCarMass;
      auto& v = o.addComponent<Vehicle>();
      for (const glm::vec3& at : kWheelAt) {
        Object& wheel = world.createObject("Wheel", &o);
        wheel.transform().setLocalPosition(at);
        v.wheels.emplace_back(&wheel);
      }
      v.wheelRadius = kWheelRadius;
      v.suspensionRestLength = kSuspensionRest;
      v.suspensionStiffness = kSuspensionStiffness;
      v.dampingCompression = kDampingCompression;
      v.dampingRelaxation = kDampingRelaxation;
      v.frictionSlip = kFrictionSlip;
      v.rollInfluence = kRollInfluence;
      v.maxEngineForce = kCarEngineForce;
      v.maxSteerAngle = kCarSteerDegrees;
      auto& d = o.addComponent<Drive>();
      d.plan = &c;
      d.vehicle = &v;
    });
  for (const auto& s : l.shots)
    add("Shot", s.muzzle, [&](Object& o) {
      o.addComponent<SphereCollider>().radius = kShotRadius;
      auto& b = o.addComponent<RigidBody>();
      b.mass = kShotMass;
      b.continuousCollision = true;
      auto& f = o.addComponent<Fire>();
      f.plan = &s;
      f.body = &b;
    });
}

EngineWorld::~EngineWorld() = default;

void EngineWorld::step() { world_->frame(kStep); }

Events EngineWorld::events() const { return *events_; }

// --- With Bullet alone ---

namespace {

// The engine's collision groups, so both worlds make the same pairs.
enum : int { kDynamic = 1, kStatic = 2, kKinematic = 4, kSensor = 16, kCharacter = 32, kBodyTrigger = 64 };
// A pair needs each side's mask to admit the other's group. Dynamic bodies accept everything
// listed here, while the ground's mask leaves out zones and a zone's mask leaves out other zones,
// so those pairs are not made.
constexpr int kAll = kDynamic | kStatic | kKinematic | kSensor | kCharacter | kBodyTrigger;

// Wheel rays see solid things other than their own car, as any game's would.
struct WheelRays : btVehicleRaycaster {
  btDynamicsWorld& world;
  const btCollisionObject* chassis;
  WheelRays(btDynamicsWorld& w, const btCollisionObject* c) : world(w), chassis(c) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      const btCollisionObject* chassis;
      Closest(const btVector3& a, const btVector3& b, const btCollisionObject* c) : ClosestRayResultCallback(a, b), chassis(c) {
        m_collisionFilterMask = kStatic | kDynamic | kKinematic;
      }
      // Replaces Bullet's own two-way filter test. The contact response check keeps the rays from
      // stopping on trigger zones, and the chassis check keeps a car from standing on itself.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != chassis && o->hasContactResponse() && (proxy->m_collisionFilterGroup & m_collisionFilterMask);
      }
    } cb(from, to, chassis);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
    // The vehicle reads null as a miss. The ground is a plain collision object, not a rigid body,
    // so Bullet's shared fixed body stands in for it; returning the failed cast would leave the
    // wheels in the air.
    return body ? const_cast<btRigidBody*>(body) : &btTypedConstraint::getFixedBody();
  }
};

// The vehicle keeps raw pointers to the chassis and the ray caster. Both live on the heap, so a
// Car can be moved into a vector without breaking them; the chassis itself is owned by
// Parts::objects.
struct Car {
  btRigidBody* chassis = nullptr;
  std::unique_ptr<WheelRays> rays;
  std::unique_ptr<btRaycastVehicle> vehicle;
  const Layout::Car* plan = nullptr;
};

struct Zone {
  std::unique_ptr<btPairCachingGhostObject> ghost;
  // Ordered by address, as the set differences in triggerEvents need.
  std::vector<const btCollisionObject*> inside;  // sorted
};

struct Pose {
  btVector3 position;
  btQuaternion rotation;
};

// Bullet scales velocity by (1 - damping)^dt, whereas this drag divides it by 1 + drag * dt in a
// step; solving for damping makes the two equal. For example, a drag of 0.05 with a step of 0.02 s
// gives 1 - 1.001^-50, about 0.049.
btScalar damping(float drag) { return 1 - std::pow(1 + drag * kStep, -1 / kStep); }

btVector3 bv(const glm::vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

// Member order matters: the world comes after the parts it is built from, and shapes come before
// objects, so objects are destroyed while their shapes still exist.
struct RawWorld::Parts {
  const Layout& layout;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> walkers, shots, bodies;
  std::vector<Car> cars;
  std::vector<Zone> zones;
  std::vector<Pose> poses, wheelPoses;  // what a game reads back to draw
  Events events;
  long steps = 0;
  btManifoldArray manifolds;
  std::vector<const btCollisionObject*> now, changed;

  explicit Parts(const Layout& l) : layout(l) {
    // Without this callback Bullet does not fill the ghosts' own pair lists, and triggerEvents
    // would find nothing.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    auto* ground = addObject(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0), btVector3(0, 0, 0));
    ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(ground, kStatic, kDynamic | kBodyTrigger);
    // With forced bounds updates off, Bullet skips inactive objects, so the ground keeps the
    // bounds it got when it was added.
    ground->setActivationState(ISLAND_SLEEPING);
    for (const glm::vec3& at : l.zones) {
      Zone z;
      z.ghost = std::make_unique<btPairCachingGhostObject>();
      shapes.push_back(std::make_unique<btSphereShape>(kZoneRadius));
      z.ghost->setCollisionShape(shapes.back().get());
      z.ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), bv(at)));
      z.ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
      world.addCollisionObject(z.ghost.get(), kSensor, kDynamic | kKinematic | kCharacter | kBodyTrigger);
      // Bullet skips a pair when both sides are inactive; a zone that stays awake is still tested
      // against bodies that have gone to sleep in it.
      z.ghost->setActivationState(DISABLE_DEACTIVATION);
      zones.push_back(std::move(z));
    }
    for (const auto& w : l.walkers) {
      // Bullet's capsule height excludes the round caps, so both radii come off: a 1.8 m capsule
      // of radius 0.3 would be passed as 1.2.
      btRigidBody* b = addBody(std::make_unique<btCapsuleShape>(kWalkerRadius, kWalkerHeight - 2 * kWalkerRadius), kWalkerMass, w.at);
      b->setAngularFactor(btVector3(0, 1, 0));  // kept upright
      walkers.push_back(b);
    }
    for (const auto& c : l.cars) {
      Car car;
      car.plan = &c;
      car.chassis = addBody(std::make_unique<btBoxShape>(bv(kCarSize * 0.5f)), kCarMass, c.at);
      btRaycastVehicle::btVehicleTuning tuning;
      tuning.m_suspensionStiffness = kSuspensionStiffness;
      tuning.m_suspensionCompression = kDampingCompression;
      tuning.m_suspensionDamping = kDampingRelaxation;
      tuning.m_frictionSlip = kFrictionSlip;
      // This field is in centimetres, so the factor 200 allows a travel of twice the rest length:
      // 0.3 m would give 60.
      tuning.m_maxSuspensionTravelCm = kSuspensionRest * 200;
      car.rays = std::make_unique<WheelRays>(world, car.chassis);
      car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.chassis, car.rays.get());
      car.vehicle->setCoordinateSystem(0, 1, 2);
      for (int i = 0; i < 4; ++i) {
        // The suspension hangs down from its mounting point, so the mount is raised by the rest
        // length to put the wheel at kWheelAt when the spring is at rest. The first two wheels are
        // the front ones.
        btWheelInfo& w = car.vehicle->addWheel(bv(kWheelAt[i] + glm::vec3(0, kSuspensionRest, 0)), btVector3(0, -1, 0),
                                               btVector3(-1, 0, 0), kSuspensionRest, kWheelRadius, tuning, i < 2);
        w.m_rollInfluence = kRollInfluence;
      }
      world.addAction(car.vehicle.get());
      // drive() does not wake the cars as it does walkers and shots, so they must be kept from
      // falling asleep.
      car.chassis->forceActivationState(DISABLE_DEACTIVATION);
      cars.push_back(std::move(car));
    }
    for (const auto& s : l.shots) {
      btRigidBody* b = addBody(std::make_unique<btSphereShape>(kShotRadius), kShotMass, s.muzzle);
      // Swept past a motion of its own thickness, by a sphere that fits inside it.
      b->setCcdMotionThreshold(kShotRadius);
      b->setCcdSweptSphereRadius(kShotRadius);
      shots.push_back(b);
    }
    poses.resize(bodies.size());
    wheelPoses.resize(cars.size() * 4);
  }

  // Vehicles, ghosts and bodies are declared after the world and so are destroyed before it; they
  // are taken out first so that it holds no dangling pointers.
  ~Parts() {
    for (auto& c : cars) world.removeAction(c.vehicle.get());
    for (auto& z : zones) world.removeCollisionObject(z.ghost.get());
    for (auto& o : objects) {
      if (auto* rb = btRigidBody::upcast(o.get())) world.removeRigidBody(rb);
      else world.removeCollisionObject(o.get());
    }
  }

  // Only creates and stores the object; the caller adds it to the world with its own groups,
  // whereas addBody does both.
  btCollisionObject* addObject(std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(o));
    return objects.back().get();
  }

  btRigidBody* addBody(std::unique_ptr<btCollisionShape> shape, float mass, const glm::vec3& at) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    auto b = std::make_unique<btRigidBody>(info);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), bv(at)));
    b->setDamping(0, damping(0.05f));  // the engine's default angular drag
    world.addRigidBody(b.get(), kDynamic, kAll);
    btRigidBody* raw = b.get();
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(b));
    bodies.push_back(raw);
    return raw;
  }

  void drive() {
    for (size_t i = 0; i < walkers.size(); ++i) {
      const glm::vec3 v = walkVelocity(layout.walkers[i], steps);
      walkers[i]->setLinearVelocity(btVector3(v.x, walkers[i]->getLinearVelocity().y(), v.z));
      // A sleeping body would not move on its new velocity alone.
      walkers[i]->activate(true);
    }
    for (Car& c : cars) {
      const btScalar steer = glm::radians(carSteering(*c.plan, steps) * kCarSteerDegrees);
      for (int i = 0; i < 4; ++i) {
        // The car's force is shared by four wheels: at a throttle of 0.5 each gets an eighth of
        // kCarEngineForce.
        c.vehicle->applyEngineForce(carThrottle() * kCarEngineForce / 4, i);
        c.vehicle->setBrake(0, i);
        if (i < 2) c.vehicle->setSteeringValue(steer, i);
      }
    }
    for (size_t i = 0; i < shots.size(); ++i) {
      const Layout::Shot& s = layout.shots[i];
      if (!firesAt(s, steps)) continue;
      btRigidBody* b = shots[i];
      btTransform t = b->getWorldTransform();
      t.setOrigin(bv(s.muzzle));
      b->setWorldTransform(t);
      // Bullet keeps a separate transform for interpolation, which would otherwise still hold the
      // place where the last flight ended.
      b->setInterpolationWorldTransform(t);
      b->setLinearVelocity(bv(s.velocity));
      b->setAngularVelocity(btVector3(0, 0, 0));
      b->activate(true);
    }
  }

  // Sleeping bodies are skipped and keep the pose last stored for them. Wheels are stored four to
  // a car, so wheel 3 of car 2 is at index 11.
  void readBack() {
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i]->isActive()) poses[i] = {bodies[i]->getWorldTransform().getOrigin(), bodies[i]->getWorldTransform().getRotation()};
    for (size_t c = 0; c < cars.size(); ++c)
      for (int i = 0; i < 4; ++i) {
        // Recomputes the wheel from the chassis; false uses the simulated pose, as these bodies
        // have no motion state to interpolate.
        cars[c].vehicle->updateWheelTransform(i, false);
        const btTransform& t = cars[c].vehicle->getWheelInfo(i).m_worldTransform;
        wheelPoses[c * 4 + i] = {t.getOrigin(), t.getRotation()};
      }
  }

  // Enter and exit from each ghost's overlapping pairs: a pair counts while Bullet's narrow
  // phase finds a contact point in it.
  void triggerEvents() {
    for (Zone& z : zones) {
      now.clear();
      btBroadphasePairArray& pairs = z.ghost->getOverlappingPairCache()->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i) {
        // The ghost's own list only tells which bounds overlap; the collision algorithm with the
        // contacts belongs to the world's matching pair.
        btBroadphasePair* pair = world.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        if (!pair || !pair->m_algorithm) continue;
        // The call below appends, so the list must be emptied for each pair.
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
          if (manifolds[m]->getNumContacts() == 0) continue;
          // The zone can be either side of the manifold. Stopping at the first one with a contact
          // lists the other body once for this pair.
          now.push_back(manifolds[m]->getBody0() == z.ghost.get() ? manifolds[m]->getBody1() : manifolds[m]->getBody0());
          break;
        }
      }
      std::sort(now.begin(), now.end());
      changed.clear();
      // If A and B were inside and now B and C are, this yields C, one enter, and the reversed
      // difference below yields A, one exit.
      std::set_difference(now.begin(), now.end(), z.inside.begin(), z.inside.end(), std::back_inserter(changed));
      events.enters += static_cast<long>(changed.size());
      changed.clear();
      std::set_difference(z.inside.begin(), z.inside.end(), now.begin(), now.end(), std::back_inserter(changed));
      events.exits += static_cast<long>(changed.size());
      // The current list becomes the next step's previous one, and the old storage is reused after
      // the clear at the top of the loop.
      z.inside.swap(now);
    }
  }

  void step() {
    drive();
    // Zero substeps makes Bullet advance by exactly one step of the given length, without saving
    // up leftover time.
    world.stepSimulation(kStep, 0);
    readBack();
    triggerEvents();
    // Counted last, since drive() needs the number of the step being simulated, starting at 0.
    ++steps;
  }
};

RawWorld::RawWorld(const Layout& layout) : parts_(std::make_unique<Parts>(layout)) {}
// Defined here because the pointer's deleter needs the complete Parts type.
RawWorld::~RawWorld() = default;
void RawWorld::step() { parts_->step(); }
Events RawWorld::events() const { return parts_->events; }

}  // namespace mixed
