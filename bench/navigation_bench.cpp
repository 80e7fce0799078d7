// Navigation figures: building the mesh of a 400 × 400 m level with 200 buildings (on one core
// and on all of them; the goal is under a second), and one crowd update with 100 agents
// walking across the city.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/random.h"
#include "core/world.h"
#include "navigation/install.h"
#include "navigation/nav_mesh_agent.h"
#include "navigation/navigation_world.h"
#include "physics/install.h"
#include "physics/shape_colliders.h"
#include "scene/object.h"

namespace {

using namespace engine;

void block(World& world, const glm::vec3& at, const glm::vec3& size) {
  Object& o = world.createObject("Block");
  o.setActive(false);
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>().size = size;
  o.setActive(true);
}

// A 400 m square ground with 200 buildings on a 15 × 14 grid of blocks.
void city(World& world) {
  Random rng(11);
  block(world, {0, -0.5f, 0}, {400, 1, 400});
  for (int i = 0; i < 200; ++i) {
    const float x = -185 + (i % 15) * 25.0f, z = -185 + (i / 15) * 25.0f;
    const glm::vec3 size(rng.range(8.0f, 14.0f), rng.range(6.0f, 40.0f), rng.range(8.0f, 14.0f));
    block(world, {x, size.y / 2, z}, size);
  }
}

void BM_NavMeshBuild(benchmark::State& state) {
  World world{WorldOptions{}};
  installPhysics(world);
  installNavigation(world);
  city(world);
  auto& nav = *world.system<NavigationWorld>();
  NavBuildSettings s;
  s.threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (!nav.build(s)) state.SkipWithError("no mesh");
  }
  state.counters["tiles"] = static_cast<double>(nav.tileCount());
  state.counters["polygons"] = static_cast<double>(nav.polygonCount());
}
// 1 thread, then one per core (0).
BENCHMARK(BM_NavMeshBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CrowdUpdate100(benchmark::State& state) {
  World world{WorldOptions{}};
  installPhysics(world);
  installNavigation(world);
  city(world);
  auto& nav = *world.system<NavigationWorld>();
  if (!nav.build()) {
    state.SkipWithError("no mesh");
    return;
  }
  Random rng(5);
  std::vector<NavMeshAgent*> agents;
  // Agents start in the streets between the blocks and walk to far corners of the city.
  auto street = [&] {
    return glm::vec3(-197.5f + rng.range(0, 16) * 25.0f, 0, rng.range(-190.0f, 190.0f));
  };
  for (int i = 0; i < 100; ++i) {
    Object& o = world.createObject("Agent");
    o.setActive(false);
    o.transform().setPosition(street());
    o.addComponent<NavMeshAgent>().speed = 5;
    o.setActive(true);
    agents.push_back(o.getComponent<NavMeshAgent>());
  }
  nav.update(1.0f / 60);
  int onMesh = 0;
  for (auto* a : agents) {
    onMesh += a->isOnNavMesh();
    a->setDestination(street());
  }
  for (int i = 0; i < 30; ++i) nav.update(1.0f / 60);  // paths planned
  int frame = 0;
  for (auto _ : state) {
    nav.update(1.0f / 60);
    // Now and then one of them heads somewhere new, as chasing enemies do.
    if (++frame % 10 == 0) {
      state.PauseTiming();
      agents[frame / 10 % agents.size()]->setDestination(street());
      state.ResumeTiming();
    }
  }
  state.counters["onMesh"] = onMesh;
}
BENCHMARK(BM_CrowdUpdate100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
