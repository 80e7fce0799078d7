/*
 * Leads the player along the list by callbacks: a touched trigger raises its checkpoint's
 * callback, and the controller, subscribed under its own address, counts on and moves its
 * subscription to the next one. It listens to one checkpoint at a time.
 */
#include "level/checkpoints.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/world.h"
#include "log/log.h"
#include "scene/transform.h"

namespace ironshift {

void LookAtTargetController::onAfterFrame() {
  if (!Target) return;
  auto& t = transform();
  const glm::vec3 target = Target->transform().position();
  if (!smooth) {
    t.lookAt(target);
    return;
  }
  glm::vec3 dir = target - t.position();
  // A target at the same spot gives no direction, and normalising a zero vector would yield NaN.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up(0, 1, 0);
  // Straight up or down, a Y up vector would be parallel to dir and leave the roll undefined.
  if (std::fabs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  const glm::quat wanted = glm::quatLookAtLH(dir, up);
  // Damping 5 and a 0.02 s frame turn a tenth of the way; the clamp keeps a long frame from
  // overshooting.
  const float step = glm::clamp(world().time().deltaTime * damping, 0.0f, 1.0f);
  t.setRotation(glm::slerp(t.rotation(), wanted, step));
}

void Checkpoint::onTriggerEnter(engine::Collider&) {
  engine::log::info("Activate");
  if (!CheckpointActivated.empty()) CheckpointActivated.raise();
}

void CheckpointController::onFirstFrame() {
  for (const auto& c : CheckpointsList)
    if (c) c->object().setActive(false);
  CheckpointId = 0;
  if (!CheckpointsList.empty()) SetCurrentCheckpoint(CheckpointsList.front().get());
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint* checkpoint) {
  // Must come before the handle changes, since unsubscribe works on the checkpoint it still holds.
  unsubscribe();
  if (CurrentCheckpoint) CurrentCheckpoint->object().setActive(false);
  CurrentCheckpoint = checkpoint;
  if (!checkpoint) return;
  engine::Handle<CheckpointController> self(this);
  checkpoint->CheckpointActivated.add(this, [self] {
    if (self) self->CheckpointActivated();
  });
  if (Arrow) Arrow->Target = &checkpoint->object();
  checkpoint->object().setActive(true);
}

void CheckpointController::CheckpointActivated() {
  CheckpointId += 1;
  // With three checkpoints, the third touch makes the index 3 and ends the chain.
  if (CheckpointId >= static_cast<int>(CheckpointsList.size())) {
    if (CurrentCheckpoint) CurrentCheckpoint->object().setActive(false);
    unsubscribe();
    if (Arrow) Arrow->object().setActive(false);
    return;
  }
  SetCurrentCheckpoint(CheckpointsList[static_cast<size_t>(CheckpointId)].get());
}

void CheckpointController::unsubscribe() {
  if (CurrentCheckpoint) CurrentCheckpoint->CheckpointActivated.remove(this);
}

void CheckpointController::onDestroy() { unsubscribe(); }

}  // namespace ironshift
