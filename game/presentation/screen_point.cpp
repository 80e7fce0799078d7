/*
 * Projects a world point through the game's camera to a fraction of the screen, with 0,0 at the
 * top left. screenFraction may return values outside 0 to 1, while the on-screen variants return
 * nothing for them. GameViewOfFrame keeps the camera it found for the rest of the frame.
 */
#include "presentation/screen_point.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "core/world.h"
#include "render/camera.h"
#include "scene/object.h"
#include "ui/ui_system.h"

namespace ironshift {

namespace {
const engine::Camera* gameView(const engine::World& world) {
  const engine::Camera* best = nullptr;
  for (const engine::Camera* c : world.findComponents<engine::Camera>()) {
    if (!c->enabled() || !c->object().activeInHierarchy()) continue;
    // Skips cameras that do not clear to a colour or that cover less than the full screen.
    if (c->clearFlags != engine::ClearFlags::Color || c->viewportRect.z < 0.999f || c->viewportRect.w < 0.999f) continue;
    // On equal depth the later one found wins.
    if (!best || c->depth >= best->depth) best = c;
  }
  return best;
}

std::optional<glm::vec2> fractionSeenBy(const engine::World& world, const engine::Camera* cam, const glm::vec3& point) {
  if (!cam) return std::nullopt;
  glm::vec2 screen(1280, 720);
  if (const auto* ui = world.system<engine::UiSystem>()) screen = ui->screenSize();
  const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
  const glm::vec4 clip = cam->projectionMatrix(aspect) * cam->viewMatrix() * glm::vec4(point, 1.0f);
  // A point at or behind the camera has no usable projection; dividing by its w would blow up or
  // mirror it.
  if (clip.w <= 1e-4f) return std::nullopt;
  const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  // Normalised y points up, the fraction's y down: ndc (0, 0.5) becomes (0.5, 0.25).
  return glm::vec2((ndc.x + 1.0f) * 0.5f, (1.0f - ndc.y) * 0.5f);
}

std::optional<glm::vec2> onScreenOnly(std::optional<glm::vec2> f) {
  if (!f || f->x < 0 || f->x > 1 || f->y < 0 || f->y > 1) return std::nullopt;
  return f;
}
}  // namespace

std::optional<glm::vec2> screenFraction(const engine::World& world, const glm::vec3& point) {
  return fractionSeenBy(world, gameView(world), point);
}

std::optional<glm::vec2> onScreenFraction(const engine::World& world, const glm::vec3& point) {
  return onScreenOnly(screenFraction(world, point));
}

std::optional<glm::vec2> GameViewOfFrame::onScreen(const engine::World& world, const glm::vec3& point) {
  // Several calls in one frame share a single camera search.
  if (frame_ != world.time().frameCount) {
    frame_ = world.time().frameCount;
    camera_ = gameView(world);
  }
  return onScreenOnly(fractionSeenBy(world, camera_.get(), point));
}

}  // namespace ironshift
