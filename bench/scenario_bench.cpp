// What scenario scripts cost: parsing, and one expectation read against scenes of growing size
// (an `until` reads its expectation once a frame).

#include <benchmark/benchmark.h>

#include <string>

#include "core/world.h"
#include "reflect/reflector.h"
#include "scenario/extensions.h"
#include "scenario/interpreter.h"
#include "scenario/parser.h"
#include "scenario/references.h"
#include "scene/component.h"
#include "scene/object.h"

namespace {

using namespace engine;

// A minimal component for the expectations to read; reflect() publishes its field under the name
// that the "Meter.value" references use.
struct Meter : Component {
  int value = 1;
  static void reflect(Reflector<Meter>& r) { r.field("value", &Meter::value); }
};

// The text is built before the timed loop, so only parsing is measured. Each pass of the building
// loop adds three statements, hence the factor 3: an argument of 1000 counts 3000 items per
// iteration.
void BM_ParseScript(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i)
    text += "expect /Level/Enemy " + std::to_string(i) + ":Meter.value >= $before + 2   # note\n"
            "call GameManager.AddToReward(500, 1)\nuntil TimerUI.myTime < 10 within 3\n";
  scenario::Extensions ext;
  for (auto _ : state) benchmark::DoNotOptimize(scenario::parseScript(text, "bench.scenario", ext));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_ParseScript)->Arg(1000);

// A scene of `n` objects under one root, each with a Meter.
struct Scene {
  World world{WorldOptions{}};
  explicit Scene(int n) {
    world.types().add<Meter>("Meter");
    Object& root = world.createObject("Level");
    for (int i = 0; i < n; ++i) world.createObject("Enemy " + std::to_string(i), &root).addComponent<Meter>();
  }
};

// The reference is parsed once, outside the loop, so the timing covers only the read that an
// `until` repeats every frame. The evaluator is built on the scene, extensions and variables, so
// they are declared first and outlive it.
void readRef(benchmark::State& state, const char* text) {
  Scene scene(static_cast<int>(state.range(0)));
  scenario::Extensions ext;
  scenario::Variables vars;
  scenario::RefEvaluator refs(scene.world, ext, vars);
  const scenario::Ref ref = scenario::parseRef(text, ext);
  for (auto _ : state) benchmark::DoNotOptimize(refs.read(ref));
}

void BM_ReadFirstOfType(benchmark::State& state) { readRef(state, "Meter.value"); }
// Children are numbered from 0 to n - 1, so this path needs a scene of at least 501 objects; both
// sizes below satisfy that. The target is halfway through the children at 1000 but only a
// twentieth of the way at 10000.
void BM_ReadByPath(benchmark::State& state) { readRef(state, "/Level/Enemy 500:Meter.value"); }
BENCHMARK(BM_ReadFirstOfType)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ReadByPath)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
