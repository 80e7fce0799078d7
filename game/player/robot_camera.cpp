#include "player/robot_camera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "input/input.h"
#include "ui/ui_system.h"

namespace ironshift {

namespace {
constexpr const char* kTrackpadSource = "trackpad";
}

glm::vec3 RobotFollowCamera::placeFor(const glm::vec3& p) const {
  const float a = glm::radians(yaw);
  // Behind is -Z for a yaw of 0; the yaw turns it clockwise seen from above.
  const glm::vec3 back(-std::sin(a) * distance, height, -std::cos(a) * distance);
  return p + back;
}

void RobotFollowCamera::snap() {
  if (!target) return;
  const glm::vec3 p = target->transform().position();
  transform().setPosition(placeFor(p));
  transform().lookAt(p + glm::vec3(0, lookHeight, 0));
}

void RobotFollowCamera::onFirstFrame() {
  if (target) {
    const glm::vec3 f = target->transform().forward();
    yaw = glm::degrees(std::atan2(f.x, f.z));
  }
  snap();
}

void RobotFollowCamera::onAfterFrame() {
  if (!target) return;
  float turn = engine::Input::getAxis(lookAxis);
  // The mouse orbits while its button is held over the world, not over the controls.
  if (engine::Input::getPointer()) {
    auto* ui = world().system<engine::UiSystem>();
    if (!ui || !ui->isOverUi(engine::Input::pointerPosition())) turn += engine::Input::getAxis("Mouse X");
  }
  yaw += turn * orbitSpeed;
  const glm::vec3 p = target->transform().position();
  const float dt = world().time().deltaTime;
  const float k = 1.0f - std::exp(-follow * dt);
  transform().setPosition(glm::mix(transform().position(), placeFor(p), k));
  transform().lookAt(p + glm::vec3(0, lookHeight, 0));
}

void RobotFollowCamera::reflect(engine::Reflector<RobotFollowCamera>& r) {
  r.field("target", &RobotFollowCamera::target)
      .field("distance", &RobotFollowCamera::distance)
      .field("height", &RobotFollowCamera::height)
      .field("lookHeight", &RobotFollowCamera::lookHeight)
      .field("orbitSpeed", &RobotFollowCamera::orbitSpeed)
      .field("follow", &RobotFollowCamera::follow)
      .field("yaw", &RobotFollowCamera::yaw)
      .field("lookAxis", &RobotFollowCamera::lookAxis);
  r.op("Snap", &RobotFollowCamera::snap);
}

void TouchTrackpad::onPointerDown(const engine::PointerEvent& e) {
  finger_ = e.finger;
  last_ = e.position;
}

void TouchTrackpad::onPointerMove(const engine::PointerEvent& e) {
  if (e.finger != finger_) return;
  // Screen y grows downwards; only the horizontal drag turns the camera.
  engine::Input::setAxis(axisName, (e.position.x - last_.x) * sensitivity, kTrackpadSource);
  last_ = e.position;
  movedFrame_ = world().time().frameCount;
}

void TouchTrackpad::onPointerUp(const engine::PointerEvent& e) {
  if (e.finger != finger_) return;
  finger_ = -1000;
  engine::Input::setAxis(axisName, 0, kTrackpadSource);
}

void TouchTrackpad::onFrame() {
  // A drag is a delta: it lasts the frame it moved in.
  if (movedFrame_ != world().time().frameCount) engine::Input::setAxis(axisName, 0, kTrackpadSource);
}

void TouchTrackpad::onDisable() {
  finger_ = -1000;
  engine::Input::setAxis(axisName, 0, kTrackpadSource);
}

}  // namespace ironshift
