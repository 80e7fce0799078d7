/*
 * Registers the render component types with a world under fixed names, then adds a RenderSystem
 * and gives it gather callbacks keyed by component type. A callback appends what its component
 * draws to the list it is handed.
 */
#include "render/install.h"

#include <memory>

#include "core/world.h"
#include "render/camera.h"
#include "render/combine_children.h"
#include "model/renderer.h"
#include "render/light.h"
#include "render/model_renderables.h"
#include "render/particle_collision.h"
#include "render/particle_emitter.h"
#include "render/render_settings.h"
#include "render/render_system.h"
#include "render/trail_renderer.h"

namespace engine {

void installRender(World& world) {
  world.types().add<Camera>("Camera");
  world.types().add<Light>("Light");
  world.types().add<RenderSettings>("RenderSettings");
  world.types().add<ParticleEmitter>("ParticleEmitter");
  world.types().add<ParticleCollision>("ParticleCollision");
  world.types().add<TrailRenderer>("TrailRenderer");
  world.types().add<CombineChildren>("CombineChildren");
  auto& system = world.addSystem(std::make_unique<RenderSystem>(world));
  // The cast is unchecked, so the typeid key and the cast must name the same class.
  system.addGatherer(typeid(Renderer), [](Component& c, std::vector<Renderable>& out) {
    gatherRenderer(static_cast<const Renderer&>(c), out);
  });
  system.addGatherer(typeid(CombineChildren), [](Component& c, std::vector<Renderable>& out) {
    static_cast<const CombineChildren&>(c).gather(out);
  });
}

}  // namespace engine
