// The renderer's CPU side for one frame of a level of 300 objects: gathering the tree,
// culling, sorting and batching for the main camera, the shadow map and the minimap, effect
// geometry and the UI list; and the same with the game scene's city details (windows, roof
// gear, street lamps) with and without CombineChildren merging them. The GPU part is not measured (software GL under Xvfb says nothing
// about a phone). Run the release build:
//   cmake --preset release && cmake --build build/release --target render_bench
//   build/release/bin/render_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/world.h"
#include "minimap/install.h"
#include "minimap/minimap.h"
#include "minimap/minimap_marker.h"
#include "model/install.h"
#include "model/material.h"
#include "model/renderer.h"
#include "render/camera.h"
#include "render/combine_children.h"
#include "render/install.h"
#include "render/light.h"
#include "render/particle_emitter.h"
#include "render/render_system.h"
#include "scene/object.h"
#include "scene/template.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/install.h"
#include "ui/rect_transform.h"
#include "ui/text.h"

namespace engine {
namespace {

struct Level {
  World world;
  std::vector<std::shared_ptr<Material>> materials;

  // The game scene's city details may stand among the objects, merged or not.
  enum class Details { None, Separate, Merged };
  explicit Level(int objects, Details details = Details::None) : world(WorldOptions{IRONSHIFT_CONTENT_DIR, 1}) {
    installModel(world);
    installUi(world);
    installRender(world);
    installMinimap(world);
    for (int i = 0; i < 8; ++i) {
      auto m = std::make_shared<Material>();
      m->colour = {0.1f * i, 0.5f, 1.0f - 0.1f * i, 1.0f};
      m->transparent = i == 7;  // some glass and shields
      materials.push_back(m);
    }
    Object& cam = world.createObject("Camera");
    cam.transform().setPosition({0, 8, -20});
    cam.transform().lookAt({0, 0, 20});
    cam.addComponent<Camera>();
    Object& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>();

    // Objects spread over a 120 × 120 area, each a small tree of parts as models are.
    const Shape shapes[] = {Shape::Box, Shape::Sphere, Shape::Cylinder, Shape::Capsule, Shape::Cone};
    Object& level = world.createObject("Level");
    for (int i = 0; i < objects; ++i) {
      Object& o = world.createObject("Thing" + std::to_string(i), &level);
      o.transform().setPosition({static_cast<float>(i % 20) * 6 - 60, 0, static_cast<float>(i / 20) * 8 - 40});
      o.transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
      auto& r = o.addComponent<Renderer>();
      r.shape = shapes[i % 5];
      r.size = {1.5f, 2.0f, 1.5f};
      r.setMaterials({materials[static_cast<size_t>(i) % materials.size()]});
      if (i % 10 == 0) o.addComponent<MinimapMarker>();
    }
    for (int i = 0; i < 3; ++i) {
      Object& fx = world.createObject("Fire" + std::to_string(i));
      fx.transform().setPosition({static_cast<float>(i) * 10 - 10, 1, 10});
      auto& e = fx.addComponent<ParticleEmitter>();
      e.lifetime = 10;
      e.Emit(100);
    }
    Object& map = world.createObject("Minimap");
    map.addComponent<Minimap>().target = &cam;

    // A HUD of twenty widgets: bars, icons and labels.
    Object& hud = world.createObject("HUD");
    hud.addComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
      Object& w = world.createObject("W" + std::to_string(i), &hud);
      auto& rt = w.addComponent<RectTransform>();
      rt.anchorMin = rt.anchorMax = {0, 0};
      rt.anchoredPosition = {20.0f + static_cast<float>(i % 5) * 120, 20.0f + static_cast<float>(i / 5) * 60};
      rt.sizeDelta = {110, 40};
      if (i % 2 == 0) {
        w.addComponent<Image>().fillAmount = 0.5f;
      } else {
        w.addComponent<Text>().text = "Score " + std::to_string(i * 100);
      }
    }
    if (details != Details::None) {
      auto city = world.assets().load<Template>("templates/city_details.json");
      Object& made = world.instantiate(*city, {0, 0, 0}, glm::quat(1, 0, 0, 0));
      // Disabled before its first frame, it never merges: every part draws on its own.
      if (details == Details::Separate) made.getComponent<CombineChildren>()->setEnabled(false);
    }
    world.frame(1.0f / 60);  // wake and first frames
  }
};

void planFrames(benchmark::State& state, Level& level) {
  RenderSystem& render = *level.world.system<RenderSystem>();
  const FramePlan* plan = nullptr;
  for (auto _ : state) {
    plan = &render.plan();
    benchmark::DoNotOptimize(plan);
  }
  size_t batches = 0, culled = 0;
  for (const auto& p : plan->passes) {
    batches += p.list.opaque.size() + p.list.transparent.size();
    culled += p.list.culled;
  }
  state.counters["draw_calls"] = static_cast<double>(plan->drawCalls());
  state.counters["scene_batches"] = static_cast<double>(batches);
  state.counters["shadow_batches"] = static_cast<double>(plan->shadow.casters.opaque.size());
  state.counters["renderables"] = static_cast<double>(plan->renderables.size());
  state.counters["culled"] = static_cast<double>(culled);
  state.counters["ui_items"] = static_cast<double>(plan->ui.size());
}

void BM_PlanFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  planFrames(state, level);
}
BENCHMARK(BM_PlanFrame)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// Argument 0: the city's details drawn part by part; 1: merged by CombineChildren.
void BM_PlanCityDetails(benchmark::State& state) {
  Level level(300, state.range(0) ? Level::Details::Merged : Level::Details::Separate);
  planFrames(state, level);
}
BENCHMARK(BM_PlanCityDetails)->ArgName("merged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
BENCHMARK_MAIN();
