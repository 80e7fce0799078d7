/*
 * Passes steps and gravity to the Bullet scene, answers ray and sphere queries against it, and
 * turns its debug drawing into line segments. A query flushes the scene's structure first, then
 * hands Bullet a collector that filters twice: whole objects before their shapes are tested, then
 * single hits once the collider behind them is known. Results leave as engine types.
 */
#include "physics/physics_world.h"

#include <algorithm>
#include <unordered_set>

#include "core/world.h"
#include "log/log.h"
#include "physics/bullet_scene.h"
#include "physics/rigid_body.h"

namespace engine {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(World& world) : world_(world), scene_(std::make_unique<BulletScene>(world)) {}

// Defined here because the header only forward-declares BulletScene, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float step) { scene_->step(step); }

glm::vec3 PhysicsWorld::gravity() const { return scene_->gravity_; }

void PhysicsWorld::setGravity(const glm::vec3& g) {
  scene_->gravity_ = g;
  scene_->dynamics().setGravity(bt(g));
  // Bullet's world setter passes over sleeping bodies, so the value is set on the bodies here as
  // well. Without the activate call a body at rest would go on sleeping under the old gravity.
  for (auto& b : scene_->bodies_)
    if (b->body->useGravity && !b->kinematic) {
      b->rigid()->setGravity(bt(g));
      b->rigid()->activate(true);
    }
}

size_t PhysicsWorld::collisionObjectCount() const { return scene_->objectCount(); }

namespace {

// Whether a query's narrow phase should look at this object at all: an object of one collider
// that the mask or the trigger rule turns away is skipped before Bullet tests its shape (the
// city's trigger spheres cost more than the buildings); compounds are sorted per hit.
bool mayAccept(const btCollisionObject* o, int layerMask, QueryTriggers triggers) {
  const Entry* e = entryOf(o);
  if (!e) return false;
  // True here only means "test the shape": the colliders of a compound may differ in layer or
  // trigger state, so addSingleResult decides for the one that was hit.
  if (e->compound || e->colliders.size() != 1 || !e->colliders.front()) return true;
  return BulletScene::accepts(*e->colliders.front(), layerMask, triggers);
}

// Collects ray hits that pass the layer mask and trigger rule; keeps the nearest, or all.
struct RayCollector : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  int layerMask;
  QueryTriggers triggers;
  bool all;
  std::vector<RaycastHit> hits;

  RayCollector(const btVector3& a, const btVector3& b, int mask, QueryTriggers t, bool everyHit)
      : from(a), to(b), layerMask(mask), triggers(t), all(everyHit) {
    // All bits are set, and needsCollision below replaces Bullet's own group and mask test, so
    // layerMask and triggers alone do the filtering.
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const Entry* e = entryOf(r.m_collisionObject);
    // Bullet passes a compound's child number in m_triangleIndex; a lone convex shape comes
    // without shape info and gets -1.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = e ? e->colliderAt(child) : nullptr;
    // Returning the fraction unchanged keeps the ray at its present length, so a refused hit does
    // not hide what lies behind it.
    if (!c || !BulletScene::accepts(*c, layerMask, triggers)) return m_closestHitFraction;
    RaycastHit h;
    h.collider = c;
    h.rigidBody = c->attachedRigidBody();
    const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.normal = glm::normalize(gl(n));
    h.point = gl(from.lerp(to, r.m_hitFraction));
    h.distance = r.m_hitFraction * (to - from).length();
    // Collecting everything leaves m_closestHitFraction alone; lowering it would make Bullet drop
    // the hits farther along the ray.
    if (all) {
      hits.push_back(h);
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
    // Each accepted hit shortens the ray, so a later one can only be nearer and replaces the one
    // stored.
    hits.assign(1, h);
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
};

// Gathers the colliders that touch the probe. Bullet reports contact points, and one pair can
// yield several, so `seen` drops the repeats while `found` keeps the order of first contact.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  int layerMask;
  QueryTriggers triggers;
  std::vector<Collider*> found;
  std::unordered_set<Collider*> seen;

  OverlapCollector(const btCollisionObject* p, int mask, QueryTriggers t) : probe(p), layerMask(mask), triggers(t) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != probe && mayAccept(o, layerMask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // The probe may be on either side of the pair, and the child index has to come from the same
    // side as the other object.
    const bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    const Entry* e = entryOf(other);
    Collider* c = e ? e->colliderAt(firstIsProbe ? index1 : index0) : nullptr;
    if (c && BulletScene::accepts(*c, layerMask, triggers) && seen.insert(c).second) found.push_back(c);
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask, QueryTriggers triggers) {
  const float len = glm::length(direction);
  if (len < 1e-9f || !(maxDistance > 0)) return false;
  scene_->flushStructure();
  // Dividing by the length makes maxDistance count in world units: direction (0, 0, 4) with
  // maxDistance 10 ends 10 units away, not 40. The cap keeps the end point finite when the caller
  // passes infinity.
  const btVector3 from = bt(origin), to = bt(origin + direction / len * std::min(maxDistance, 1e7f));
  RayCollector cb(from, to, layerMask, triggers, false);
  scene_->dynamics().rayTest(from, to, cb);
  // On a miss the caller's `hit` keeps whatever it held before.
  if (cb.hits.empty()) return false;
  hit = cb.hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
  const float len = glm::length(direction);
  if (len < 1e-9f || !(maxDistance > 0)) return {};
  scene_->flushStructure();
  const btVector3 from = bt(origin), to = bt(origin + direction / len * std::min(maxDistance, 1e7f));
  RayCollector cb(from, to, layerMask, triggers, true);
  scene_->dynamics().rayTest(from, to, cb);
  // Bullet reports hits in the order it visits objects, not by distance.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return std::move(cb.hits);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
  if (!(radius > 0)) return {};
  scene_->flushStructure();
  btSphereShape sphere(radius);
  // The probe is never added to the world: contactTest reads its shape and transform directly, so
  // both can live on the stack and nothing has to be removed afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
  OverlapCollector cb(&probe, layerMask, triggers);
  scene_->dynamics().contactTest(&probe, cb);
  return std::move(cb.found);
}

namespace {

class LineDrawer : public btIDebugDraw {
 public:
  explicit LineDrawer(const DebugLineSink& sink) : sink_(sink) {}
  void drawLine(const btVector3& a, const btVector3& b, const btVector3& colour) override {
    sink_(gl(a), gl(b), gl(colour));
  }
  void drawContactPoint(const btVector3& p, const btVector3& n, btScalar distance, int, const btVector3& colour) override {
    // The distance of a penetrating contact is negative, so a minimum length keeps the line
    // visible and pointing along the normal: -0.02 is drawn as 0.1.
    sink_(gl(p), gl(p + n * std::max<btScalar>(distance, 0.1f)), gl(colour));
  }
  void reportErrorWarning(const char* text) override { log::warning("physics debug drawing: {}", text); }
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  // Held by reference, so the drawer must not outlive the sink given to drawDebug.
  const DebugLineSink& sink_;
  int mode_ = DBG_DrawWireframe | DBG_DrawContactPoints;
};

}  // namespace

void PhysicsWorld::drawDebug(const DebugLineSink& sink) {
  scene_->flushStructure();
  LineDrawer drawer(sink);
  scene_->dynamics().setDebugDrawer(&drawer);
  scene_->dynamics().debugDrawWorld();
  // The drawer is a local, so the world must let go of it before this returns or it would keep a
  // dangling pointer.
  scene_->dynamics().setDebugDrawer(nullptr);
}

PhysicsWorld* physicsOf(World& world) {
  PhysicsWorld* p = world.system<PhysicsWorld>();
  // Shared by all worlds, so the error is logged once per process however many components ask.
  static bool reported = false;
  if (!p && !reported) {
    reported = true;
    log::error("physics components need installPhysics(world) first; they stay inert");
  }
  return p;
}

}  // namespace engine
