#pragma once
// Internal to the physics concern: the Bullet world and the records that tie its collision
// objects to colliders and bodies. Only physics .cpp files include this header.

#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "physics/collider.h"
#include "physics/physics_world.h"
#include "physics/pointer_set.h"
#include "physics/touch_order.h"
#include "physics/trigger_overlap.h"

#include "core/handle.h"

namespace engine {
class Vehicle;
class CharacterController;
}

namespace engine::physics_detail {

// Broadphase groups. A trigger pairs only with something that has a body or is a character,
// and static geometry never pairs with other static geometry or with kinematic bodies.
enum Group : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupSensor = 16,       // a trigger without a body
  kGroupCharacter = 32,
  kGroupBodyTrigger = 64,  // a trigger riding on a body
};

struct BodySlot;

// One Bullet collision object and the colliders it stands for.
// What a contact looks at first comes first, in one cache line.
struct Entry {
  enum class Kind { Static, Trigger, Body, Character };
  Kind kind = Kind::Static;
  bool compound = false;
  bool inWorld = false;
  // Not compound: the collider's object and the one that also hears of its contacts (its
  // body's), so a contact no one hears is passed over without walking to the collider.
  const Object* hearers[2] = {nullptr, nullptr};
  BodySlot* body = nullptr;          // bodies: their own; triggers: the body they ride on
  std::vector<Collider*> colliders;  // by compound child index; exactly one otherwise
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies and characters
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> pieces;       // children of a compound
  std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;

  // The collider a contact point or ray hit names (child index for compounds).
  Collider* colliderAt(int childIndex) const {
    if (!compound) return colliders.empty() ? nullptr : colliders.front();
    return childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size() ? colliders[childIndex] : nullptr;
  }
};

inline Entry* entryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }

// A collider in the simulation.
struct ColliderSlot {
  Collider* collider = nullptr;
  BodySlot* body = nullptr;       // the body it moves with (solid part or riding trigger)
  std::unique_ptr<Entry> own;     // statics, triggers and characters have their own object
  // What the Bullet side was built from; a difference rebuilds it.
  ShapeDesc desc;
  glm::vec3 center{0.0f};
  bool trigger = false;
  glm::mat4 pose{0.0f};           // world matrix (own objects) or pose relative to the body
  glm::vec3 builtScale{0.0f};     // the scale the own shape was built at
  bool reportedBad = false;       // a bad field change was logged once
  size_t index = 0;               // place in BulletScene::colliders_
  unsigned long long serial = 0;  // order of joining: contacts are delivered in this order
  // Enabled while the body it will move with is still joining (the same activation): it waits
  // for that body instead of going in as static and being moved onto the body at once.
  bool awaitingBody = false;
  unsigned long long poseStamp = 0;  // the pose sync that last looked at it
};

// A rigid body in the simulation.
struct BodySlot {
  RigidBody* body = nullptr;
  Entry entry;                    // kind Body; object is a btRigidBody
  std::vector<ColliderSlot*> pieces;
  std::vector<ColliderSlot*> riders;  // triggers riding on it, each with its own object
  bool shapeDirty = true;
  // Settings as last applied to Bullet.
  float mass = -1, drag = -1, angularDrag = -1;
  bool useGravity = true, kinematic = false;
  glm::bvec3 freezePos{false}, freezeRot{false};
  bool continuous = false;
  bool settingsApplied = false;
  bool reportedBad = false;
  glm::vec3 writtenPos{0.0f};
  glm::quat writtenRot{1, 0, 0, 0};
  bool poseWritten = false;
  bool keepAwake = false;         // vehicles need their chassis awake for input
  // A collider with its own Bullet object (a character, level geometry) sits on the body's
  // object: it follows the poses written back. Set once seen, never cleared.
  bool ownCollidersHere = false;
  glm::vec3 velocityBeforeStep{0.0f};  // collisions report the speed they happened at
  size_t index = 0;
  unsigned long long poseStamp = 0;  // the pose sync that last looked at it
  btRigidBody* rigid() { return static_cast<btRigidBody*>(entry.object.get()); }
};

// A vehicle driving a body's rigid body.
struct VehicleSlot {
  Vehicle* vehicle = nullptr;
  btRigidBody* chassis = nullptr;  // the body it was built on; a new one rebuilds it
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> raycast;
  std::vector<Handle<Object>> wheelObjects;
  std::vector<bool> contact;       // per wheel, in the last step (posing the wheels clears Bullet's)
  size_t index = 0;
};

class BulletScene {
 public:
  explicit BulletScene(World& world);
  ~BulletScene();

  World& world() { return world_; }
  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

  // --- Membership, called from the components' enable and disable. ---
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(RigidBody& b);
  void removeBody(RigidBody& b);
  void addVehicle(Vehicle& v);
  void removeVehicle(Vehicle& v);

  // Brings Bullet up to date with fields and transforms changed since the last step.
  void sync();
  // One fixed step: sync, simulate, write poses back, deliver contacts.
  void step(float dt);

  // --- Used by the components and queries. ---
  // Whether a collider passes a query's layer mask and trigger rule.
  static bool accepts(const Collider& c, int layerMask, QueryTriggers triggers);
  void moveCharacter(CharacterController& cc, const glm::vec3& delta);
  // Puts a character's collision object where its transform is.
  void placeCharacter(ColliderSlot& slot);
  void syncBodySettings(BodySlot& b);
  size_t objectCount() const { return dynamics_->getNumCollisionObjects(); }
  // Rebuilds what membership changes left dirty (queries call this; poses wait for the step).
  void flushStructure();

  // --- Helpers. ---
  // `mayAwait`: a collider whose body has not joined yet waits for it (see awaitingBody).
  ColliderSlot* attach(Collider& c, bool mayAwait = true);
  void detach(ColliderSlot& s);
  // Colliders still waiting for a body that never joined go in without it.
  void settleAwaiting();
  void rehome(Object& root);
  // Into the order they sit in colliders_, the order a scan of it gives.
  static void sortBySlotIndex(std::vector<ColliderSlot*>& slots);
  // The nearest body on the collider's object or above; `joining` tells whether a nearer
  // enabled body has yet to run its enable (it will take the collider when it does).
  BodySlot* bodyFor(const Collider& c, bool* joining = nullptr) const;
  void buildOwnEntry(ColliderSlot& s);
  void rebuildBodyShape(BodySlot& b);
  void addToWorld(Entry& e, int group, int mask);
  void removeFromWorld(Entry& e);
  void applyOwnPose(ColliderSlot& s, const glm::mat4& m, bool force);
  void syncPoses();
  void syncBodyPose(BodySlot& b);
  void writeBack();
  // Asks for the memory of the bodies a pass over bodies_ reaches a few steps after body i.
  void fetchBodyAhead(size_t i) const;
  // The poses the step itself wrote need no sync at the next step; only what hangs below them
  // (children, riding triggers, own colliders) is left on the world's move list.
  void keepOnlyFollowersMoved();
  void collectTouches(std::vector<Touch>& out);
  void deliverContacts();
  void forgetTouches(const Collider& c);
  void buildVehicle(VehicleSlot& v);
  void driveVehicles();
  void poseWheels();
  BodySlot* slotOfBody(const Object& o);
  // What a component is to physics, remembered by its type: the pose sync asks of every
  // component of every moved object, and a failed dynamic_cast compares type names.
  enum class PhysicsRole : unsigned char { None, Collider, Body };
  PhysicsRole roleOf(const Component& c);

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  DirectTriggerFuncs directTriggers_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<std::unique_ptr<VehicleSlot>> vehicles_;
  TouchOrder touches_;
  std::unordered_map<const TypeInfo*, PhysicsRole> roles_;
  std::vector<Touch> current_;
  std::vector<Handle<Collider>> awaiting_;
  std::vector<Handle<Object>> moved_;
  PointerSet movedSet_;
  std::vector<Handle<Object>> movedBeforeWrites_;
  std::vector<Object*> followers_;  // written this step, with something that follows them
  unsigned long long poseStamp_ = 0;
  bool structureDirty_ = false;
  unsigned long long nextSerial_ = 1;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

// Conversions between glm and Bullet.
inline btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A Bullet shape for a collider's shape description at a given scale (null when it cannot be built).
std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& desc, const glm::vec3& scale,
                                            std::unique_ptr<btStridingMeshInterface>& meshOut);

// Splits a world (or relative) matrix into position, rotation and per-axis scale.
void decompose(const glm::mat4& m, glm::vec3& pos, glm::quat& rot, glm::vec3& scale);

}  // namespace engine::physics_detail
