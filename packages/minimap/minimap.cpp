#include "minimap.h"

#include <algorithm>
#include <vector>

#include "core/world.h"
#include "render/camera.h"
#include "render/render_system.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {
namespace {

// Minimaps in the order they were enabled; the last live one is on screen.
struct MinimapList : Subsystem {
  std::vector<Handle<Minimap>> enabled;
};

MinimapList& listOf(World& world) {
  if (auto* l = world.system<MinimapList>()) return *l;
  return world.addSystem(std::make_unique<MinimapList>());
}

}  // namespace

Minimap* activeMinimap(World& world) {
  auto* l = world.system<MinimapList>();
  if (!l) return nullptr;
  for (auto it = l->enabled.rbegin(); it != l->enabled.rend(); ++it)
    if (Minimap* m = it->get(); m && m->isActiveAndEnabled()) return m;
  return nullptr;
}

Camera* Minimap::camera() const { return camera_.get(); }

void Minimap::onWake() {
  Camera* cam = getComponent<Camera>();
  if (!cam) cam = &object().addComponent<Camera>();
  cam->projection = Projection::Orthographic;
  cam->depth = std::max(cam->depth, 100.0f);  // over the main view
  camera_ = cam;
}

void Minimap::onEnable() {
  auto& l = listOf(world()).enabled;
  std::erase_if(l, [this](const Handle<Minimap>& h) { return !h || h.get() == this; });
  l.emplace_back(this);
  follow();
}

void Minimap::onDisable() {
  if (auto* l = world().system<MinimapList>())
    std::erase_if(l->enabled, [this](const Handle<Minimap>& h) { return !h || h.get() == this; });
}

glm::vec4 Minimap::viewportFor(float w, float h) const {
  const float aspect = w > 0 && h > 0 ? h / w : 1.0f;
  const float side = std::clamp(screenSize, 0.0f, 1.0f);
  const float mw = std::clamp(margin, 0.0f, 0.5f);
  const float width = side * aspect;
  const bool right = corner == MinimapCorner::TopRight || corner == MinimapCorner::BottomRight;
  const bool top = corner == MinimapCorner::TopRight || corner == MinimapCorner::TopLeft;
  const float x = right ? 1.0f - width - mw * aspect : mw * aspect;
  const float y = top ? 1.0f - side - mw : mw;  // viewport y counts from the bottom
  return {x, y, width, side};
}

void Minimap::follow() {
  Camera* cam = camera_.get();
  if (!cam) return;
  cam->orthographicSize = viewSize;
  cam->clearColor = background;
  cam->clearFlags = ClearFlags::Color;
  cam->fog = false;  // a map shows the ground, not the haze 80 units of air would give it
  cam->nearClip = 0.3f;
  cam->farClip = height + 200.0f;
  glm::vec2 screen(1280, 720);
  if (auto* r = world().system<RenderSystem>()) screen = glm::vec2(r->screenSize());
  cam->viewportRect = viewportFor(screen.x, screen.y);
  Transform& t = cam->transform();
  if (Object* o = target.get()) {
    const glm::vec3 p = o->transform().position();
    t.setPosition({p.x, p.y + height, p.z});
    const float yaw = rotateWithTarget ? o->transform().eulerAngles().y : 0.0f;
    // Looking straight down, with up on the map being +Z (north) or the target's forward.
    t.setRotation(eulerToQuat({90.0f, yaw, 0.0f}));
  }
}

}  // namespace engine
