/*
 * Ties the Vehicle component to Bullet's raycast vehicle. Waking checks the fields and records
 * where the wheels rest, and enabling registers a slot with BulletScene, but the simulated car is
 * built only once driveVehicles finds the chassis body in the world, and again when that body
 * changes. driveVehicles feeds the inputs in ahead of a step; poseWheels copies contacts and wheel
 * poses back out after it. The scene owns the slot, and the component keeps a bare pointer that
 * removeVehicle must clear.
 */
#include "physics/vehicle.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"
#include "log/log.h"
#include "physics/bullet_scene.h"
#include "physics/rigid_body.h"
#include "scene/object.h"

namespace engine {

void Vehicle::reflect(Reflector<Vehicle>& r) {
  r.field("wheels", &Vehicle::wheels)
      .field("steeredWheels", &Vehicle::steeredWheels)
      .field("drivenWheels", &Vehicle::drivenWheels)
      .field("wheelRadius", &Vehicle::wheelRadius)
      .field("wheelWidth", &Vehicle::wheelWidth)
      .field("suspensionRestLength", &Vehicle::suspensionRestLength)
      .field("suspensionStiffness", &Vehicle::suspensionStiffness)
      .field("dampingCompression", &Vehicle::dampingCompression)
      .field("dampingRelaxation", &Vehicle::dampingRelaxation)
      .field("frictionSlip", &Vehicle::frictionSlip)
      .field("rollInfluence", &Vehicle::rollInfluence)
      .field("maxEngineForce", &Vehicle::maxEngineForce)
      .field("maxBrakeForce", &Vehicle::maxBrakeForce)
      .field("maxSteerAngle", &Vehicle::maxSteerAngle)
      .field("throttle", &Vehicle::throttle)
      .field("brake", &Vehicle::brake)
      .field("steering", &Vehicle::steering)
      .op("SetThrottle", &Vehicle::SetThrottle)
      .op("SetBrake", &Vehicle::SetBrake)
      .op("SetSteering", &Vehicle::SetSteering);
}

namespace {

// Empty when the fields describe a car that can be built; otherwise "field: what is wrong".
std::string problemWith(const Vehicle& v) {
  auto positive = [](float x) { return std::isfinite(x) && x > 0; };
  if (v.wheels.empty()) return "wheels must list at least one wheel object";
  for (size_t i = 0; i < v.wheels.size(); ++i) {
    if (!v.wheels[i]) return fmt::format("wheels[{}] names no object", i);
    if (!v.wheels[i]->isDescendantOf(v.object()))
      return fmt::format("wheels[{}] ({}) must be a child of the vehicle", i, v.wheels[i]->path());
  }
  // With four wheels the valid indices are 0 to 3. The size() - 1 in the message cannot wrap,
  // since an empty wheels list has already been turned away.
  for (const auto* list : {&v.steeredWheels, &v.drivenWheels})
    for (int i : *list)
      if (i < 0 || static_cast<size_t>(i) >= v.wheels.size())
        return fmt::format("{} holds {}, which is not a wheel index (0 to {})",
                           list == &v.steeredWheels ? "steeredWheels" : "drivenWheels", i, v.wheels.size() - 1);
  if (!positive(v.wheelRadius)) return fmt::format("wheelRadius must be above 0 (got {})", v.wheelRadius);
  // Written as a negated >= so that NaN, for which the comparison is false, is refused too; a
  // plain < 0 would let it through.
  if (!(v.suspensionRestLength >= 0))
    return fmt::format("suspensionRestLength must be 0 or more (got {})", v.suspensionRestLength);
  if (!positive(v.suspensionStiffness))
    return fmt::format("suspensionStiffness must be above 0 (got {})", v.suspensionStiffness);
  if (!(v.maxEngineForce >= 0)) return fmt::format("maxEngineForce must be 0 or more (got {})", v.maxEngineForce);
  if (!(v.maxBrakeForce >= 0)) return fmt::format("maxBrakeForce must be 0 or more (got {})", v.maxBrakeForce);
  return {};
}

}  // namespace

void Vehicle::onWake() {
  std::string err = problemWith(*this);
  if (!err.empty()) {
    log::error("{}: Vehicle.{}", object().path(), err);
    invalid_ = true;
    return;
  }
  // Taken while the wheels still stand where the scene put them: poseWheels moves them afterwards,
  // so a later rebuild must read these saved places and not the objects.
  for (const auto& w : wheels) wheelRest_.push_back(transform().inverseTransformPoint(w->transform().position()));
}

void Vehicle::onEnable() {
  // buildVehicle pairs rest places and wheel objects by index, so a wheels list whose length has
  // changed since waking keeps the car out of the scene.
  if (invalid_ || wheelRest_.size() != wheels.size()) return;
  if (PhysicsWorld* p = physicsOf(world())) p->scene().addVehicle(*this);
}

void Vehicle::onDisable() {
  if (!slot_) return;
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->scene().removeVehicle(*this);
}

float Vehicle::forwardSpeed() const {
  if (!slot_ || !slot_->raycast) return 0;
  // Bullet reports km/h: 36 becomes 10 m/s.
  return slot_->raycast->getCurrentSpeedKmHour() / 3.6f;
}

// Reads the flags poseWheels stored, so it is false before the first pose and for an index past
// the last wheel.
bool Vehicle::wheelOnGround(size_t i) const {
  return slot_ && i < slot_->contact.size() && slot_->contact[i];
}

namespace physics_detail {

namespace {

// Wheel rays see solid geometry only: not triggers, not the car itself, not characters.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject* chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      const btCollisionObject* chassis;
      Closest(const btVector3& a, const btVector3& b, const btCollisionObject* c) : ClosestRayResultCallback(a, b), chassis(c) {
        m_collisionFilterMask = kGroupStatic | kGroupDynamic | kGroupKinematic;
      }
      // Replaces Bullet's two-way group and mask test with a one-way one: the other object's group
      // counts, but its own mask cannot hide it from a wheel. The chassis is skipped because the
      // ray starts at the car and could hit it first.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != chassis && o->hasContactResponse() && (proxy->m_collisionFilterGroup & m_collisionFilterMask);
      }
    } cb(from, to, chassis_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    // Bullet's vehicle needs a rigid body under each wheel; static geometry stands on the
    // world's fixed body.
    return body ? const_cast<btRigidBody*>(body) : &btTypedConstraint::getFixedBody();
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject* chassis_;
};

}  // namespace

void BulletScene::addVehicle(Vehicle& v) {
  if (v.slot()) return;
  auto slot = std::make_unique<VehicleSlot>();
  slot->vehicle = &v;
  slot->index = vehicles_.size();
  v.setSlot(slot.get());
  vehicles_.push_back(std::move(slot));
}

void BulletScene::removeVehicle(Vehicle& v) {
  VehicleSlot* s = v.slot();
  if (!s) return;
  // The dynamics world holds a bare pointer to the action, so it has to let go before the slot is
  // destroyed below.
  if (s->raycast) dynamics_->removeAction(s->raycast.get());
  if (BodySlot* b = slotOfBody(v.object())) {
    b->keepAwake = false;
    // Undoes the DISABLE_DEACTIVATION set by buildVehicle; plain setActivationState would leave
    // that state in place, and the body could not sleep again.
    if (!b->kinematic) b->rigid()->forceActivationState(ACTIVE_TAG);
  }
  v.setSlot(nullptr);
  const size_t i = s->index;
  // Fills the gap with the last slot to avoid shifting the rest: removing index 1 of 3 moves slot
  // 2 to place 1, and its index must follow. The last slot simply swaps with itself.
  std::swap(vehicles_[i], vehicles_.back());
  vehicles_[i]->index = i;
  std::unique_ptr<VehicleSlot> doomed = std::move(vehicles_.back());
  vehicles_.pop_back();
}

// Tears down the old car first, so with no body in the world the slot is left without a raycast
// vehicle and driveVehicles passes over it.
void BulletScene::buildVehicle(VehicleSlot& s) {
  if (s.raycast) dynamics_->removeAction(s.raycast.get());
  s.raycast.reset();
  s.raycaster.reset();
  s.chassis = nullptr;
  BodySlot* b = slotOfBody(s.vehicle->object());
  if (!b || !b->entry.inWorld) return;
  Vehicle& v = *s.vehicle;
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = v.suspensionStiffness;
  tuning.m_suspensionCompression = v.dampingCompression;
  tuning.m_suspensionDamping = v.dampingRelaxation;
  tuning.m_frictionSlip = v.frictionSlip;
  // Bullet wants centimetres here: a rest length of 0.3 m gives 60.
  tuning.m_maxSuspensionTravelCm = v.suspensionRestLength * 100 * 2;
  s.chassis = b->rigid();
  s.raycaster = std::make_unique<WheelRaycaster>(*dynamics_, s.chassis);
  s.raycast = std::make_unique<btRaycastVehicle>(tuning, s.chassis, s.raycaster.get());
  s.raycast->setCoordinateSystem(0, 1, 2);
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  s.wheelObjects = v.wheels;
  // Wheels are added in list order, so index i means the same wheel in Bullet, in wheelObjects and
  // in the steered and driven lists.
  for (size_t i = 0; i < v.wheelRest().size(); ++i) {
    // The wheel's centre at rest hangs a rest length below its suspension's top.
    const glm::vec3 top = v.wheelRest()[i] + glm::vec3(0, v.suspensionRestLength, 0);
    // Bullet keeps this as the front-wheel flag, which driveVehicles reads back; a change to
    // steeredWheels therefore waits for the next build, while drivenWheels is read on every call.
    const bool steered = std::find(v.steeredWheels.begin(), v.steeredWheels.end(), static_cast<int>(i)) != v.steeredWheels.end();
    btWheelInfo& w = s.raycast->addWheel(bt(top), down, axle, v.suspensionRestLength, v.wheelRadius, tuning, steered);
    w.m_rollInfluence = v.rollInfluence;
  }
  dynamics_->addAction(s.raycast.get());
  b->keepAwake = true;
  // Wheel impulses do not wake a sleeping body, so a car that dozed off would ignore the throttle.
  b->rigid()->forceActivationState(DISABLE_DEACTIVATION);
}

void BulletScene::driveVehicles() {
  for (auto& sp : vehicles_) {
    VehicleSlot& s = *sp;
    BodySlot* b = slotOfBody(s.vehicle->object());
    btRigidBody* chassis = b && b->entry.inWorld ? b->rigid() : nullptr;
    if (chassis != s.chassis || (chassis && !s.raycast)) buildVehicle(s);
    if (!s.raycast) continue;
    Vehicle& v = *s.vehicle;
    const float throttle = std::clamp(v.throttle, -1.0f, 1.0f);
    const float brake = std::clamp(v.brake, 0.0f, 1.0f);
    const float steer = glm::radians(std::clamp(v.steering, -1.0f, 1.0f) * v.maxSteerAngle);
    const int n = s.raycast->getNumWheels();
    // Counts wheels, not list entries, so a repeated index is not counted twice: {2, 2, 3} gives
    // 2, and half throttle with a maxEngineForce of 2000 puts 500 on each.
    int driven = 0;
    for (int i = 0; i < n; ++i)
      if (v.drivenWheels.empty() || std::find(v.drivenWheels.begin(), v.drivenWheels.end(), i) != v.drivenWheels.end())
        ++driven;
    for (int i = 0; i < n; ++i) {
      const bool isDriven = v.drivenWheels.empty() ||
                            std::find(v.drivenWheels.begin(), v.drivenWheels.end(), i) != v.drivenWheels.end();
      // Undriven wheels get an explicit 0 because Bullet keeps the last force it was given.
      s.raycast->applyEngineForce(isDriven && driven > 0 ? throttle * v.maxEngineForce / driven : 0, i);
      s.raycast->setBrake(brake * v.maxBrakeForce, i);
      if (s.raycast->getWheelInfo(i).m_bIsFrontWheel) s.raycast->setSteeringValue(steer, i);
    }
  }
}

void BulletScene::poseWheels() {
  for (auto& sp : vehicles_) {
    VehicleSlot& s = *sp;
    if (!s.raycast) continue;
    s.contact.resize(s.raycast->getNumWheels());
    for (int i = 0; i < s.raycast->getNumWheels(); ++i) s.contact[i] = s.raycast->getWheelInfo(i).m_raycastInfo.m_isInContact;
    // The wheels share a parent (the car, as a rule): its inverse is taken once for them all.
    const Object* parent = nullptr;
    glm::mat4 parentInverse(1.0f);
    glm::quat parentRotationInverse(1, 0, 0, 0);
    for (int i = 0; i < s.raycast->getNumWheels() && static_cast<size_t>(i) < s.wheelObjects.size(); ++i) {
      Object* w = s.wheelObjects[i].get();
      if (!w || !w->parent()) continue;
      s.raycast->updateWheelTransform(i, false);
      const btTransform& t = s.raycast->getWheelInfo(i).m_worldTransform;
      if (w->parent() != parent) {
        parent = w->parent();
        parentInverse = parent->transform().worldToLocal();
        parentRotationInverse = glm::inverse(parent->transform().rotation());
      }
      // Position goes through the full inverse matrix, scale included, while rotation uses
      // quaternions alone so that a scaled parent cannot distort it.
      w->transform().setLocalPosition(glm::vec3(parentInverse * glm::vec4(gl(t.getOrigin()), 1.0f)));
      w->transform().setLocalRotation(parentRotationInverse * gl(t.getRotation()));
      if (!w->components().empty() || w->childCount() > 0) followers_.push_back(w);
    }
  }
}

}  // namespace physics_detail

}  // namespace engine
