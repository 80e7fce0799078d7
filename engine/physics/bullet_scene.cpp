#include "physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"
#include "log/log.h"
#include "physics/character_controller.h"
#include "physics/rigid_body.h"
#include "physics/vehicle.h"
#include "scene/object.h"

namespace engine::physics_detail {

namespace {

constexpr int kAllGroups = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupSensor | kGroupCharacter |
                           kGroupBodyTrigger;

// Group masks, one row per kind of collision object. Pairs that could never raise a callback
// nor push anything are never made (static with static, static with kinematic, a lone trigger
// with static geometry or another lone trigger).
constexpr int kMaskDynamic = kAllGroups;
constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupSensor | kGroupBodyTrigger;
constexpr int kMaskSensor = kGroupDynamic | kGroupKinematic | kGroupCharacter | kGroupBodyTrigger;
constexpr int kMaskCharacter = kGroupDynamic | kGroupSensor | kGroupBodyTrigger;
constexpr int kMaskBodyTrigger = kAllGroups;

// Group masks plus: nothing pairs with the body it belongs to.
struct OwnBodyFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    // Only a trigger riding on a body can meet that body (its solid parts are one object).
    if (!((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & kGroupBodyTrigger)) return true;
    const Entry* e0 = entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Entry* e1 = entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return !(e0 && e1 && e0->body && e0->body == e1->body);
  }
};

// Bullet's linear damping scales velocity by (1 - d)^dt each step; a drag of k should scale
// it by 1 / (1 + k dt) at the fixed step, as the well-known engines do.
float dampingFor(float drag) {
  if (drag <= 0) return 0;
  const float dt = Time::kFixedStep;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

bool sameMatrix(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (a[c][r] != b[c][r]) return false;
  return true;
}

btTransform makeTransform(const glm::vec3& p, const glm::quat& q) { return btTransform(bt(q), bt(p)); }

// A body's frame: its object's position and rotation, without scale.
glm::mat4 frameOf(const Object& o) {
  glm::vec3 pos, scale;
  glm::quat rot;
  decompose(o.transform().localToWorld(), pos, rot, scale);
  glm::mat4 m = glm::mat4_cast(rot);
  m[3] = glm::vec4(pos, 1);
  return m;
}

// Calls `fn` on `root` and its descendants that are active (colliders and bodies of inactive
// objects are out of the simulation).
template <typename F> void forEachActiveInTree(Object& root, F& fn) {
  fn(root);
  for (const auto& c : root.builtChildren())
    if (c->activeInHierarchy()) forEachActiveInTree(*c, fn);
}

// Past a motion of its own thickness in a step, Bullet sweeps a sphere that fits inside the
// body's shape (the thinnest half of its bounds) along the step and stops the body where the
// sphere first meets something solid.
void setContinuous(btRigidBody& rb, bool on) {
  btScalar size = 0;
  if (on) {
    btVector3 lo, hi;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * btScalar(0.5);
    size = half[half.minAxis()];
  }
  rb.setCcdMotionThreshold(size);
  rb.setCcdSweptSphereRadius(size);
}

// Whether a component on either side (its object or the body's) hears any callback of the
// pair's kind. A pair no one hears is not followed at all: a listener that arrives while it
// touches hears it enter.
// `callbacks` gets the union of what the four objects hear.
bool heard(const Collider& a, const Collider& b, bool trigger, unsigned& callbacks) {
  const unsigned kinds = trigger ? kTriggerEnter | kTriggerStay | kTriggerExit : kCollisionEnter | kCollisionStay | kCollisionExit;
  callbacks = a.object().componentCallbacks() | b.object().componentCallbacks() | a.reportObject().componentCallbacks() |
              b.reportObject().componentCallbacks();
  return (callbacks & kinds) != 0;
}

// The same for two single-collider entries, from the objects they keep (see Entry::hearers).
bool heard(const Entry& e0, const Entry& e1) {
  const bool trigger = e0.kind == Entry::Kind::Trigger || e1.kind == Entry::Kind::Trigger;
  const unsigned kinds = trigger ? kTriggerEnter | kTriggerStay | kTriggerExit : kCollisionEnter | kCollisionStay | kCollisionExit;
  unsigned callbacks = 0;
  for (const Entry* e : {&e0, &e1})
    for (const Object* o : e->hearers)
      if (o) callbacks |= o->componentCallbacks();
  return (callbacks & kinds) != 0;
}

// The step's passes walk slots, components, objects and Bullet's records that lie apart on the
// heap and would wait on each first touch: they ask for what they need a few iterations ahead.
constexpr size_t kFetchAhead = 8;
void prefetch(const void* p) { __builtin_prefetch(p); }

bool hasBodySide(const Entry& e) { return e.kind == Entry::Kind::Body || e.body || e.kind == Entry::Kind::Character; }
bool dynamicSide(const Entry& e) { return e.kind == Entry::Kind::Body && !e.body->kinematic; }

}  // namespace

BulletScene::BulletScene(World& world) : world_(world) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  useDirectTriggerPairs(*dispatcher_, *config_, directTriggers_);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<OwnBodyFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  dynamics_->setGravity(bt(gravity_));
  // Static geometry's bounds are refreshed when code moves it, not every step.
  dynamics_->setForceUpdateAllAabbs(false);
  // Poses are brought over for moved objects only.
  world_.trackMoves(true);
}

BulletScene::~BulletScene() {
  world_.trackMoves(false);
  for (auto& v : vehicles_)
    if (v->raycast) dynamics_->removeAction(v->raycast.get());
  for (auto& c : colliders_) {
    if (c->own) removeFromWorld(*c->own);
    c->collider->setSlot(nullptr);
  }
  for (auto& b : bodies_) {
    removeFromWorld(b->entry);
    b->body->setSlot(nullptr);
  }
  for (auto& v : vehicles_) v->vehicle->setSlot(nullptr);
}

// --- Membership ---

void BulletScene::addToWorld(Entry& e, int group, int mask) {
  if (e.inWorld) removeFromWorld(e);
  if (auto* rb = btRigidBody::upcast(e.object.get()))
    dynamics_->addRigidBody(rb, group, mask);
  else
    dynamics_->addCollisionObject(e.object.get(), group, mask);
  e.inWorld = true;
}

void BulletScene::removeFromWorld(Entry& e) {
  if (!e.inWorld) return;
  if (auto* rb = btRigidBody::upcast(e.object.get()))
    dynamics_->removeRigidBody(rb);
  else
    dynamics_->removeCollisionObject(e.object.get());
  e.inWorld = false;
}

BodySlot* BulletScene::bodyFor(const Collider& c, bool* joining) const {
  if (joining) *joining = false;
  for (const Object* o = &c.object(); o; o = o->parent()) {
    for (RigidBody* rb : o->getComponents<RigidBody>()) {
      if (rb->slot()) return rb->slot();
      // Enabled and active, but its enable has not run yet: an activation is under way.
      if (joining && rb->enabled() && o->activeInHierarchy() && !rb->internal().enableNotified) {
        *joining = true;
        return nullptr;
      }
    }
  }
  return nullptr;
}

BodySlot* BulletScene::slotOfBody(const Object& o) {
  for (const auto& c : o.components())
    if (roleOf(*c) == PhysicsRole::Body)
      if (BodySlot* s = static_cast<RigidBody*>(c.get())->slot()) return s;
  return nullptr;
}

void BulletScene::addCollider(Collider& c) {
  if (c.slot()) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  slot->index = colliders_.size();
  slot->serial = nextSerial_++;
  ColliderSlot* s = slot.get();
  colliders_.push_back(std::move(slot));
  c.setSlot(s);
  attach(c);
}

ColliderSlot* BulletScene::attach(Collider& c, bool mayAwait) {
  ColliderSlot& s = *c.slot();
  s.desc = c.shape();
  s.center = c.center;
  s.trigger = c.isTrigger && !c.isCharacter();
  bool joining = false;
  s.body = c.isCharacter() ? nullptr : bodyFor(c, mayAwait ? &joining : nullptr);
  if (joining) {
    // Its body's enable comes later in this activation and moves it on (see rehome); until
    // then it has no Bullet side. Queries and the step settle it if the body never comes.
    s.awaitingBody = true;
    awaiting_.emplace_back(&c);
    structureDirty_ = true;
    return &s;
  }
  const bool levelGeometry = s.desc.kind == ShapeDesc::Kind::Mesh || s.desc.kind == ShapeDesc::Kind::Plane;
  if (s.body && !s.trigger && levelGeometry) {
    log::error("{}: {} cannot move with a rigid body; it stays static", c.object().path(), c.typeName());
    s.body = nullptr;
  }
  if (s.body && !s.trigger) {
    s.body->pieces.push_back(&s);
    s.body->shapeDirty = true;
    structureDirty_ = true;
  } else {
    buildOwnEntry(s);
    if (s.body && s.own) s.body->riders.push_back(&s);
    if (!s.body && s.own)
      if (BodySlot* here = slotOfBody(c.object())) here->ownCollidersHere = true;
  }
  return &s;
}

void BulletScene::detach(ColliderSlot& s) {
  s.awaitingBody = false;
  if (s.own) {
    if (s.body) std::erase(s.body->riders, &s);
    removeFromWorld(*s.own);
    s.own.reset();
  } else if (s.body) {
    std::erase(s.body->pieces, &s);
    s.body->shapeDirty = true;
    structureDirty_ = true;
  }
  s.body = nullptr;
}

void BulletScene::removeCollider(Collider& c) {
  ColliderSlot* s = c.slot();
  if (!s) return;
  detach(*s);
  forgetTouches(c);
  c.setSlot(nullptr);
  const size_t i = s->index;
  std::swap(colliders_[i], colliders_.back());
  colliders_[i]->index = i;
  colliders_.pop_back();
}

void BulletScene::buildOwnEntry(ColliderSlot& s) {
  Collider& c = *s.collider;
  auto e = std::make_unique<Entry>();
  e->colliders = {&c};
  e->body = s.trigger ? s.body : nullptr;
  e->hearers[0] = &c.object();
  e->hearers[1] = s.body ? &s.body->body->object() : &c.object();
  glm::vec3 pos, scale;
  glm::quat rot;
  const glm::mat4 m = c.object().transform().localToWorld();
  decompose(m, pos, rot, scale);
  if (c.isCharacter()) scale = glm::vec3(1);  // a character's capsule keeps its own size
  e->shape = makeShape(s.desc, scale, e->meshes.emplace_back());
  if (!e->shape) {
    log::error("{}: {} has no usable shape", c.object().path(), c.typeName());
    return;
  }
  s.builtScale = scale;
  int group = 0, mask = 0;
  if (c.isCharacter()) {
    e->kind = Entry::Kind::Character;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e->shape.get());
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    e->object = std::move(rb);
    group = kGroupCharacter;
    mask = kMaskCharacter;
  } else {
    e->object = std::make_unique<btCollisionObject>();
    e->object->setCollisionShape(e->shape.get());
    if (s.trigger) {
      e->kind = Entry::Kind::Trigger;
      // Triggers stay awake so they notice sleeping bodies, and never push anything.
      e->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
      group = e->body ? kGroupBodyTrigger : kGroupSensor;
      mask = e->body ? kMaskBodyTrigger : kMaskSensor;
    } else {
      e->kind = Entry::Kind::Static;
      e->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      group = kGroupStatic;
      mask = kMaskStatic;
    }
  }
  e->object->setUserPointer(e.get());
  s.own = std::move(e);
  s.pose = glm::mat4(0.0f);
  if (c.isCharacter()) placeCharacter(s);
  else applyOwnPose(s, m, true);
  addToWorld(*s.own, group, mask);
  s.own->object->setActivationState(s.own->kind == Entry::Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
}

void BulletScene::applyOwnPose(ColliderSlot& s, const glm::mat4& m, bool force) {
  if (!force && sameMatrix(m, s.pose)) return;
  s.pose = m;
  glm::vec3 pos, scale;
  glm::quat rot;
  decompose(m, pos, rot, scale);
  if (glm::any(glm::greaterThan(glm::abs(scale - s.builtScale), glm::vec3(1e-5f))) && s.own && s.own->inWorld) {
    // A new scale needs a new shape.
    const int group = s.own->object->getBroadphaseHandle()->m_collisionFilterGroup;
    const int mask = s.own->object->getBroadphaseHandle()->m_collisionFilterMask;
    removeFromWorld(*s.own);
    std::unique_ptr<btStridingMeshInterface> mesh;
    if (auto shape = makeShape(s.desc, scale, mesh)) {
      s.own->shape = std::move(shape);
      s.own->meshes.clear();
      s.own->meshes.push_back(std::move(mesh));
      s.own->object->setCollisionShape(s.own->shape.get());
      s.builtScale = scale;
    }
    addToWorld(*s.own, group, mask);
  }
  const glm::vec3 at = pos + rot * (s.center * scale);
  s.own->object->setWorldTransform(makeTransform(at, rot));
  s.own->object->setInterpolationWorldTransform(s.own->object->getWorldTransform());
  if (s.own->inWorld) dynamics_->updateSingleAabb(s.own->object.get());
}

void BulletScene::placeCharacter(ColliderSlot& s) {
  const Transform& t = s.collider->object().transform();
  const glm::vec3 at = t.transformPoint(s.center);
  auto* rb = static_cast<btRigidBody*>(s.own->object.get());
  rb->setWorldTransform(makeTransform(at, glm::quat(1, 0, 0, 0)));
  if (s.own->inWorld) dynamics_->updateSingleAabb(rb);
}

void BulletScene::rehome(Object& root) {
  // The colliders in the subtree, found by walking it rather than every collider in the scene.
  std::vector<ColliderSlot*> affected;
  forEachInTree(root, [&](Object& o) {
    for (const auto& c : o.components())
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->slot()) affected.push_back(col->slot());
  });
  sortBySlotIndex(affected);
  for (ColliderSlot* s : affected) {
    detach(*s);
    attach(*s->collider);
  }
}

void BulletScene::sortBySlotIndex(std::vector<ColliderSlot*>& slots) {
  std::sort(slots.begin(), slots.end(), [](const ColliderSlot* a, const ColliderSlot* b) { return a->index < b->index; });
}

void BulletScene::addBody(RigidBody& b) {
  if (b.slot()) return;
  auto slot = std::make_unique<BodySlot>();
  BodySlot* s = slot.get();
  s->body = &b;
  s->index = bodies_.size();
  s->entry.kind = Entry::Kind::Body;
  s->entry.body = s;
  s->entry.shape = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s->entry.shape.get());
  s->entry.object = std::make_unique<btRigidBody>(info);
  s->entry.object->setUserPointer(&s->entry);
  const Transform& t = b.object().transform();
  s->entry.object->setWorldTransform(makeTransform(t.position(), t.rotation()));
  s->entry.object->setInterpolationWorldTransform(s->entry.object->getWorldTransform());
  bodies_.push_back(std::move(slot));
  b.setSlot(s);
  b.object().transform().markMoved();  // its first pose is written at the next step
  // Colliders already on this object and below move from wherever they were onto the body.
  rehome(b.object());
  syncBodySettings(*s);
}

void BulletScene::removeBody(RigidBody& b) {
  BodySlot* s = b.slot();
  if (!s) return;
  for (auto& v : vehicles_)
    if (v->chassis == s->rigid()) {
      if (v->raycast) dynamics_->removeAction(v->raycast.get());
      v->raycast.reset();
      v->chassis = nullptr;
    }
  removeFromWorld(s->entry);
  b.setSlot(nullptr);
  // Its colliders go to a body further up, or become static, where they are now: its pieces
  // in their order, then the triggers riding on it in scene-collider order.
  std::vector<ColliderSlot*> pieces = s->pieces;
  std::vector<ColliderSlot*> riders = s->riders;
  sortBySlotIndex(riders);
  for (ColliderSlot* c : riders) {
    removeFromWorld(*c->own);
    c->own.reset();
    c->body = nullptr;
  }
  for (ColliderSlot* c : pieces) c->body = nullptr;
  s->pieces.clear();
  s->riders.clear();
  for (ColliderSlot* c : pieces) attach(*c->collider);
  for (ColliderSlot* c : riders) attach(*c->collider);
  const size_t i = s->index;
  std::swap(bodies_[i], bodies_.back());
  bodies_[i]->index = i;
  std::unique_ptr<BodySlot> doomed = std::move(bodies_.back());
  bodies_.pop_back();
}

void BulletScene::rebuildBodyShape(BodySlot& b) {
  Entry& e = b.entry;
  const bool wasIn = e.inWorld;
  int group = 0, mask = 0;
  if (wasIn) {
    group = e.object->getBroadphaseHandle()->m_collisionFilterGroup;
    mask = e.object->getBroadphaseHandle()->m_collisionFilterMask;
    removeFromWorld(e);
  }
  e.pieces.clear();
  e.colliders.clear();
  e.hearers[0] = e.hearers[1] = nullptr;
  const glm::mat4 frameInv = glm::inverse(frameOf(b.body->object()));
  // One part on the body's own object, centred, needs no compound around it.
  const bool single = b.pieces.size() == 1 && &b.pieces[0]->collider->object() == &b.body->object() &&
                      b.pieces[0]->center == glm::vec3(0);
  std::unique_ptr<btCollisionShape> shape;
  if (single) {
    ColliderSlot& p = *b.pieces[0];
    glm::vec3 pos, scale;
    glm::quat rot;
    p.pose = frameInv * p.collider->object().transform().localToWorld();
    decompose(p.pose, pos, rot, scale);
    std::unique_ptr<btStridingMeshInterface> mesh;
    shape = makeShape(p.desc, scale, mesh);
    if (shape) {
      e.colliders.push_back(p.collider);
      e.hearers[0] = e.hearers[1] = &b.body->object();
    }
  }
  if (shape) {
    e.compound = false;
  } else {
    auto compound = std::make_unique<btCompoundShape>(false);
    for (ColliderSlot* p : b.pieces) {
      glm::vec3 pos, scale;
      glm::quat rot;
      p->pose = frameInv * p->collider->object().transform().localToWorld();
      decompose(p->pose, pos, rot, scale);
      std::unique_ptr<btStridingMeshInterface> mesh;
      auto child = makeShape(p->desc, scale, mesh);
      if (!child) continue;
      compound->addChildShape(makeTransform(pos + rot * (p->center * scale), rot), child.get());
      e.pieces.push_back(std::move(child));
      e.colliders.push_back(p->collider);
    }
    e.compound = true;
    shape = std::move(compound);
  }
  e.object->setCollisionShape(shape.get());
  e.shape = std::move(shape);
  b.shapeDirty = false;
  b.settingsApplied = false;  // mass properties follow the shape
  if (wasIn) addToWorld(e, group, mask);
}

void BulletScene::syncBodySettings(BodySlot& s) {
  RigidBody& b = *s.body;
  btRigidBody* rb = s.rigid();
  const bool badMass = !(b.mass > 0) && !b.isKinematic;
  const bool badDrag = !(b.drag >= 0) || !(b.angularDrag >= 0) || !std::isfinite(b.mass);
  if (badMass || badDrag) {
    // The last good values stay (a body that never had any stays out of the world).
    if (!s.reportedBad)
      log::error("{}: RigidBody.{} must be {} (got {})", b.object().path(), badMass ? "mass" : "drag",
                 badMass ? "above 0" : "0 or more", badMass ? b.mass : std::min(b.drag, b.angularDrag));
    s.reportedBad = true;
    return;
  }
  s.reportedBad = false;
  if (s.shapeDirty) rebuildBodyShape(s);
  const bool structural = !s.settingsApplied || !s.entry.inWorld || b.mass != s.mass || b.isKinematic != s.kinematic;
  if (structural) {
    removeFromWorld(s.entry);
    btVector3 inertia(0, 0, 0);
    const float mass = b.isKinematic ? 0.0f : b.mass;
    if (mass > 0) {
      if (s.entry.colliders.empty()) {
        inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);  // a body without colliders: a 0.5 m ball
      } else {
        s.entry.shape->calculateLocalInertia(mass, inertia);
      }
    }
    rb->setMassProps(mass, inertia);
    rb->updateInertiaTensor();
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    addToWorld(s.entry, b.isKinematic ? kGroupKinematic : kGroupDynamic, b.isKinematic ? kMaskKinematic : kMaskDynamic);
    b.object().transform().markMoved();  // back in the world: where its object is now
    rb->forceActivationState(b.isKinematic || s.keepAwake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb->activate(true);
    s.mass = b.mass;
    s.kinematic = b.isKinematic;
    s.useGravity = !b.useGravity;  // forces the gravity below
  }
  if (b.useGravity != s.useGravity) {
    rb->setFlags(b.useGravity ? rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(b.useGravity ? bt(gravity_) : btVector3(0, 0, 0));
    s.useGravity = b.useGravity;
    rb->activate(true);
  }
  if (b.drag != s.drag || b.angularDrag != s.angularDrag) {
    rb->setDamping(dampingFor(b.drag), dampingFor(b.angularDrag));
    s.drag = b.drag;
    s.angularDrag = b.angularDrag;
  }
  const glm::bvec3 fp(b.freezePositionX, b.freezePositionY, b.freezePositionZ);
  const glm::bvec3 fr(b.freezeRotationX, b.freezeRotationY, b.freezeRotationZ);
  if (structural || fp != s.freezePos || fr != s.freezeRot) {
    rb->setLinearFactor(btVector3(fp.x ? 0 : 1, fp.y ? 0 : 1, fp.z ? 0 : 1));
    rb->setAngularFactor(btVector3(fr.x ? 0 : 1, fr.y ? 0 : 1, fr.z ? 0 : 1));
    if (fp.x || fp.y || fp.z) {
      btVector3 v = rb->getLinearVelocity();
      rb->setLinearVelocity(v * rb->getLinearFactor());
    }
    if (fr.x || fr.y || fr.z) rb->setAngularVelocity(rb->getAngularVelocity() * rb->getAngularFactor());
    s.freezePos = fp;
    s.freezeRot = fr;
  }
  if (structural || b.continuousCollision != s.continuous) {
    setContinuous(*rb, b.continuousCollision && !s.entry.colliders.empty());
    s.continuous = b.continuousCollision;
  }
  s.settingsApplied = true;
}

void BulletScene::settleAwaiting() {
  if (awaiting_.empty()) return;
  std::vector<Handle<Collider>> waiting;
  waiting.swap(awaiting_);
  for (auto& h : waiting) {
    Collider* c = h.get();
    if (!c || !c->slot() || !c->slot()->awaitingBody) continue;
    c->slot()->awaitingBody = false;
    attach(*c, false);
  }
}

void BulletScene::flushStructure() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  settleAwaiting();
  for (auto& b : bodies_)
    if (b->shapeDirty) syncBodySettings(*b);
}

// --- The step ---

void BulletScene::sync() {
  settleAwaiting();
  // Fields changed by code or scripts: a new shape, centre or trigger flag rebuilds the collider.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    if (i + kFetchAhead < colliders_.size()) prefetch(colliders_[i + kFetchAhead].get());
    if (i + kFetchAhead / 2 < colliders_.size()) prefetch(colliders_[i + kFetchAhead / 2]->collider);
    ColliderSlot& s = *colliders_[i];
    Collider& c = *s.collider;
    const ShapeDesc desc = c.shape();
    const bool trig = c.isTrigger && !c.isCharacter();
    if (desc == s.desc && c.center == s.center && trig == s.trigger) continue;
    std::string err = c.checkFields();
    if (!err.empty()) {
      if (!s.reportedBad) log::error("{}: {}.{}", c.object().path(), c.typeName(), err);
      s.reportedBad = true;
      continue;
    }
    s.reportedBad = false;
    detach(s);
    attach(c);
  }
  // Collisions report the speed they happened at: each body's, taken here (nothing between
  // this and the simulation changes it) while the pass has the body at hand.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    fetchBodyAhead(i);
    syncBodySettings(*bodies_[i]);
    bodies_[i]->velocityBeforeStep = gl(bodies_[i]->rigid()->getLinearVelocity());
  }
  structureDirty_ = false;
  syncPoses();
}

void BulletScene::syncPoses() {
  // Only what moved since the last step: objects whose transform changed (code, scripts,
  // animation, the bodies written back) and everything below them.
  world_.takeMoved(moved_);
  ++poseStamp_;
  std::vector<ColliderSlot*> own;
  std::vector<BodySlot*> bodies;
  auto visit = [&](Object& o) {
    // Most moved objects are animated parts with nothing physical on them: their components
    // stay untouched.
    if (!(o.componentCallbacks() & kFollowsMoves)) return;
    for (const auto& comp : o.components()) {
      const PhysicsRole role = roleOf(*comp);
      if (role == PhysicsRole::Collider) {
        ColliderSlot* s = static_cast<Collider*>(comp.get())->slot();
        if (!s || s->poseStamp == poseStamp_) continue;
        s->poseStamp = poseStamp_;
        if (s->own) {
          own.push_back(s);
        } else if (s->body && s->body->poseStamp != poseStamp_) {
          s->body->poseStamp = poseStamp_;  // a piece moved relative to its body
          bodies.push_back(s->body);
        }
      } else if (role == PhysicsRole::Body) {
        BodySlot* b = static_cast<RigidBody*>(comp.get())->slot();
        if (b && b->poseStamp != poseStamp_) {
          b->poseStamp = poseStamp_;
          bodies.push_back(b);
        }
      }
    }
  };
  // An object under another that moved is walked with it (an animated robot lists every part).
  movedSet_.reset(moved_.size());
  for (auto& h : moved_)
    if (Object* o = h.get(); o && o->activeInHierarchy()) movedSet_.insert(o);
  for (auto& h : moved_) {
    Object* o = h.get();
    if (!o || !o->activeInHierarchy()) continue;
    bool under = false;
    for (const Object* p = o->parent(); p && !under; p = p->parent()) under = movedSet_.contains(p);
    if (!under) forEachActiveInTree(*o, visit);
  }
  moved_.clear();
  // In the order a scan of every collider, then every body, would take them: the broadphase
  // sees its updates in the same order as before, so the simulation does not drift.
  sortBySlotIndex(own);
  for (ColliderSlot* s : own) {
    if (s->own->kind == Entry::Kind::Character) placeCharacter(*s);
    else applyOwnPose(*s, s->collider->object().transform().localToWorld(), false);
  }
  std::sort(bodies.begin(), bodies.end(), [](const BodySlot* a, const BodySlot* b) { return a->index < b->index; });
  for (BodySlot* b : bodies) syncBodyPose(*b);
}

BulletScene::PhysicsRole BulletScene::roleOf(const Component& c) {
  // Only colliders and bodies carry the flag; the others need no look-up.
  if (!(c.type().callbacks & kFollowsMoves)) return PhysicsRole::None;
  auto [at, added] = roles_.try_emplace(&c.type(), PhysicsRole::None);
  if (added) {
    if (dynamic_cast<const Collider*>(&c)) at->second = PhysicsRole::Collider;
    else if (dynamic_cast<const RigidBody*>(&c)) at->second = PhysicsRole::Body;
  }
  return at->second;
}

void BulletScene::syncBodyPose(BodySlot& b) {
  if (!b.entry.inWorld) return;
  btRigidBody* rb = b.rigid();
  const Transform& t = b.body->object().transform();
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  if (b.kinematic) {
    rb->setWorldTransform(makeTransform(pos, rot));
  } else {
    const bool moved = !b.poseWritten || glm::any(glm::greaterThan(glm::abs(pos - b.writtenPos), glm::vec3(1e-4f))) ||
                       std::abs(glm::dot(rot, b.writtenRot)) < 1 - 1e-6f;
    if (moved) {
      // Code moved the body (or it is new): it starts from there.
      rb->setWorldTransform(makeTransform(pos, rot));
      rb->setInterpolationWorldTransform(rb->getWorldTransform());
      rb->activate(true);
      dynamics_->updateSingleAabb(rb);
      b.writtenPos = pos;
      b.writtenRot = rot;
      b.poseWritten = true;
    }
  }
  // Pieces on child objects follow their objects when code moves them relative to the body.
  if (b.entry.compound) {
    auto* compound = static_cast<btCompoundShape*>(b.entry.shape.get());
    glm::mat4 frameInv(0.0f);
    bool haveFrame = false;
    for (size_t i = 0; i < b.entry.colliders.size(); ++i) {
      Collider* c = b.entry.colliders[i];
      if (&c->object() == &b.body->object()) continue;
      if (!haveFrame) {
        frameInv = glm::inverse(frameOf(b.body->object()));
        haveFrame = true;
      }
      const glm::mat4 rel = frameInv * c->object().transform().localToWorld();
      ColliderSlot& cs = *c->slot();
      if (sameMatrix(rel, cs.pose)) continue;
      glm::vec3 p, sc;
      glm::quat r;
      decompose(rel, p, r, sc);
      glm::vec3 op, osc;
      glm::quat orr;
      decompose(cs.pose, op, orr, osc);
      cs.pose = rel;
      if (glm::any(glm::greaterThan(glm::abs(sc - osc), glm::vec3(1e-5f)))) {
        b.shapeDirty = true;
        continue;
      }
      compound->updateChildTransform(static_cast<int>(i), makeTransform(p + r * (cs.center * sc), r), false);
    }
    if (haveFrame) compound->recalculateLocalAabb();
    if (b.shapeDirty) syncBodySettings(b);
  }
}

void BulletScene::step(float dt) {
  sync();
  driveVehicles();
  dynamics_->stepSimulation(dt, 0);
  // The poses written back are not tracked as moves (nothing runs between the sync and here,
  // so the list is empty as a rule; whatever is on it is kept).
  world_.takeMoved(movedBeforeWrites_);
  world_.trackMoves(false);
  writeBack();
  poseWheels();
  world_.trackMoves(true);
  keepOnlyFollowersMoved();
  deliverContacts();
}

void BulletScene::fetchBodyAhead(size_t i) const {
  if (i + kFetchAhead < bodies_.size()) prefetch(bodies_[i + kFetchAhead].get());
  if (i + kFetchAhead / 2 < bodies_.size()) {
    const BodySlot& b = *bodies_[i + kFetchAhead / 2];
    prefetch(b.body);
    prefetch(b.entry.object.get());
  }
  if (i + kFetchAhead / 4 < bodies_.size()) prefetch(&bodies_[i + kFetchAhead / 4]->body->object());
}

void BulletScene::writeBack() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    fetchBodyAhead(i);
    BodySlot& b = *bodies_[i];
    if (b.kinematic || !b.entry.inWorld) continue;
    btRigidBody* rb = b.rigid();
    if (!rb->isActive()) continue;
    const btTransform& t = rb->getWorldTransform();
    Transform& tr = b.body->object().transform();
    tr.setPosition(gl(t.getOrigin()));
    tr.setRotation(gl(t.getRotation()));
    b.writtenPos = tr.position();
    b.writtenRot = tr.rotation();
    b.poseWritten = true;
    const Object& o = b.body->object();
    if (o.childCount() > 0 || !b.riders.empty() || b.ownCollidersHere) followers_.push_back(&b.body->object());
  }
}

void BulletScene::keepOnlyFollowersMoved() {
  for (auto& h : movedBeforeWrites_)
    if (Object* o = h.get()) o->transform().markMoved();
  for (Object* o : followers_) o->transform().markMoved();
  movedBeforeWrites_.clear();
  followers_.clear();
}

// --- Contacts ---

void BulletScene::collectTouches(std::vector<Touch>& out) {
  out.clear();
  const int n = dispatcher_->getNumManifolds();
  const int ahead = static_cast<int>(kFetchAhead);
  for (int i = 0; i < n; ++i) {
    if (i + ahead < n) prefetch(dispatcher_->getManifoldByIndexInternal(i + ahead));
    if (i + ahead / 2 < n) {
      const btPersistentManifold* next = dispatcher_->getManifoldByIndexInternal(i + ahead / 2);
      prefetch(next->getBody0()->getUserPointer());
      prefetch(next->getBody1()->getUserPointer());
    }
    if (i + ahead / 4 < n) {
      const btPersistentManifold* next = dispatcher_->getManifoldByIndexInternal(i + ahead / 4);
      for (const Entry* e : {entryOf(next->getBody0()), entryOf(next->getBody1())})
        if (e && e->hearers[0]) prefetch(e->hearers[0]);
    }
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    const Entry* e0 = entryOf(m->getBody0());
    const Entry* e1 = entryOf(m->getBody1());
    if (!e0 || !e1) continue;
    if (!e0->compound && !e1->compound && !heard(*e0, *e1)) continue;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      Collider* c0 = e0->colliderAt(p.m_index0);
      Collider* c1 = e1->colliderAt(p.m_index1);
      if (c0 && c1 && c0 != c1 && c0->slot() && c1->slot()) {
        const bool trigger = c0->slot()->trigger || c1->slot()->trigger;
        const bool counts = trigger ? hasBodySide(*e0) || hasBodySide(*e1) : dynamicSide(*e0) || dynamicSide(*e1);
        unsigned callbacks = 0;
        if (counts && heard(*c0, *c1, trigger, callbacks)) {
          // Built in place: a copy of one built on the stack waits on the stores just made.
          Touch& t = out.emplace_back();
          t.trigger = trigger;
          t.heardCallbacks = callbacks;
          t.point = (gl(p.getPositionWorldOnA()) + gl(p.getPositionWorldOnB())) * 0.5f;
          glm::vec3 normal = gl(p.m_normalWorldOnB);  // from body 1 towards body 0
          const bool inOrder = c0->slot()->serial < c1->slot()->serial;
          t.a = inOrder ? c0 : c1;
          t.b = inOrder ? c1 : c0;
          t.sa = t.a->slot()->serial;
          t.sb = t.b->slot()->serial;
          t.normalOnB = inOrder ? normal : -normal;
        }
      }
      if (!e0->compound && !e1->compound) break;
    }
  }
}

void BulletScene::forgetTouches(const Collider& c) {
  touches_.forget(c);
}

namespace {

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
  Handle<Collider> a, b;
  Phase phase = Phase::Enter;
  bool trigger = false;
  glm::vec3 point{0.0f}, normalOnB{0.0f}, velocityA{0.0f}, velocityB{0.0f};
};

bool pairLive(const ContactEvent& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  return a && b && a->inSimulation() && b->inSimulation();
}

void callOne(Component& comp, const ContactEvent& e, Collider& other, const Collision& col) {
  if (e.trigger) {
    switch (e.phase) {
      case Phase::Enter: comp.onTriggerEnter(other); break;
      case Phase::Stay: comp.onTriggerStay(other); break;
      case Phase::Exit: comp.onTriggerExit(other); break;
    }
  } else {
    switch (e.phase) {
      case Phase::Enter: comp.onCollisionEnter(col); break;
      case Phase::Stay: comp.onCollisionStay(col); break;
      case Phase::Exit: comp.onCollisionExit(col); break;
    }
  }
}

// The callback bit a component's type must carry to hear this event.
unsigned callbackOf(const ContactEvent& e) {
  switch (e.phase) {
    case Phase::Enter: return e.trigger ? kTriggerEnter : kCollisionEnter;
    case Phase::Stay: return e.trigger ? kTriggerStay : kCollisionStay;
    case Phase::Exit: return e.trigger ? kTriggerExit : kCollisionExit;
  }
  return 0;
}

bool listens(const Object& o, unsigned callback) { return (o.componentCallbacks() & callback) != 0; }

// Calls every component of `target` that overrides the event's callback, re-checking after
// each call that the pair still stands (a callback may disable or destroy either side).
bool deliverTo(World& world, Object& targetIn, const ContactEvent& e, bool sideA, unsigned callback) {
  Handle<Object> target(&targetIn);
  if (!pairLive(e) || !target) return false;
  if (!listens(*target, callback)) return true;
  // What the callee learns of the other side, once for all the target's components (the
  // body above a collider is looked up through its parents).
  Collider& other = sideA ? *e.b : *e.a;
  Collision col;
  col.collider = &other;
  col.object = &other.reportObject();
  col.point = e.point;
  col.normal = sideA ? e.normalOnB : -e.normalOnB;
  col.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
  for (size_t i = 0;; ++i) {
    if (!pairLive(e) || !target) return false;
    const auto& comps = target->components();
    if (i >= comps.size()) return true;
    Component& comp = *comps[i];
    if (!(comp.type().callbacks & callback)) continue;
    world.safeCall(comp, "contact callback", [&] { callOne(comp, e, other, col); });
  }
}

void deliverSide(World& world, const ContactEvent& e, bool sideA) {
  Collider* self = sideA ? e.a.get() : e.b.get();
  if (!self) return;
  const unsigned callback = callbackOf(e);
  Handle<Object> report(&self->reportObject());
  if (!deliverTo(world, self->object(), e, sideA, callback)) return;
  if (report && report.get() != &self->object() && pairLive(e)) deliverTo(world, *report, e, sideA, callback);
}

// Whether anyone on either side hears the event (checked before building it).
unsigned callbackFor(bool trigger, Phase phase) {
  ContactEvent probe;
  probe.trigger = trigger;
  probe.phase = phase;
  return callbackOf(probe);
}

bool anyoneListens(const Touch& t, bool trigger, Phase phase) {
  const unsigned callback = callbackFor(trigger, phase);
  for (const Collider* c : {t.a, t.b})
    if (listens(c->object(), callback) || listens(c->reportObject(), callback)) return true;
  return false;
}

}  // namespace

void BulletScene::deliverContacts() {
  collectTouches(current_);
  std::vector<ContactEvent> events;
  events.reserve(current_.size() + 8);
  auto velocityOfCollider = [](Collider* c) {
    ColliderSlot* s = c->slot();
    if (!s) return glm::vec3(0);
    if (s->own && s->own->kind == Entry::Kind::Character) {
      if (auto* cc = dynamic_cast<CharacterController*>(c)) return cc->velocity();
    }
    if (s->body) return s->body->velocityBeforeStep;
    return glm::vec3(0);
  };
  // A touch of this step knows what its sides hear (nothing has run since it was found); a
  // pair that ended is asked again, as listeners may have come or gone since.
  auto add = [&](const Touch& t, Phase phase) {
    if (phase == Phase::Exit ? !anyoneListens(t, t.trigger, phase) : !(t.heardCallbacks & callbackFor(t.trigger, phase)))
      return;
    ContactEvent e;
    e.a = t.a;
    e.b = t.b;
    e.phase = phase;
    e.trigger = t.trigger;
    e.point = t.point;
    e.normalOnB = t.normalOnB;
    if (!t.trigger) {
      e.velocityA = velocityOfCollider(t.a);
      e.velocityB = velocityOfCollider(t.b);
    }
    events.push_back(std::move(e));
  };
  touches_.update(current_, [&](const Touch* before, const Touch* now) {
    if (!now) add(*before, Phase::Exit);
    else if (!before) add(*now, Phase::Enter);
    else if (before->trigger != now->trigger) {
      // A pair that turned from solid to trigger (or back) ends and starts again.
      add(*before, Phase::Exit);
      add(*now, Phase::Enter);
    } else {
      add(*now, Phase::Stay);
    }
  });
  for (const ContactEvent& e : events) {
    if (!pairLive(e)) continue;
    deliverSide(world_, e, true);
    if (pairLive(e)) deliverSide(world_, e, false);
  }
}

bool BulletScene::accepts(const Collider& c, int layerMask, QueryTriggers triggers) {
  const ColliderSlot* s = c.slot();
  if (!s) return false;
  if (triggers == QueryTriggers::Ignore && s->trigger) return false;
  const int layer = c.object().layer();
  return layer < 0 || layer > 31 || (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

}  // namespace engine::physics_detail
