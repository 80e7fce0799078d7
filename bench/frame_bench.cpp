// The cost of one frame of the core: 10,000 objects with 3 components each, physics-step and
// every-frame calls, with delayed calls and routines pending.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/world.h"
#include "scene/component.h"
#include "scene/object.h"

namespace {

using namespace engine;

// Moves its object a little each frame, as a simple mover would.
struct Mover : Component {
  glm::vec3 velocity{0.1f, 0.0f, 0.2f};
  void onFrame() override {
    auto& t = transform();
    t.setLocalPosition(t.localPosition() + velocity * world().time().deltaTime);
  }
};

// Integrates a value at the physics rate.
struct Stepper : Component {
  float value = 0;
  void onPhysicsStep() override { value += world().time().deltaTime; }
};

// Holds a delayed call or a routine, like a spawner or a blinking light.
struct Waiter : Component {
  int hits = 0;
  void Hit() { ++hits; }
  static void reflect(Reflector<Waiter>& r) { r.op("Hit", &Waiter::Hit); }
  void onFrame() override {}
};

Routine blink(Waiter& w) {
  for (;;) {
    co_await wait::seconds(0.5f);
    ++w.hits;
  }
}

std::unique_ptr<World> makeWorld(int objects) {
  auto world = std::make_unique<World>(WorldOptions{});
  world->types().add<Mover>("Mover");
  world->types().add<Stepper>("Stepper");
  world->types().add<Waiter>("Waiter");
  // A shallow hierarchy, as levels group their objects under a few parents.
  std::vector<Object*> groups;
  for (int g = 0; g < 100; ++g) groups.push_back(&world->createObject("Group" + std::to_string(g)));
  for (int i = 0; i < objects; ++i) {
    Object& o = world->createObject("O" + std::to_string(i), groups[static_cast<size_t>(i % 100)]);
    o.addComponent<Mover>();
    o.addComponent<Stepper>();
    auto& w = o.addComponent<Waiter>();
    if (i % 100 == 0) w.invokeRepeating("Hit", 1.0f, 0.25f);
    if (i % 100 == 50) w.startRoutine(blink(w));
  }
  world->frame(1.0f / 60.0f);  // first-frame calls and the order are done before measuring
  return world;
}

void BM_Frame(benchmark::State& state) {
  auto world = makeWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) world->frame(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(state.range(0));
  state.counters["routines"] = static_cast<double>(world->routines().count());
  state.counters["delayed"] = static_cast<double>(world->delayedCalls().pendingCount());
}
BENCHMARK(BM_Frame)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
