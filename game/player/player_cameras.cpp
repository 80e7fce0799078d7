/*
 * Turns a camera around a target while the pointer is held, and fits a frame piece to an
 * orthographic view. The piece works in two stages: on its first frame it finds a camera and, in
 * mode All, moves to its edge or corner; a short delay later expand measures the gap between the
 * two wall markers and writes it into one scale axis. Because of the delay, the gap is read after
 * any move the markers made in the meantime.
 */
#include "player/player_cameras.h"

#include <glm/geometric.hpp>

#include "core/world.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "render/camera.h"
#include "ui/ui_system.h"

namespace ironshift {

void OrbitcameraRotation::onFrame() {
  if (!cameraObj || !target || !engine::Input::getPointer()) return;
  // Turns about the vertical axis through the target, so height and distance are kept. The angle
  // is the axis reading times speed, with no frame time in it: 0.5 × 3 gives 1.5.
  cameraObj->transform().rotateAround(target->transform().position(), glm::vec3(0, 1, 0),
                                      engine::Input::getAxis("Mouse X") * speed);
}

namespace {

// The level's main camera, else the first live one.
engine::Camera* mainCameraOf(engine::World& world) {
  // A manager without a camera object, or with one that lacks a Camera component, falls through to
  // the search.
  if (GameManager* gm = GameManager::instance.get(); gm && gm->mainCamera)
    if (auto* cam = gm->mainCamera->getComponent<engine::Camera>()) return cam;
  for (engine::Camera* cam : world.findComponents<engine::Camera>())
    if (cam->isActiveAndEnabled()) return cam;
  return nullptr;
}

}  // namespace

void CameraSideScriptAndExpansion::onFirstFrame() {
  engine::Camera* cam = mycam ? mycam.get() : mainCameraOf(world());
  if (cam) mycam = cam;
  if (cam && Mode == mode::All) {
    const glm::vec2 screen = world().system<engine::UiSystem>() ? world().system<engine::UiSystem>()->screenSize()
                                                                 : glm::vec2(1280, 720);
    // h and w serve as half extents about the world origin; the camera's own position is not read.
    // At 1280 × 720 and size 5, w is 8.89. A zero screen height falls back to a square view.
    const float h = cam->orthographicSize;
    const float w = screen.y > 0 ? screen.x / screen.y * h : h;
    glm::vec3 p = transform().position();
    // A positive offset moves right or up: outwards at RIGHT and TOP, inwards at LEFT. RIGHT with
    // w 8.89 and xOffset 0.5 gives x 9.39. z is kept.
    switch (screenEdge) {
      case ScreenEdge::LEFT: p.x = xOffset - w; break;
      case ScreenEdge::RIGHT: p.x = w + xOffset; break;
      case ScreenEdge::TOP: p.y = h + yOffset; break;
      case ScreenEdge::BOTTOM: p.x += xOffset, p.y = yOffset - h; break;
      case ScreenEdge::TOPLEFT: p.x = xOffset - w, p.y = h + yOffset; break;
      case ScreenEdge::TOPRIGHT: p.x = w + xOffset, p.y = h + yOffset; break;
      case ScreenEdge::BOTTOMLEFT: p.x = xOffset - w, p.y = yOffset - h; break;
      case ScreenEdge::BOTTOMRIGHT: p.x = w + xOffset, p.y = yOffset - h; break;
    }
    transform().setPosition(p);
  }
  invoke("expand", kExpandDelay);
}

void CameraSideScriptAndExpansion::expand() {
  if (!walltoporright || !wallbottomorleft) return;
  // The world distance goes straight into the local scale, so one unit of scale counts as one
  // world unit. Markers 10 apart give 10.85 horizontally, or 11.5 for a shadow. The old length is
  // overwritten, so a repeated call does not add up.
  const float d = glm::distance(walltoporright->transform().position(), wallbottomorleft->transform().position());
  glm::vec3 s = transform().localScale();
  if (myExpansion == expansionState::HORIZONTAL)
    s.x = d + (isShadow ? kShadowOverlap : kHorizontalOverlap);
  else if (myExpansion == expansionState::VERTICAL)
    s.y = d + (isShadow ? kShadowOverlap : 0.0f);
  else
    return;
  transform().setLocalScale(s);
}

void CameraSideScriptAndExpansion::reflect(engine::Reflector<CameraSideScriptAndExpansion>& r) {
  using C = CameraSideScriptAndExpansion;
  r.field("myExpansion", &C::myExpansion)
      .field("Mode", &C::Mode)
      .field("walltoporright", &C::walltoporright)
      .field("wallbottomorleft", &C::wallbottomorleft)
      .field("screenEdge", &C::screenEdge)
      .field("yOffset", &C::yOffset)
      .field("xOffset", &C::xOffset)
      .field("mycam", &C::mycam)
      .field("isShadow", &C::isShadow)
      .field("useAspectRatio", &C::useAspectRatio);
  // The name matches the string onFirstFrame passes to invoke; rename both together.
  r.op("expand", &C::expand);
}

}  // namespace ironshift
