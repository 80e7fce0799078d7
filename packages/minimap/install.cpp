/*
 * Registers the minimap's component types and hooks a gatherer into the render system that turns a
 * marker into a flat cylinder. A hidden marker, or a world with no active minimap camera, adds
 * nothing to the list.
 */
#include "install.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/error.h"
#include "core/world.h"
#include "minimap.h"
#include "minimap_marker.h"
#include "render/camera.h"
#include "render/render_system.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

void installMinimap(World& world) {
  auto* render = world.system<RenderSystem>();
  if (!render) throw Error("the minimap needs the render concern installed first");
  world.types().add<Minimap>("Minimap");
  world.types().add<MinimapMarker>("MinimapMarker");
  render->addGatherer(typeid(MinimapMarker), [](Component& c, std::vector<Renderable>& out) {
    auto& marker = static_cast<MinimapMarker&>(c);
    Minimap* map = activeMinimap(c.world());
    if (!marker.shown || !map || !map->camera()) return;
    const Camera* cam = map->camera();
    // Just under the minimap camera, so nothing on the ground covers a marker.
    const glm::vec3 p = marker.transform().position();
    // The marker's own height is ignored: with the camera at y 80, its disc is centred at y 78,
    // beyond the near clip of 0.3 that follow() sets.
    const float y = cam->transform().position().y - 2.0f;
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), {p.x, y, p.z}), {marker.size, 0.05f, marker.size});
    Renderable r = makeRenderable(MeshShape::Cylinder, &marker.material(), m, marker.object().layer());
    r.castShadows = false;
    r.onlyFor = cam;
    out.push_back(r);
  });
}

}  // namespace engine
