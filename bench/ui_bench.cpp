// What a HUD costs per frame: laying out and listing a screen of labelled buttons for the
// renderer, and finding the widget under a finger.

#include <benchmark/benchmark.h>

#include <string>

#include "core/world.h"
#include "scene/scene_manager.h"
#include "ui/install.h"
#include "ui/ui_system.h"

namespace {

// `n` buttons with a label each, in a grid on a 1280 × 720 canvas.
std::string hud(int n) {
  std::string objs;
  for (int i = 0; i < n; ++i) {
    const int x = (i % 16) * 80 - 600, y = (i / 16) * 50 - 300;
    objs += (i ? "," : "") + std::string(R"({"name": "B)") + std::to_string(i) +
            R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + ", " +
            std::to_string(y) + R"(], "sizeDelta": [70, 40]}, {"type": "Image"}, {"type": "Button"}],
             "children": [{"name": "L", "components": [{"type": "RectTransform", "sizeDelta": [60, 30]},
               {"type": "Text", "text": "Fire )" + std::to_string(i) + R"(", "fontSize": 14, "alignment": 4}]}]})";
  }
  return R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"}], "children": [)" + objs + "]}]}";
}

void BM_DrawList(benchmark::State& state) {
  engine::World world{engine::WorldOptions{}};
  engine::installUi(world);
  world.scenes().loadFromText("hud", hud(static_cast<int>(state.range(0))));
  auto& ui = *world.system<engine::UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.drawList());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawList)->Arg(16)->Arg(128);

void BM_HandlerAt(benchmark::State& state) {
  engine::World world{engine::WorldOptions{}};
  engine::installUi(world);
  world.scenes().loadFromText("hud", hud(static_cast<int>(state.range(0))));
  auto& ui = *world.system<engine::UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.handlerAt({641, 361}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandlerAt)->Arg(16)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
