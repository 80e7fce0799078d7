// Physics steps two ways: through the engine (World::frame with its bookkeeping, contact
// callbacks and transform sync) and with Bullet directly. The mixed world (walkers, cars,
// projectiles, triggers on a plane) at two sizes, both sides interleaved in one run; and a
// city: a ground, 200 static buildings, 200 moving bodies kept awake by steering them, 50
// sphere triggers of radius 30. Building scenes of bodies is timed too.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <time.h>

#include "core/random.h"
#include "core/world.h"
#include "physics/install.h"
#include "physics/physics_world.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "scene/object.h"

#include "mixed_world.h"

namespace {

using namespace engine;

constexpr int kBuildings = 200, kBodies = 200, kTriggers = 50;
constexpr float kTriggerRadius = 30, kHalfCity = 200;

struct Layout {
  std::vector<glm::vec3> buildingAt, buildingSize, bodyAt, triggerAt;
};

// The same city for both ways: buildings on a grid, bodies in the streets, triggers scattered.
Layout cityLayout() {
  Layout l;
  Random rng(7);
  for (int i = 0; i < kBuildings; ++i) {
    const int gx = i % 15, gz = i / 15;
    l.buildingAt.push_back({-kHalfCity + 15 + gx * 25.0f, 0, -kHalfCity + 15 + gz * 25.0f});
    l.buildingSize.push_back({rng.range(8.0f, 14.0f), rng.range(6.0f, 40.0f), rng.range(8.0f, 14.0f)});
    l.buildingAt.back().y = l.buildingSize.back().y / 2;
  }
  for (int i = 0; i < kBodies; ++i) l.bodyAt.push_back({-kHalfCity + 27.5f + (i % 14) * 25.0f, 1.0f, -kHalfCity + 27.5f + (i / 14) * 25.0f});
  for (int i = 0; i < kTriggers; ++i) l.triggerAt.push_back({rng.range(-150.0f, 150.0f), 2, rng.range(-150.0f, 150.0f)});
  return l;
}

// Each body's steering: a slow circle, so every body keeps moving and stays awake.
glm::vec3 steer(int i, double t) {
  const float a = static_cast<float>(t * 0.5 + i);
  return {std::cos(a) * 4.0f, 0, std::sin(a) * 4.0f};
}

// Keeps its body moving and counts the contacts it hears of.
struct Driver : Component {
  int index = 0;
  long contacts = 0;
  void onPhysicsStep() override {
    auto* b = getComponent<RigidBody>();
    const glm::vec3 v = steer(index, world().time().fixedTime);
    b->setVelocity({v.x, b->velocity().y, v.z});
  }
  void onTriggerEnter(Collider&) override { ++contacts; }
  void onTriggerExit(Collider&) override { ++contacts; }
  void onCollisionEnter(const Collision&) override { ++contacts; }
};

void BM_EngineStep(benchmark::State& state) {
  World world{WorldOptions{}};
  installPhysics(world);
  world.types().add<Driver>("Driver");
  const Layout l = cityLayout();
  auto add = [&](const std::string& name, const glm::vec3& at, auto&& build) {
    Object& o = world.createObject(name);
    o.setActive(false);
    o.transform().setPosition(at);
    build(o);
    o.setActive(true);
  };
  add("Ground", {0, -0.5f, 0}, [](Object& o) { o.addComponent<BoxCollider>().size = {2 * kHalfCity, 1, 2 * kHalfCity}; });
  for (int i = 0; i < kBuildings; ++i)
    add("Building", l.buildingAt[i], [&](Object& o) { o.addComponent<BoxCollider>().size = l.buildingSize[i]; });
  for (int i = 0; i < kTriggers; ++i)
    add("Zone", l.triggerAt[i], [&](Object& o) {
      auto& s = o.addComponent<SphereCollider>();
      s.radius = kTriggerRadius;
      s.isTrigger = true;
    });
  for (int i = 0; i < kBodies; ++i)
    add("Car", l.bodyAt[i], [&](Object& o) {
      o.addComponent<BoxCollider>().size = {1.5f, 1, 3};
      o.addComponent<RigidBody>().mass = 100;
      o.addComponent<Driver>().index = i;
    });
  for (int i = 0; i < 50; ++i) world.frame(0.02f);  // settle
  for (auto _ : state) world.frame(0.02f);
  state.SetLabel("one frame = one physics step");
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMillisecond);

// The same world in plain Bullet: the same groups, trigger flags, sleeping rules and a scan of
// the manifolds for touching pairs, which any user of Bullet needs to find trigger contacts.
void BM_RawBulletStep(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setForceUpdateAllAabbs(false);
  const Layout l = cityLayout();
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> bodies;
  auto staticBox = [&](const btVector3& at, const btVector3& half) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(o.get(), 2, 1 | 64);
    o->setActivationState(ISLAND_SLEEPING);
    objects.push_back(std::move(o));
  };
  staticBox(btVector3(0, -0.5f, 0), btVector3(kHalfCity, 0.5f, kHalfCity));
  for (int i = 0; i < kBuildings; ++i) {
    const glm::vec3 a = l.buildingAt[i], s = l.buildingSize[i] * 0.5f;
    staticBox(btVector3(a.x, a.y, a.z), btVector3(s.x, s.y, s.z));
  }
  for (int i = 0; i < kTriggers; ++i) {
    shapes.push_back(std::make_unique<btSphereShape>(kTriggerRadius));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    const glm::vec3 a = l.triggerAt[i];
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(a.x, a.y, a.z)));
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    world.addCollisionObject(o.get(), 16, 1 | 4 | 32 | 64);
    o->setActivationState(DISABLE_DEACTIVATION);
    objects.push_back(std::move(o));
  }
  for (int i = 0; i < kBodies; ++i) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.75f, 0.5f, 1.5f)));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(100, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(100, nullptr, shapes.back().get(), inertia);
    auto b = std::make_unique<btRigidBody>(info);
    const glm::vec3 a = l.bodyAt[i];
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(a.x, a.y, a.z)));
    world.addRigidBody(b.get(), 1, -1);
    b->setDamping(0, 1 - std::pow(1.001f, -50.0f));  // the engine's default angular drag
    bodies.push_back(b.get());
    objects.push_back(std::move(b));
  }
  double t = 0;
  long touching = 0;
  auto step = [&] {
    t += 0.02;
    for (int i = 0; i < kBodies; ++i) {
      const glm::vec3 v = steer(i, t);
      bodies[i]->setLinearVelocity(btVector3(v.x, bodies[i]->getLinearVelocity().y(), v.z));
      bodies[i]->activate();
    }
    world.stepSimulation(0.02f, 0);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
  };
  for (int i = 0; i < 50; ++i) step();
  for (auto _ : state) step();
  benchmark::DoNotOptimize(touching);
  for (auto& o : objects) {
    if (auto* rb = btRigidBody::upcast(o.get())) world.removeRigidBody(rb);
    else world.removeCollisionObject(o.get());
  }
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMillisecond);

// The mixed world (mixed_world.h) at n things, the engine's step and Bullet's alone in
// alternating blocks in this one process, each block timed on the thread's CPU clock; the
// order within a pair of blocks swaps every iteration, so neither side always runs warm.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_MixedWorld(benchmark::State& state) {
  // 50 iterations: 1000 steps (20 s of game) a side, more than a shot's life or a car's turn.
  constexpr int kBlock = 20, kSettle = 100;
  const mixed::Layout layout = mixed::Layout::make(static_cast<int>(state.range(0)));
  mixed::EngineWorld engineSide(layout);
  mixed::RawWorld rawSide(layout);
  for (int i = 0; i < kSettle; ++i) {
    engineSide.step();
    rawSide.step();
  }
  double engineTime = 0, rawTime = 0;
  long steps = 0;
  bool engineFirst = true;
  auto block = [](auto& side) {
    const double t0 = threadSeconds();
    for (int i = 0; i < kBlock; ++i) side.step();
    return threadSeconds() - t0;
  };
  for (auto _ : state) {
    if (engineFirst) {
      engineTime += block(engineSide);
      rawTime += block(rawSide);
    } else {
      rawTime += block(rawSide);
      engineTime += block(engineSide);
    }
    engineFirst = !engineFirst;
    steps += kBlock;
  }
  state.counters["engine_ms"] = engineTime / static_cast<double>(steps) * 1e3;
  state.counters["raw_ms"] = rawTime / static_cast<double>(steps) * 1e3;
  state.counters["ratio"] = engineTime / rawTime;
  // The two worlds should see much the same game: trigger events on each side.
  state.counters["engine_enters"] = static_cast<double>(engineSide.events().enters);
  state.counters["raw_enters"] = static_cast<double>(rawSide.events().enters);
  state.SetLabel("engine frame of one step against Bullet's step with its bookkeeping");
}
BENCHMARK(BM_MixedWorld)->Arg(200)->Arg(1000)->Iterations(50)->Unit(benchmark::kMillisecond);

// One side of the mixed world alone (0: the engine, 1: Bullet), for profiling either.
void BM_MixedWorldSide(benchmark::State& state) {
  const mixed::Layout layout = mixed::Layout::make(static_cast<int>(state.range(0)));
  auto run = [&](auto& side) {
    for (int i = 0; i < 100; ++i) side.step();
    for (auto _ : state) side.step();
  };
  if (state.range(1) == 0) {
    mixed::EngineWorld side(layout);
    run(side);
  } else {
    mixed::RawWorld side(layout);
    run(side);
  }
}
BENCHMARK(BM_MixedWorldSide)->ArgsProduct({{200, 1000}, {0, 1}})->ArgNames({"things", "raw"})->Iterations(1000)->Unit(benchmark::kMillisecond);

// Building a scene of n bodies, as a level load or a wave does: each car is made inactive, given
// its collider and body, and activated; then one frame brings the simulation up to date.
void BM_BuildBodies(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>(WorldOptions{});
    installPhysics(*world);
    Object& ground = world->createObject("Ground");
    ground.addComponent<BoxCollider>().size = {2000, 1, 2000};
    Object& group = world->createObject("Cars");
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      Object& o = world->createObject("Car", &group);
      o.setActive(false);
      o.transform().setPosition({static_cast<float>(i % 64) * 4.0f - 128, 1, static_cast<float>(i / 64) * 6.0f - 128});
      o.addComponent<BoxCollider>().size = {1.5f, 1, 3};
      o.addComponent<RigidBody>().mass = 100;
      o.setActive(true);
    }
    world->frame(0.02f);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["bodies"] = static_cast<double>(n);
  state.counters["us_per_body"] = benchmark::Counter(static_cast<double>(n) * 1e-6,
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildBodies)->Arg(200)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
