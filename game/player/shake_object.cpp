/*
 * Nudges start from the object's current position, so they add up unless something else moves it
 * back.
 */
#include "player/shake_object.h"

#include "core/world.h"
#include "level/game_manager.h"

namespace ironshift {

void ShakeObject::onFrame() {
  if (shakeTimer < 0) return;
  const glm::vec2 nudge = world().random().insideUnitCircle() * shakeAmount;
  engine::Transform& t = transform();
  t.setPosition(t.position() + glm::vec3(nudge.x, nudge.y, 0));
  shakeTimer -= world().time().deltaTime;
}

ShakeObject* ShakeObject::mainShake(engine::World& world) {
  // The main camera's shake is returned even when disabled; the search below accepts only one that
  // is active and enabled.
  if (GameManager* gm = GameManager::instance.get(); gm && gm->mainCamera)
    if (auto* shake = gm->mainCamera->getComponent<ShakeObject>()) return shake;
  for (ShakeObject* shake : world.findComponents<ShakeObject>())
    if (shake->isActiveAndEnabled()) return shake;
  return nullptr;
}

}  // namespace ironshift
