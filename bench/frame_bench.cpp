// The cost of one frame of the core: 10,000 to 40,000 objects with 3 components each,
// physics-step and every-frame calls, with delayed calls and routines pending; the same with
// one object made and one destroyed every frame; the same with most of them switched off; and
// tag lookups among them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
  state.counters["routines"] = static_cast<double>(world->routines().count());
  state.counters["delayed"] = static_cast<double>(world->delayedCalls().pendingCount());
}
BENCHMARK(BM_Frame)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A frame in which one object (a mover, like a shot) is made under a group and the oldest
// such object is destroyed: what the call lists cost to keep up with it. Compare with BM_Frame
// at the same size.
void BM_FrameMakingOneObject(benchmark::State& state) {
  auto world = makeWorld(static_cast<int>(state.range(0)));
  std::vector<Handle<Object>> made;
  int next = 0;
  for (auto _ : state) {
    Object& group = *world->roots()[static_cast<size_t>(next++ % 100)];
    Object& shot = world->createObject("Shot", &group);
    shot.addComponent<Mover>();
    shot.addComponent<Stepper>();
    made.emplace_back(&shot);
    if (made.size() > 8) {
      if (Object* old = made.front().get()) world->destroy(*old);
      made.erase(made.begin());
    }
    world->frame(1.0f / 60.0f);
  }
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameMakingOneObject)->Arg(20000)->Unit(benchmark::kMillisecond);

// The levels not played stay in the scene switched off: 40,000 objects in 100 groups, two of
// them on (800 objects). The frame should cost what is on, not what is there.
void BM_FrameAmongSwitchedOff(benchmark::State& state) {
  auto world = makeWorld(40000);
  for (size_t g = 2; g < 100; ++g) world->roots()[g]->setActive(false);
  world->frame(1.0f / 60.0f);
  for (auto _ : state) world->frame(1.0f / 60.0f);
  state.counters["active"] = 800;
}
BENCHMARK(BM_FrameAmongSwitchedOff)->Unit(benchmark::kMillisecond);

// One group of 400 switched on and another off each frame, among 40,000 objects, two groups on:
// what leaving and rejoining the call lists costs.
void BM_FrameSwitchingAGroup(benchmark::State& state) {
  auto world = makeWorld(40000);
  for (size_t g = 2; g < 100; ++g) world->roots()[g]->setActive(false);
  world->frame(1.0f / 60.0f);
  size_t on = 1;
  for (auto _ : state) {
    world->roots()[on]->setActive(false);
    on = 1 + (on + 1) % 99;
    world->roots()[on]->setActive(true);
    world->frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameSwitchingAGroup)->Unit(benchmark::kMillisecond);

// Finding the few tagged objects among many, as the automated player and launchers do each
// frame: 8,000 objects, 40 of them tagged, half of those active.
void BM_FindAllWithTag(benchmark::State& state) {
  World world{WorldOptions{}};
  std::vector<Object*> groups;
  for (int g = 0; g < 50; ++g) groups.push_back(&world.createObject("Level" + std::to_string(g)));
  for (int i = 0; i < 8000; ++i) {
    Object& o = world.createObject("O" + std::to_string(i), groups[static_cast<size_t>(i % 50)]);
    if (i % 400 < 2) o.setTag("Enemy");  // in levels 0 (switched off below) and 1
  }
  for (int g = 0; g < 50; g += 2) groups[static_cast<size_t>(g)]->setActive(false);
  size_t found = 0;
  for (auto _ : state) {
    auto all = world.findAllWithTag("Enemy");
    found = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindAllWithTag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
