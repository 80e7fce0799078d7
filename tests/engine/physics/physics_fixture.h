/*
 * Gives physics tests a world with the physics system installed and a shared list of event strings
 * to assert on. The helpers create an object inactive, fill in its pose, colliders and body, and
 * activate it last, so nothing wakes half set up. Objects built this way carry a logger that
 * appends to the fixture's list as the world runs its frames. Tests then advance time in fixed
 * 0.02 s frames and count matching lines.
 */
#pragma once
// A world with physics installed, helpers that build bodies and colliders the way a scene
// would (fields set before the object wakes), and a component that writes down every contact
// callback it receives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/world.h"
#include "log/log.h"
#include "physics/character_controller.h"
#include "physics/install.h"
#include "physics/physics_world.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "scene/object.h"

namespace engine::test {

// Writes "<its object> <callback> <other object>" for every contact callback.
struct ContactLog : Component {
  // Stays null on a logger created from scene data until the test points it at a list; callbacks
  // that arrive before then are dropped.
  std::vector<std::string>* out = nullptr;
  void put(const char* what, const Object& other) {
    if (out) out->push_back(fmt::format("{} {} {}", object().name(), what, other.name()));
  }
  void onCollisionEnter(const Collision& c) override { put("collisionEnter", *c.object); }
  void onCollisionStay(const Collision& c) override { put("collisionStay", *c.object); }
  void onCollisionExit(const Collision& c) override { put("collisionExit", *c.object); }
  void onTriggerEnter(Collider& c) override { put("triggerEnter", c.reportObject()); }
  void onTriggerStay(Collider& c) override { put("triggerStay", c.reportObject()); }
  void onTriggerExit(Collider& c) override { put("triggerExit", c.reportObject()); }
};

enum class BodyKind { None, Kinematic, Dynamic };

struct PhysicsTest : ::testing::Test {
  World world{WorldOptions{}};
  PhysicsWorld* physics = nullptr;
  std::vector<std::string> events;

  // Physics has to be installed before the system lookup can find it. Registering the logger type
  // lets scene data name it as a component.
  PhysicsTest() {
    installPhysics(world);
    world.types().add<ContactLog>("ContactLog");
    physics = world.system<PhysicsWorld>();
  }

  // An inactive object; `wake` activates it once its components are set up.
  Object& make(const std::string& name, const glm::vec3& pos, Object* parent = nullptr) {
    Object& o = world.createObject(name, parent);
    // Deactivated before any component is added, so the caller can still set fields. The caller
    // must activate the object itself once it is complete.
    o.setActive(false);
    o.transform().setLocalPosition(pos);
    o.addComponent<ContactLog>().out = &events;
    return o;
  }
  // Only Kinematic is tested for, so None would give a dynamic body; box and sphere therefore
  // check for None before calling. Call it while the object is still inactive.
  RigidBody& addBody(Object& o, BodyKind kind, float mass = 1) {
    auto& b = o.addComponent<RigidBody>();
    b.mass = mass;
    b.isKinematic = kind == BodyKind::Kinematic;
    return b;
  }
  Object& box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, BodyKind kind = BodyKind::None,
              bool trigger = false, Object* parent = nullptr) {
    Object& o = make(name, pos, parent);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    if (kind != BodyKind::None) addBody(o, kind);
    o.setActive(true);
    return o;
  }
  Object& sphere(const std::string& name, const glm::vec3& pos, float radius, BodyKind kind = BodyKind::None,
                 bool trigger = false) {
    Object& o = make(name, pos);
    auto& c = o.addComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    if (kind != BodyKind::None) addBody(o, kind);
    o.setActive(true);
    return o;
  }
  // The box is 1 thick and centred half a unit below y, so its top face lies exactly at y:
  // ground(0) fills -1 to 0.
  Object& ground(float y = 0) { return box("Ground", {0, y - 0.5f, 0}, {200, 1, 200}); }

  // Each frame is 0.02 s, so 50 steps make one simulated second.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.02f);
  }
  // Matches whole lines only, for example "Ball collisionEnter Wall".
  int count(const std::string& line) const { return static_cast<int>(std::count(events.begin(), events.end(), line)); }
  // How many logged callbacks start with `prefix`.
  int countPrefix(const std::string& prefix) const {
    // rfind with start position 0 can match only at the beginning, which makes it a prefix test.
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
  }
};

}  // namespace engine::test
